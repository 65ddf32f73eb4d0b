// kxMenuItem: pictures and their placement, labels on each picture, the
// press effect and its replacement by layout events, activation with sound,
// delay and observers, and the touch area.
#include "WidgetTestSupport.h"

#include "engine/Menu.h"
#include "framework/kxMenuItem.h"

namespace {

// Loads the ui atlas after the base set-up; the second load_plist argument is the prefix by which
// the tests name pictures, as in ui::button.png. wait rounds to whole frames by adding a half
// before the cast, so wait(0.15f) runs three frames even if the float division falls just short of
// 3.
class MenuItemTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ImageManager::shared().load_plist("ui.atlas.xml", "ui");
    }

    // Runs the frames of `seconds` in steps of 0.05 s.
    static void wait(float seconds) { frames(int(seconds / 0.05f + 0.5f), 0.05f); }
};

TEST_F(MenuItemTest, OneImageGivesEqualNormalAndSelectedPicturesAndNoLabel) {
    auto item = kxMenuItem::create("ui::button.png", nullptr);
    ASSERT_TRUE(item);
    eng::Node* normal = item->getNormalImage();
    eng::Node* selected = item->getSelectedImage();
    ASSERT_TRUE(normal && selected);
    // Two nodes are needed even for the same image, since the normal and selected pictures are
    // shown and hidden separately.
    EXPECT_NE(normal, selected);
    EXPECT_EQ(normal->getContentSize(), selected->getContentSize());
    EXPECT_EQ(item->getImageNormal(), item->getImageSelected());
    EXPECT_FALSE(item->getDisabledImage());
    EXPECT_FALSE(item->getLabelNormal());
    // The item takes its size from the normal picture, 80 x 40; half of it gives the position (40,
    // 20) expected below.
    EXPECT_EQ(item->getContentSize(), eng::Size(80, 40));
    EXPECT_EQ(normal->getName(), "normal");
    EXPECT_EQ(selected->getName(), "selected");
    // Pictures are centred on the item's middle, so they scale about it.
    for (eng::Node* image : {normal, selected}) {
        EXPECT_EQ(image->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_EQ(image->getPosition(), eng::Vec2(40, 20));
    }
    EXPECT_EQ(item->getSound(), "##sound_button##");

    auto empty = kxMenuItem::create();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->getNormalImage());
    EXPECT_EQ(empty->getContentSize(), eng::Size());
}

TEST_F(MenuItemTest, EveryPictureGetsALabelFittedToIt) {
    auto item = kxMenuItem::create("ui::button.png", "ui::button_on.png", "ui::button_off.png", "tiny.fnt", "AB", nullptr);
    ASSERT_TRUE(item);
    Text* labels[] = {item->getLabelNormal(), item->getLabelSelected(), item->getLabelDisabled()};
    eng::Node* images[] = {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(labels[i]) << i;
        EXPECT_EQ(labels[i]->getParent(), images[i]);
        EXPECT_EQ(labels[i]->getName(), "text");
        EXPECT_EQ(labels[i]->getString(), "AB");
        EXPECT_EQ(labels[i]->getBMFontFilePath(), "tiny.fnt");
        EXPECT_EQ(labels[i]->getPosition(), eng::Vec2(40, 20));
        EXPECT_TRUE(labels[i]->isVisible());
        const Strech& fit = labels[i]->getStrech();
        EXPECT_EQ(fit.mode, Strech::kMin);
        EXPECT_EQ(fit.size, eng::Size(56, 32));
        // Fitted inside 56 x 32, touching one side.
        const eng::Rect box = labels[i]->getBoundingBox();
        EXPECT_LE(box.size.width, 56.01f);
        EXPECT_LE(box.size.height, 32.01f);
        // One side has to reach its limit, so text left small would pass the two checks above but
        // fail here. The 0.01 absorbs float rounding.
        EXPECT_TRUE(std::abs(box.size.width - 56) < 0.01f || std::abs(box.size.height - 32) < 0.01f);
    }

    // The same text again rebuilds nothing; an empty one hides every label.
    labels[0]->setString("BA");
    // setText compares with the text the item last received, not with what a label shows: BA, put
    // into the label directly, survives.
    item->setText("AB");
    EXPECT_EQ(labels[0]->getString(), "BA");
    item->setText("");
    for (Text* label : labels) EXPECT_FALSE(label->isVisible());
    item->setText("B");
    for (Text* label : labels) {
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getString(), "B");
    }
}

TEST_F(MenuItemTest, ANewNormalPictureTakesOverTheChildrenOfTheOldOne) {
    auto item = kxMenuItem::create("ui::button.png", "ui::button_on.png", "tiny.fnt", "A", nullptr);
    auto badge = eng::Node::create();
    item->getNormalImage()->addChild(badge);
    // Fetched before the swap, so the checks below prove that the same label node moved over
    // rather than a new one being built.
    Text* label = item->getLabelNormal();
    item->setImageNormal("plain.png");
    eng::Node* normal = item->getNormalImage();
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->getName(), "normal");
    EXPECT_EQ(item->getContentSize(), eng::Size(16, 12));
    EXPECT_EQ(badge->getParent(), normal);
    EXPECT_EQ(label->getParent(), normal);
    // The label is centred again: half of 16 x 12 is (8, 6), where its old place was (40, 20).
    EXPECT_EQ(label->getPosition(), eng::Vec2(8, 6));
    // The other pictures follow the new normal picture's middle.
    EXPECT_EQ(item->getSelectedImage()->getPosition(), eng::Vec2(8, 6));

    // A picture the image manager cannot make leaves the item without it.
    item->setImageSelected("nothing.png");
    // The earlier picture is dropped, not kept, so callers must expect null here after a failed
    // load.
    EXPECT_FALSE(item->getSelectedImage());
    EXPECT_TRUE(logged("Sprite with resource [nothing.png] not created."));
}

TEST_F(MenuItemTest, PressingScalesThePicturesAndReleasingScalesThemBack) {
    auto item = kxMenuItem::create("ui::button.png", "ui::button_on.png", nullptr);
    // wait advances the running scene, so the item has to hang in it for the scale actions to
    // progress.
    scene->addChild(item);
    int selected = 0, unselected = 0;
    item->observerSelected.add(1, [&] { ++selected; });
    item->observerUnselected.add(1, [&] { ++unselected; });
    eng::Ref* sender = nullptr;
    item->setCallbackOnSelected([&](eng::Ref* s) { sender = s; });

    item->selected();
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getNormalImage()->getActionByTag(kxMenuItem::kScaleEffectTag));
    // Both pictures shrink, the hidden normal one too, so it is already at 0.8 when the release
    // shows it and scales it back to 1.
    EXPECT_TRUE(item->getSelectedImage()->getActionByTag(kxMenuItem::kScaleEffectTag));
    EXPECT_EQ(sender, item.get());
    EXPECT_EQ(selected, 1);
    wait(0.4f);
    EXPECT_NEAR(item->getNormalImage()->getScale(), 0.8f, 1e-4);
    EXPECT_NEAR(item->getSelectedImage()->getScale(), 0.8f, 1e-4);

    item->unselected();
    EXPECT_EQ(unselected, 1);
    wait(0.3f);
    EXPECT_NEAR(item->getNormalImage()->getScale(), 1.0f, 1e-4);

    // Without the effect the pictures keep their scale.
    item->setUseScaleEffect(false);
    item->selected();
    wait(0.4f);
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 1.0f);
}

TEST_F(MenuItemTest, LayoutEventsReplaceThePressEffect) {
    auto node = xmlLoader::load_node("menuitem_events.xml");
    // node keeps the loaded tree alive; item is only a borrowed view of it, null if the layout's
    // root is of another type.
    auto* item = dynamic_cast<kxMenuItem*>(node.get());
    ASSERT_TRUE(item);
    scene->addChild(node);
    item->selected();
    EXPECT_EQ(item->getTag(), 11);          // the "selected" event ran
    EXPECT_EQ(item->getLocalZOrder(), 3);   // and the "onselected" callback
    // Replacement is decided for each event separately, so a layout can override the press and
    // keep the built-in release.
    EXPECT_FALSE(item->getNormalImage()->getActionByTag(kxMenuItem::kScaleEffectTag));
    // No "unselected" event: the effect scales back.
    item->unselected();
    EXPECT_TRUE(item->getNormalImage()->getActionByTag(kxMenuItem::kScaleEffectTag));
    item->activate();
    EXPECT_EQ(item->getTag(), 12);
}

TEST_F(MenuItemTest, ActivationSoundsAtOnceAndCallsBackAfterTheDelay) {
    std::vector<eng::Ref*> senders;
    auto item = kxMenuItem::create("ui::button.png", [&](eng::Ref* s) { senders.push_back(s); });
    scene->addChild(item);
    item->setSound("audio/click.ogg");
    item->setDelayOnActivate(0.5f);
    int activated = 0;
    item->observerActivated.add(1, [&] { ++activated; });

    item->activate();
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"audio/click.ogg"}));
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(senders.empty());
    wait(0.4f);
    EXPECT_TRUE(senders.empty());
    // Eight frames gave 0.4 s, short of the 0.5 s delay; three more make 0.55 s and pass it.
    wait(0.15f);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item.get());

    // The callback as stored when the delay ends runs.
    int replaced = 0;
    item->activate();
    // Set while the delay is running: the new callback gets the pending call and the old one does
    // not, so senders stays at one entry.
    item->setCallback([&](eng::Ref*) { ++replaced; });
    wait(0.6f);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(senders.size(), 1u);

    // Without a delay at once; without a callback the rest still happens.
    item->setDelayOnActivate(0);
    item->activate();
    // No frame has run since activate, so a zero delay means a call from inside activate, not on
    // the next frame.
    EXPECT_EQ(replaced, 2);
    item->setCallback(nullptr);
    frames(1);
    item->activate();
    // Four activations so far: two delayed, one immediate and one without a callback. Each counts
    // for the observers and plays the sound.
    EXPECT_EQ(activated, 4);
    EXPECT_EQ(audio().countCalls("playEffect"), 4u);

    // A disabled item does nothing.
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(activated, 4);
}

TEST_F(MenuItemTest, DisablingShowsTheDisabledPicture) {
    auto item = kxMenuItem::create("ui::button.png", "ui::button_on.png", "ui::button_off.png", "", "", nullptr);
    item->setEnabled(false);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuItemTest, TheTouchAreaIsTheNormalPictureAroundThePosition) {
    auto item = kxMenuItem::create("ui::button.png", nullptr);
    item->setPosition(100, 200);
    item->setAnchorPoint(eng::Vec2(0, 0));  // the item's own anchor does not matter
    // The position is the middle of the area: 100 - 40 = 60 and 200 - 20 = 180. If the anchor (0,
    // 0) counted, the area would start at (100, 200).
    EXPECT_EQ(item->rect(), eng::Rect(60, 180, 80, 40));
    item->selected();
    frames(30);
    EXPECT_EQ(item->rect(), eng::Rect(60, 180, 80, 40));

    // In an engine menu a press anywhere on the picture reaches it.
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    int hits = 0;
    auto button = kxMenuItem::create("ui::button.png", [&](eng::Ref*) { ++hits; });
    button->setSound("");
    button->setPosition(300, 300);
    menu->addChild(button);
    scene->addChild(menu);
    // The button covers 260 to 340 by 280 to 320, so (265, 285) lies 5 units inside its lower left
    // corner. Press and release together give exactly one call.
    touchDown({265, 285});
    touchUp({265, 285});
    EXPECT_EQ(hits, 1);
}

}  // namespace
