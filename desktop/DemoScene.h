#pragma once
// DemoScene: the built-in scene the executable shows until the game's own
// start-up exists. It is the renderer's feature scene with, on top, labels
// in both font kinds (TrueType and bitmap, taken from the data tree when it
// is there) and a menu with a "faster" button (doubles the time scale, again
// to go back) and a "quit" button. Escape quits too.
#include "desktop/RenderDemo.h"
#include "engine/Menu.h"

class DemoScene : public RenderDemo {
public:
    static eng::IntrusivePtr<DemoScene> create();
    bool init() override;

    int getActivations() const { return activations_; }

private:
    eng::IntrusivePtr<eng::MenuItemSprite> button(const std::string& caption, const eng::Color4F& color,
                                                  eng::MenuItem::Callback callback);

    eng::IntrusivePtr<eng::Menu> menu_;
    int activations_ = 0;
};
