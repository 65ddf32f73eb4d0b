// Text, Panel and ActionText: a label that localises itself and keeps its
// stretch through text and language changes, the nine panel pieces, and the
// counting label action.
#include "WidgetTestSupport.h"

#include <cmath>

#include "framework/ActionText.h"
#include "framework/Panel.h"
#include "framework/Text.h"
#include "framework/kxMenuItem.h"

namespace {

class TextTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ImageManager::shared().load_plist("ui.atlas.xml", "ui");
    }
};

// The label fits inside w x h and touches one of the two sides.
void expectFitted(const eng::Node* label, float w, float h, const std::string& what) {
    const eng::Rect box = label->getBoundingBox();
    EXPECT_GT(box.size.width, 0) << what;
    EXPECT_LE(box.size.width, w + 0.01f) << what;
    EXPECT_LE(box.size.height, h + 0.01f) << what;
    EXPECT_TRUE(std::abs(box.size.width - w) < 0.01f || std::abs(box.size.height - h) < 0.01f)
        << what << ": " << box.size.width << " x " << box.size.height;
}

TEST_F(TextTest, AStretchHoldsThroughTextAndLanguageChanges) {
    Language::shared();  // English
    auto root = xmlLoader::load_node("widgets_layout.xml");
    ASSERT_TRUE(root);
    auto* title = dynamic_cast<Text*>(root->getChildByName("title"));
    auto* fixed = dynamic_cast<Text*>(root->getChildByName("fixed"));
    ASSERT_TRUE(title && fixed);
    EXPECT_EQ(title->getString(), "AAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(title->getSourceString(), "wide");
    expectFitted(title, 200, 50, "long English text");

    title->setString("AB");
    expectFitted(title, 200, 50, "short text");

    Language::shared().set("ru");
    EXPECT_EQ(title->getString(), "ДД");
    expectFitted(title, 200, 50, "after the language change");
    Language::shared().set("de");
    EXPECT_EQ(title->getString(), "B");
    expectFitted(title, 200, 50, "after another language change");
    // "hotlocalisation" off: the text stays in the language it was loaded in.
    EXPECT_EQ(fixed->getString(), "AB");

    // A label that is gone is no listener any more.
    const size_t listeners = Language::observer().size();
    root->removeChildByName("title");
    EXPECT_EQ(Language::observer().size(), listeners - 1);
    Language::shared().set("en");
}

TEST_F(TextTest, MenuItemAttributesFromALayout) {
    Language::shared();
    auto root = xmlLoader::load_node("widgets_layout.xml");
    auto* ok = dynamic_cast<kxMenuItem*>(root->getChildByName("ok"));
    ASSERT_TRUE(ok && ok->getLabelNormal());
    EXPECT_EQ(ok->getText(), "Hi");
    EXPECT_EQ(ok->getDelayOnActivate(), 0.5f);
    EXPECT_FALSE(ok->getUseScaleEffect());
    EXPECT_EQ(ok->getSound(), "audio/click.ogg");
    EXPECT_TRUE(ok->getDisabledImage());
    EXPECT_EQ(ok->getLabelNormal()->getString(), "Hi");
    EXPECT_EQ(ok->getLabelDisabled()->getString(), "Hi");
}

TEST_F(TextTest, TrueTypeSettingsReapplyTheStretch) {
    auto label = Text::create("tiny.fnt", "AB");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_EQ(label->getTTFFontSize(), 50u);
    label->setStrech(strToStrech("30x30:max"));
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);  // takes effect at the next text
    label->setTTFFontName("no-such-font.ttf");  // the font cannot load: the label keeps its own
    EXPECT_EQ(label->getTTFFontName(), "no-such-font.ttf");
    EXPECT_EQ(label->getBMFontFilePath(), "tiny.fnt");
    const eng::Rect box = label->getBoundingBox();
    EXPECT_TRUE(std::abs(box.size.width - 30) < 0.01f || std::abs(box.size.height - 30) < 0.01f);
    EXPECT_GE(box.size.width, 29.99f);
    EXPECT_GE(box.size.height, 29.99f);
}

TEST_F(TextTest, APanelIsNinePiecesStretchedToItsSize) {
    auto root = xmlLoader::load_node("widgets_layout.xml");
    auto* panel = dynamic_cast<Panel*>(root->getChildByName("frame"));
    ASSERT_TRUE(panel);
    const auto& pieces = panel->getPieces();
    ASSERT_EQ(pieces.size(), 9u);
    const float W = 100, H = 60;
    const eng::Vec2 anchors[9] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
    const eng::Vec2 places[9] = {{0, H}, {W / 2, H}, {W, H}, {0, H / 2}, {W / 2, H / 2}, {W, H / 2}, {0, 0}, {W / 2, 0}, {W, 0}};
    const float sx = (W - 16) / 16, sy = (H - 16) / 16;
    const eng::Vec2 scales[9] = {{1, 1}, {sx, 1}, {1, 1}, {1, sy}, {sx, sy}, {1, sy}, {1, 1}, {sx, 1}, {1, 1}};
    float area = 0;
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(pieces[size_t(i)]) << i + 1;
        const eng::Sprite& piece = *pieces[size_t(i)];
        EXPECT_EQ(piece.getParent(), panel);
        EXPECT_EQ(piece.getAnchorPoint(), anchors[i]) << i + 1;
        EXPECT_EQ(piece.getPosition(), places[i]) << i + 1;
        EXPECT_FLOAT_EQ(piece.getScaleX(), scales[i].x) << i + 1;
        EXPECT_FLOAT_EQ(piece.getScaleY(), scales[i].y) << i + 1;
        const eng::Rect box = piece.getBoundingBox();
        area += box.size.width * box.size.height;
    }
    // The pieces cover the panel exactly.
    EXPECT_FLOAT_EQ(area, W * H);

    // A new size rebuilds the pieces; no size or no folder, no pieces.
    panel->setContentSize(eng::Size(200, 100));
    ASSERT_EQ(panel->getPieces().size(), 9u);
    EXPECT_EQ(panel->getPieces()[2]->getPosition(), eng::Vec2(200, 100));
    EXPECT_EQ(panel->getChildrenCount(), 9u);
    panel->setContentSize(eng::Size());
    EXPECT_TRUE(panel->getPieces().empty());
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_TRUE(Panel::create("", eng::Size(50, 50))->getPieces().empty());
    // A folder without pictures leaves empty pieces and logs each one.
    auto bare = Panel::create("ui::none_", eng::Size(50, 50));
    EXPECT_EQ(bare->getPieces().size(), 9u);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    EXPECT_TRUE(logged("Sprite with resource [ui::none_9.png] not created."));
}

TEST_F(TextTest, ActionTextCountsToItsEndValue) {
    auto label = Text::create("tiny.fnt", "0");
    struct Case {
        eng::IntrusivePtr<ActionText> action;
        const char* start;
        float t;
        const char* expected;
    };
    const Case cases[] = {
        {ActionText::create(1, 100, true), "0", 0.5f, "50"},
        {ActionText::create(1, 100, true, "x", " gold"), "0", 0.5f, "x50 gold"},
        {ActionText::create(1, 20, true), "10", 0.5f, "15"},        // starts from the label's number
        {ActionText::create(1, 5, 15, true, "", ""), "999", 0.25f, "7"},  // truncated 7.5
        {ActionText::create(1, 0, -3, true, "", ""), "", 0.5f, "-1"},     // toward zero
        {ActionText::create(1, 0, 1, false, "", "%"), "", 0.25f, "0.25%"},
        {ActionText::create(1, 0, 100, true, "", ""), "", 1.0f, "100"},
    };
    for (const Case& c : cases) {
        label->setString(c.start);
        c.action->startWithTarget(label.get());
        c.action->update(c.t);
        EXPECT_EQ(label->getString(), c.expected) << c.expected;
    }

    // Run by the node: at the end the label shows the end value.
    scene->addChild(label);
    label->setString("0");
    label->runAction(ActionText::create(1, 100, true, "", "!"));
    frames(10, 0.05f);
    const int shown = std::atoi(label->getString().c_str());
    EXPECT_GT(shown, 30);
    EXPECT_LT(shown, 70);
    frames(20, 0.05f);
    EXPECT_EQ(label->getString(), "100!");
}

}  // namespace
