#pragma once
// NodeViewer: the authors' view of the running scene (F3). A panel lists
// the scene's node tree, one node a line with its name, class, position in
// design points and visibility, around the node under the mouse pointer;
// that node is outlined by its bounding box and its path from the scene
// is shown at the panel's foot:
//
//   /GameScene/GameLayer/interface/menu/pause  kxMenuItem at 1840,1000 110x110 visible
//
// It lives on the director's overlay and only reads the scene: nothing of
// the game changes while it is shown, and the pointer and the keys still
// reach the game as before.
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/EventListenerMouse.h"
#include "engine/Label.h"
#include "engine/Node.h"

class NodeViewer : public eng::Node {
public:
    static constexpr int kShownLines = 44;

    // Shows the viewer, or hides it when it shows; returns whether it shows.
    static bool toggle();
    static NodeViewer* current();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The node under a design point: the last drawn visible node whose box
    // holds it, screen-filling layers only when nothing smaller does.
    static eng::Node* nodeAt(eng::Node* root, const eng::Vec2& point);
    // "/GameScene/GameLayer/interface/menu/pause": names, or the class of
    // an unnamed node.
    static std::string pathOf(const eng::Node* node);
    // "pause kxMenuItem at 1840,1000 visible".
    static std::string describe(const eng::Node& node);

    // The text shown by the last refresh.
    std::string getListing() const;
    const std::string& getFooter() const { return footer_; }

private:
    void refresh();

    eng::IntrusivePtr<eng::DrawNode> back_, outline_;
    eng::IntrusivePtr<eng::Label> listing_, footerLabel_;
    eng::IntrusivePtr<eng::EventListenerMouse> mouse_;
    eng::Vec2 pointer_{-1, -1};
    std::string footer_;
    float sinceRefresh_ = 1;
};
