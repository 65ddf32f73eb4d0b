#pragma once
// WaveIcon: the pulsing sign of a route where the next wave will enter. It
// stays at the screen edge nearest to the entry point (its arrow turned
// toward it), hidden for the wave cooldown, and fills its ring over the
// countdown; a tap, or the end of the countdown, calls back with the
// elapsed and full durations so the layer can pay the early-call bonus.
#include <functional>

#include "data/UnitLayer.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "framework/kxMenuItem.h"

class WaveIcon : public eng::Menu {
public:
    using Callback = std::function<void(WaveIcon*, float elapsed, float duration)>;

    static eng::IntrusivePtr<WaveIcon> create(const eng::Vec2& routePoint, float duration, float cooldown,
                                              Callback callback, UnitLayer layer);
    using eng::Menu::init;
    bool init(const eng::Vec2& routePoint, float duration, float cooldown, Callback callback, UnitLayer layer);

    void on_click(eng::Ref* sender);
    void update(float dt) override;
    void setActive(bool flag);

    float getElapsed() const { return elapsed_; }
    float getDuration() const { return duration_; }
    eng::Node* getArrow() const { return arrow_.get(); }
    kxMenuItem* getIcon() const { return icon_.get(); }

private:
    eng::IntrusivePtr<eng::Node> arrow_;
    eng::IntrusivePtr<kxMenuItem> icon_;
    eng::IntrusivePtr<eng::ProgressTimer> bar_;
    Callback callback_;
    eng::Vec2 routePoint_;
    float elapsed_ = 0;
    float showTime_ = 0;
    float duration_ = 0;
    float countdown_ = 0;
    bool called_ = false;
};
