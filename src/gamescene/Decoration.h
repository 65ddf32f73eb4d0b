#pragma once
// Decoration: an ornament of the battle map from the level file's
// "decorations" (its look is "ini/maps/animations/" + kind + ".xml"). An
// interactive one ("interactive" attribute) counts taps: each tap runs
// "touch", the last of "touches" taps pays "scores" battle money, runs
// "on_touches_zero" and removes the decoration.
//   <decoration type="decoration" image="images::gamescene/deco_tree.png"
//               interactive="yes" touches="3" scores="50"/>
#include <string>

#include "engine/Action.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Sprite.h"
#include "framework/NodeExt.h"

class Decoration : public eng::Sprite, public NodeExt {
public:
    static eng::IntrusivePtr<Decoration> create();
    bool init() override;

    void setAction(const eng::IntrusivePtr<eng::Action>& action);
    eng::Action* getAction() const { return action_.get(); }
    const std::string& getActionDescription() const { return actionDescription_; }
    void setActionDescription(const std::string& text) { actionDescription_ = text; }
    const eng::Vec2& getStartPosition() const { return startPosition_; }
    void setStartPosition(const eng::Vec2& point) { startPosition_ = point; }
    int getTouches() const { return touches_; }
    int getScores() const { return scores_; }

    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;
    void enableTouches();
    // One tap at a map point (what the touch handler does after converting).
    void onTap(const eng::Vec2& mapPoint, const eng::Vec2& screenPoint);

private:
    eng::IntrusivePtr<eng::Action> action_;
    int touches_ = 0;
    int scores_ = 0;
    std::string actionDescription_;
    eng::Vec2 startPosition_;
    eng::IntrusivePtr<eng::EventListenerTouchAllAtOnce> listener_;
};
