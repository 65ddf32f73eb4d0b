/*
 * Puts captions, two buttons and a key listener on top of the animated scene its base class
 * builds. The visible parts go into the base's "overlay" node, so the base must be initialised
 * first. The buttons and the key act directly on the Director, changing the scheduler's time scale
 * or ending the run, and each button press also adds to the activation count.
 */
#include "desktop/DemoScene.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"

using namespace eng;

namespace {

constexpr Size kButtonSize{320, 90};
constexpr const char* kTrueTypeFont = "fonts/DejaVuSans.ttf";
constexpr const char* kBitmapFont = "fonts/main_32.fnt";

IntrusivePtr<DrawNode> box(Size size, const Color4F& color) {
    auto n = DrawNode::create();
    n->setContentSize(size);
    n->drawSolidRect({0, 0}, {size.width, size.height}, color);
    return n;
}

Color4F darker(const Color4F& c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; }

}  // namespace

IntrusivePtr<DemoScene> DemoScene::create() { return make<DemoScene>(); }

// The three boxes are the item's normal, pressed and disabled faces. They share one size, so the
// face can change without the button moving.
IntrusivePtr<MenuItemSprite> DemoScene::button(const std::string& caption, const Color4F& color,
                                               MenuItem::Callback callback) {
    auto item = MenuItemSprite::create(box(kButtonSize, color), box(kButtonSize, darker(color)),
                                       box(kButtonSize, {0.4f, 0.4f, 0.4f, 1}), std::move(callback));
    // Without the data tree the buttons simply carry no caption.
    if (auto label = Label::createWithBMFont(caption, kBitmapFont)) {
        label->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
        label->setAnchorPoint({0.5f, 0.5f});
        // The z order of 1 keeps the caption above the faces.
        item->addChild(label, 1);
    }
    return item;
}

bool DemoScene::init() {
    // Creates the "overlay" child looked up below; without it there would be nothing to add the
    // labels and menu to.
    if (!RenderDemo::init()) return false;
    Size visible = Director::getInstance().getVisibleSize();
    Node* overlay = getChildByName("overlay");

    // A label that cannot be created is left out, so a missing font does not stop the scene.
    if (auto title = Label::createWithTTF("Palisade — built-in demo", kTrueTypeFont, 56)) {
        title->setPosition(visible.width / 2, visible.height - 70);
        title->setAnchorPoint({0.5f, 0.5f});
        overlay->addChild(title);
    }
    if (auto note = Label::createWithBMFont("Bitmap font: Привет, защитник!", kBitmapFont)) {
        note->setPosition(visible.width / 2, visible.height - 140);
        note->setAnchorPoint({0.5f, 0.5f});
        overlay->addChild(note);
    }

    auto faster = button("faster", {0.3f, 0.7f, 0.3f, 1}, [this](Ref*) {
        ++activations_;
        Scheduler& s = Director::getInstance().getScheduler();
        // A toggle: 1 becomes 2, and a scale other than 1 goes back to 1.
        s.setTimeScale(s.getTimeScale() == 1 ? 2 : 1);
    });
    auto quit = button("quit", {0.8f, 0.3f, 0.3f, 1}, [this](Ref*) {
        ++activations_;
        Director::getInstance().end();
    });
    menu_ = Menu::createWithItems({faster, quit});
    menu_->alignItemsVerticallyWithPadding(30);
    menu_->setPosition(visible.width / 2 - 60, visible.height / 2 + 40);
    overlay->addChild(menu_);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode code, Event*) {
        // Reacts to the release, not the press, so a held key does not end the run until it is let
        // go.
        if (code == KeyCode::Back) Director::getInstance().end();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}
