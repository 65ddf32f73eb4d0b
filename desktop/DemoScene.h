#pragma once
// DemoScene: a small built-in scene for running the executable before the
// game's own start-up exists: coloured balls bouncing with a scheduled
// update, a spinning square run by actions, and a menu with a "faster"
// button (doubles the time scale, again to go back) and a "quit" button.
// Escape quits too.
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class DemoScene : public eng::Scene {
public:
    static eng::IntrusivePtr<DemoScene> create();
    bool init() override;
    void update(float dt) override;

    int getActivations() const { return activations_; }
    size_t getBallCount() const { return balls_.size(); }

private:
    struct Ball {
        eng::IntrusivePtr<eng::DrawNode> node;
        eng::Vec2 velocity;
    };

    eng::IntrusivePtr<eng::MenuItemSprite> button(const eng::Color4F& color, eng::MenuItem::Callback callback);

    std::vector<Ball> balls_;
    eng::IntrusivePtr<eng::Menu> menu_;
    int activations_ = 0;
};
