// The map and the meta screens built headless from the shipped layouts and
// texts, in English and Russian, on the usual 1920 x 1080, a wide
// (2520 x 1080) and a 4:3 (1440 x 1080) design: every text sits inside the
// box it belongs to, on the screen, and clear of its neighbours; titles stay
// on their ribbon's band; the map opens with its flags clear of its buttons,
// gold bar and quests; the shops' gold bar keeps off the map's buttons;
// today's daily card keeps out of the row; achievements show names, not
// keys; "@" is drawn as the coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ScreenTestBase.h"
#include "app/GameApp.h"
#include "app/GameSingletons.h"
#include "app/GameTypes.h"
#include "framework/SmartScene.h"
#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Label.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/ScrollMenu.h"
#include "framework/kxMenuItem.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "menus/EveryDayAward.h"
#include "dialogs/ItemShop.h"
#include "menus/LaunchGameLayer.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "menus/RecordsLayer.h"
#include "dialogs/ScoreLayer.h"
#include "menus/ShopGear.h"
#include "quests/QuestManager.h"
#include "services/GameServices.h"

namespace {

// One screen and language to run every case on. The height is 1080 in all of them, so only the
// width is kept.
struct Design {
    const char* language;
    float width;
};

std::string describe(const Design& d) { return std::string(d.language) + " at " + std::to_string(int(d.width)) + "x1080"; }
// GoogleTest finds this function through the namespace of its argument and prints the parameter
// with it in failure messages, so it has to stay in the same namespace as Design.
void PrintTo(const Design& d, std::ostream* out) { *out << describe(d); }

// The box of a node's content size in world coordinates, upright whatever the scale or rotation of
// the node and its parents. Children that reach outside the content size are not counted.
eng::Rect worldBox(const eng::Node& node) {
    const eng::Size s = node.getContentSize();
    const eng::AffineTransform t = node.getNodeToWorldTransform();
    const eng::Vec2 corners[4] = {t.apply(eng::Vec2(0, 0)), t.apply(eng::Vec2(s.width, 0)),
                                  t.apply(eng::Vec2(0, s.height)), t.apply(eng::Vec2(s.width, s.height))};
    // The transformed corners may come in any order, so the smallest and largest of each axis are
    // taken. A node 100 wide, mirrored at x = 200, has corners at 200 and 100 and gives a box from
    // 100, still 100 wide.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const eng::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Numbers are cut to whole units for reading only. The checks compare the floats, so a printed box
// may seem to fit where the check has failed by a fraction.
std::string str(const eng::Rect& r) {
    return std::to_string(int(r.origin.x)) + "," + std::to_string(int(r.origin.y)) + " " +
           std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height));
}

// Inside with a pixel of rounding to spare.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    // On a screen 1920 wide a box from -1 to 1921 still passes, and one that ends at 1922 does
    // not.
    return inner.origin.x >= outer.origin.x - 1 && inner.origin.y >= outer.origin.y - 1 &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + 1 &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + 1;
}

// Boxes that touch, or share no more than one unit on either axis, do not count as overlapping.
// With a from 0 to 100, a box b that starts at 99 is clear of it, and one that starts at 98 is
// not, if their heights meet too.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width - 1 && b.origin.x < a.origin.x + a.size.width - 1 &&
           a.origin.y < b.origin.y + b.size.height - 1 && b.origin.y < a.origin.y + a.size.height - 1;
}

// A part of a box, by fractions of its width (the free part of a picture).
eng::Rect band(const eng::Rect& r, float from, float to) {
    // Only the left and right sides move. The height stays whole, so inside() against a band still
    // checks the top and bottom of the full box.
    return eng::Rect(r.origin.x + r.size.width * from, r.origin.y, r.size.width * (to - from), r.size.height);
}

// A node is on show only if its parents are visible too, so the walk goes up to the root. A null
// node counts as shown.
bool shown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The search begins at the parent, so a ScrollMenu is not taken to be inside itself.
bool inScrollMenu(const eng::Node* node) {
    for (node = node->getParent(); node; node = node->getParent())
        if (dynamic_cast<const ScrollMenu*>(node)) return true;
    return false;
}

// Collects depth first the non-empty labels below root. A hidden node takes its whole subtree out,
// while the root's own visibility is not looked at. The pointers own nothing and are good only as
// long as the tree stands.
void visibleLabels(eng::Node& root, std::vector<eng::Label*>& out) {
    for (const auto& child : root.getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* label = dynamic_cast<eng::Label*>(child.get()); label && !label->getString().empty())
            out.push_back(label);
        // Labels are searched as well, since one may have children of its own.
        visibleLabels(*child, out);
    }
}

// Each test runs once for each Design of the list at the end. SetUp() brings up the game's data,
// language and pictures for that design, and the tests then build real screens and compare world
// boxes.
class MetaScreensFitTest : public ScreenTestBase, public ::testing::WithParamInterface<Design> {
protected:
    MetaScreensFitTest() : ScreenTestBase(PALISADE_BUILD_DATA, Log::drop) {}
    void dropSingletons() override { dropGameSingletons(); }
    void SetUp() override {
        ScreenTestBase::SetUp();
        auto& director = eng::Director::getInstance();
        // The frame and the design have the same size, so ShowAll has nothing to scale and no
        // borders to add, and the width in GetParam() can stand for the screen in the checks.
        director.setFrameSize({GetParam().width, 1080});
        director.setDesignResolutionSize(GetParam().width, 1080, eng::ResolutionPolicy::ShowAll);
        registerGameTypes();
        app_.prepare();
        app_.loadXmlValues();
        // The language is chosen before a test creates its first layer, so that the texts are
        // built in the language under test.
        Language::shared().set(GetParam().language);
        ImageManager::shared().load_plist("images/images.plist", "images");
        // Six digits make the number on the gold bar a wide one.
        ScoreCounter::shared().setMoney(kScoreGold, 123456, false);
    }
    // The layer shown over an empty scene, its opening animation over.
    template <class T>
    T* show(const eng::IntrusivePtr<T>& layer) {
        // A layer that could not be created comes back as null, so the caller's ASSERT_TRUE stops
        // the test there.
        if (!layer) return nullptr;
        // Each call replaces the scene of the call before. A caller that still needs an earlier
        // layer must hold a reference of its own, as the shops' test does.
        scene_ = SmartScene::create(LayerExt::create());
        eng::Director::getInstance().runWithScene(scene_);
        scene_->pushLayer(layer, true);
        // Boxes measured while the window is still moving would be those of a passing position, so
        // the frames are run before the layer is handed back.
        frames(150);
        return layer.get();
    }
    static eng::Node* at(NodeExt& root, const std::string& path) { return root.getChildByPath(path); }
    // Every text of the layer that is not in a scrolled list is on the screen.
    void expectTextsOnScreen(eng::Node& root) {
        std::vector<eng::Label*> labels;
        visibleLabels(root, labels);
        const eng::Rect screen(0, 0, GetParam().width, 1080);
        for (eng::Label* label : labels) {
            // A list may well hold entries scrolled beyond the edge, so the screen is no limit for
            // their texts.
            if (inScrollMenu(label)) continue;
            EXPECT_TRUE(inside(worldBox(*label), screen)) << label->getString() << " at " << str(worldBox(*label));
        }
    }
    // A window's title stays on its ribbon's band.
    static void expectTitleOnRibbon(NodeExt& window, const std::string& frame) {
        eng::Node* title = at(window, frame + "/title");
        eng::Node* ribbon = at(window, frame + "/ribbon");
        // A failed ASSERT returns from this helper only; the calling test goes on with its other
        // checks.
        ASSERT_TRUE(title && ribbon);
        // The limits are fractions of a ribbon picture 600 wide, so they follow its scale: on a
        // ribbon drawn 900 wide the title must stay between 135 and 765. The title's band from 0
        // to 1 is its whole box.
        EXPECT_TRUE(inside(band(worldBox(*title), 0, 1), band(worldBox(*ribbon), 90.0f / 600, 510.0f / 600)))
            << dynamic_cast<eng::Label*>(title)->getString() << " " << str(worldBox(*title)) << " on "
            << str(worldBox(*ribbon));
    }

    GameApp app_;
    // Declared after app_, so this reference is released before app_ is destroyed.
    eng::IntrusivePtr<SmartScene> scene_;
};

// The map's buttons are measured first and kept as plain boxes, because each shop then runs on a
// scene that replaces the map's. The gold bars are compared with those boxes at the end.
TEST_P(MetaScreensFitTest, ShopsKeepTheirTextsInsideAndTheirGoldBarOffTheMapButtons) {
    SCOPED_TRACE(describe(GetParam()));
    auto map = MapScene::create();
    ASSERT_TRUE(map);
    eng::Director::getInstance().runWithScene(map);
    frames(2);
    std::vector<eng::Rect> mapButtons;
    auto* menu = dynamic_cast<eng::Node*>(map->getMapLayer()->getChildByPath("menu"));
    ASSERT_TRUE(menu);
    // shown() also looks at the parents, so a button within a hidden group does not claim its
    // place.
    for (const auto& item : menu->getChildren())
        if (shown(item.get())) mapButtons.push_back(worldBox(*item));

    auto gearShop = ShopGear::create();
    ShopGear* gear = show(gearShop);
    ASSERT_TRUE(gear);
    expectTitleOnRibbon(*gear, "frame");
    EXPECT_TRUE(inside(worldBox(*at(*gear, "frame/hint")), worldBox(*at(*gear, "frame/panel"))));
    expectTextsOnScreen(*gear);

    // Kept alive: each shop is shown on a scene of its own.
    std::vector<eng::IntrusivePtr<eng::Node>> shops{gearShop};
    // One class serves both shops and only the layout file differs, so both go through the same
    // checks.
    for (const char* path : {"ini/layers/itemshop_upgrade.xml", "ini/layers/itemshop.xml"}) {
        SCOPED_TRACE(path);
        auto itemShop = ItemShop::create(path);
        ItemShop* shop = show(itemShop);
        ASSERT_TRUE(shop);
        shops.push_back(itemShop);
        expectTitleOnRibbon(*shop, "frame");
        EXPECT_TRUE(inside(worldBox(*at(*shop, "frame/panel")), eng::Rect(0, 0, GetParam().width, 1080)));
        EXPECT_TRUE(inside(worldBox(*at(*shop, "menu/close")), eng::Rect(0, 0, GetParam().width, 1080)));
        expectTextsOnScreen(*shop);
    }

    // The shops' bars stand where the map's own bar is, clear of its buttons.
    for (const auto& shop : shops) {
        // Only direct children of the shop are searched. If none is a ScoreLayer, the last failed
        // cast leaves null here and the assertion below reports it.
        ScoreLayer* bar = nullptr;
        for (const auto& child : shop->getChildren())
            if ((bar = dynamic_cast<ScoreLayer*>(child.get()))) break;
        ASSERT_TRUE(bar);
        // The strip is the part compared with the buttons, not the box of the whole ScoreLayer.
        eng::Node* strip = bar->getChildByPath("strip");
        ASSERT_TRUE(strip);
        for (const eng::Rect& button : mapButtons)
            EXPECT_FALSE(overlap(worldBox(*strip), button)) << str(worldBox(*strip)) << " over " << str(button);
    }
}

TEST_P(MetaScreensFitTest, MapPlayButtonAndQuestPlatesFitTheirTexts) {
    SCOPED_TRACE(describe(GetParam()));
    auto map = MapScene::create();
    ASSERT_TRUE(map);
    eng::Director::getInstance().runWithScene(map);
    frames(2);
    MapLayer* layer = map->getMapLayer();
    eng::Node* play = layer->getChildByPath("menu/play");
    ASSERT_TRUE(play);
    auto* item = dynamic_cast<eng::MenuItemSprite*>(play);
    // The picture of the button is measured, as it is the face the text has to fit.
    const eng::Rect button = worldBox(*item->getNormalImage());
    ASSERT_TRUE(layer->getChildByPath("menu/play/text") && layer->getChildByPath("menu/play/icon"));
    const eng::Rect text = worldBox(*layer->getChildByPath("menu/play/text"));
    const eng::Rect icon = worldBox(*layer->getChildByPath("menu/play/icon"));
    // A twentieth of the width stays free at each end: on a button 300 wide the text has to lie
    // between 15 and 285.
    EXPECT_TRUE(inside(text, band(button, 0.05f, 0.95f))) << str(text) << " in " << str(button);
    // Clear of the triangle: the icon's picture is 110 wide, its triangle
    // ends at 83 of it.
    EXPECT_GE(text.origin.x, icon.origin.x + icon.size.width * 83 / 110 + 8) << str(text) << " after " << str(icon);

    // A quest plate done and one in progress, with the longest caption.
    for (const char* complete : {"yes", "no"}) {
        // The macros are set before load() so that the plate's layout is filled with them. They
        // are set anew in each round.
        xmlLoader::macros::set("quest_caption", "quest_treasure_hunter_caption");
        xmlLoader::macros::set("quest_complite", complete);
        // Made a std::string because comparing two char pointers would compare addresses, not
        // text. A finished plate hides its progress and an unfinished one shows it.
        xmlLoader::macros::set("quest_progress_visible", complete == std::string("yes") ? "no" : "yes");
        xmlLoader::macros::set("done", "2284");
        xmlLoader::macros::set("needed", "10000");
        auto plate = kxMenuItem::create();
        plate->NodeExt::load("ini/quests/icon_levels.xml");
        layer->addChild(plate);
        const eng::Rect face = worldBox(*plate->getNormalImage());
        std::vector<eng::Label*> labels;
        visibleLabels(*plate, labels);
        // Both states show exactly two texts. Without this count a plate that lost its labels
        // would pass the loop below with nothing to check.
        EXPECT_EQ(labels.size(), 2u);
        for (eng::Label* label : labels)
            EXPECT_TRUE(inside(worldBox(*label), band(face, 0.35f, 0.96f))) << label->getString() << " " << str(worldBox(*label));
    }
}

// Gathers the boxes of all that stays in place over the map, then compares each flag that is
// wholly on the screen with every one of them.
TEST_P(MetaScreensFitTest, MapOpensWithTheFlagsOnTheScreenClearOfItsButtonsBarAndQuests) {
    SCOPED_TRACE(describe(GetParam()));
    auto map = MapScene::create();
    ASSERT_TRUE(map);
    eng::Director::getInstance().runWithScene(map);
    frames(2);
    MapLayer* layer = map->getMapLayer();
    // The names serve the failure message only, to tell which part covers a flag.
    std::vector<std::pair<std::string, eng::Rect>> fixed;
    for (const auto& item : layer->getChildByPath("menu")->getChildren())
        if (item->isVisible())
            fixed.emplace_back(item->getName(), worldBox(*dynamic_cast<eng::MenuItemSprite*>(item.get())->getNormalImage()));
    ScrollMenu* quests = layer->getQuestsMenu();
    // An empty quest list would make the check against the quests pass without testing it.
    ASSERT_TRUE(quests && quests->getItemsCount() > 0);
    for (size_t i = 0; i < quests->getItemsCount(); ++i) fixed.emplace_back("quest", worldBox(*quests->getItem(i)));
    // Here the gold bar is a child of the scene and not of the map layer, while a shop carries its
    // own bar.
    for (const auto& child : map->getChildren())
        if (auto* bar = dynamic_cast<ScoreLayer*>(child.get())) fixed.emplace_back("gold bar", worldBox(*bar->getChildByPath("strip")));
    const eng::Rect screen(0, 0, GetParam().width, 1080);
    int onScreen = 0;
    for (size_t i = 0; i < layer->getLevelMenu()->getItemsCount(); ++i) {
        kxMenuItem* flag = layer->getLevelMenu()->getItem(i);
        const eng::Rect box = worldBox(*flag->getNormalImage());
        // On a screen 1920 wide a flag from 1900 to 1960 is left out, even though part of it can
        // be seen.
        if (!inside(box, screen)) continue;  // beyond the edge, or cut by it
        ++onScreen;
        for (const auto& [name, part] : fixed)
            EXPECT_FALSE(overlap(box, part)) << flag->getName() << " " << str(box) << " under " << name << " " << str(part);
    }
    // Keeps the loop from passing just because it skipped nearly every flag.
    EXPECT_GE(onScreen, 5);
    // The level to play is among them.
    EXPECT_TRUE(inside(worldBox(*layer->getLevelMenu()->getItem(0)->getNormalImage()), screen));
}

TEST_P(MetaScreensFitTest, RecordsNameEveryAchievementAndKeepItsProgressOnItsCard) {
    SCOPED_TRACE(describe(GetParam()));
    // Far along, so the counters are at their widest.
    Achievements::shared().process("collect_gold", 2284);
    Achievements::shared().process("kill_enemies", 2284);
    // Created after the progress above, so that the cards are built with the large counters.
    RecordsLayer* records = show(RecordsLayer::create("ini/layers/records.xml"));
    ASSERT_TRUE(records);
    expectTitleOnRibbon(*records, "frame");
    auto* list = dynamic_cast<ScrollMenu*>(records->getChildByPath("achievements"));
    ASSERT_TRUE(list);
    // The loop below walks the same nine cards, so a change in the number of achievements has to
    // be made in both places.
    ASSERT_EQ(records->getAchievementCount(), 9u);
    for (int i = 0; i < 9; ++i) {
        auto* card = dynamic_cast<kxMenuItem*>(list->getItem(size_t(i)));
        ASSERT_TRUE(card);
        const eng::Rect face = worldBox(*card->getNormalImage());
        auto* caption = dynamic_cast<eng::Label*>(card->getChildByPath("caption"));
        ASSERT_TRUE(caption);
        // With 0 as its position rfind() tries only the start of the text, so the result is 0
        // exactly when the caption begins with the prefix.
        EXPECT_NE(caption->getString().rfind("achievement_", 0), 0u) << "a key, not a name: " << caption->getString();
        std::vector<eng::Label*> labels;
        visibleLabels(*card, labels);
        // The cards keep their texts in the same part as the quest plates do: on a card 400 wide,
        // from 140 to 384.
        for (eng::Label* label : labels)
            EXPECT_TRUE(inside(worldBox(*label), band(face, 0.35f, 0.96f))) << label->getString() << " " << str(worldBox(*label));
    }
}

TEST_P(MetaScreensFitTest, LaunchWindowNamesLockedHardModeOnItsSwitchAndShowsTheAwardWithTheCoin) {
    SCOPED_TRACE(describe(GetParam()));
    for (int stars : {0, 3}) {
        // Level 0 is tried without stars and with three. They are stored before the window is
        // created, so that it opens on them.
        UserData::shared().level_setScoresByIndex(0, 0, stars);
        LaunchGameLayer* launch = show(LaunchGameLayer::create(0));
        ASSERT_TRUE(launch);
        expectTitleOnRibbon(*launch, "panel");
        expectTextsOnScreen(*launch);
        auto* mode = dynamic_cast<eng::MenuItemSprite*>(launch->getChildByPath("menu/mode"));
        ASSERT_TRUE(mode);
        const eng::Rect text = worldBox(*launch->getChildByPath("menu/mode/normal/text"));
        // The free part of the switch, right of its emblem.
        EXPECT_TRUE(inside(text, band(worldBox(*mode->getNormalImage()), 76.0f / 200, 188.0f / 200))) << str(text);
        auto* award = dynamic_cast<eng::Label*>(launch->getChildByPath("award"));
        ASSERT_TRUE(award);
        // The label's string keeps the "@" as a character and the coin is a picture of its own, so
        // both are checked: the text here and the texture below.
        EXPECT_EQ(award->getString().substr(0, 2), "@ ");
        EXPECT_NE(award->getPictureTexture(), nullptr);
        ASSERT_TRUE(launch->getChildByPath("menu/game/text"));
        const eng::Rect game = worldBox(*launch->getChildByPath("menu/game/text"));
        EXPECT_TRUE(inside(game, worldBox(*dynamic_cast<eng::MenuItemSprite*>(launch->getChildByPath("menu/game"))->getNormalImage())));
    }
}

// Card 1 is today's in this setup. It is compared with the other five cards, with the caption and,
// through the caption, with the button's surroundings.
TEST_P(MetaScreensFitTest, TodaysDailyCardLeavesTheRowAndEveryCardStaysInTheWindow) {
    SCOPED_TRACE(describe(GetParam()));
    EveryDayAward* award = show(EveryDayAward::create(true));
    ASSERT_TRUE(award);
    expectTitleOnRibbon(*award, "frame");
    expectTextsOnScreen(*award);
    const eng::Rect panel = worldBox(*award->getChildByPath("frame/panel"));
    const eng::Rect today = worldBox(*award->getChildByPath("menuitems/1/card"));
    for (int day = 1; day <= 6; ++day) {
        const eng::Rect card = worldBox(*award->getChildByPath("menuitems/" + std::to_string(day) + "/card"));
        EXPECT_TRUE(inside(card, panel)) << day << ": " << str(card);
        // Day 1 is today's card itself and would overlap its own box.
        if (day > 1) {
            EXPECT_FALSE(overlap(today, card)) << day << ": " << str(card) << " under " << str(today);
        }
    }
    const eng::Rect caption = worldBox(*award->getChildByPath("award_caption"));
    EXPECT_FALSE(overlap(caption, today)) << str(caption);
    EXPECT_FALSE(overlap(caption, worldBox(*award->getChildByPath("menu/get"))));
}

INSTANTIATE_TEST_SUITE_P(Languages, MetaScreensFitTest,
                         ::testing::Values(Design{"en", 2520}, Design{"ru", 2520}, Design{"en", 1920},
                                           Design{"ru", 1920}, Design{"en", 1440}, Design{"ru", 1440}),
                         [](const ::testing::TestParamInfo<Design>& design) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs each to be unique, so describe() with its spaces
                             // will not do. The design "ru" at 1440 becomes "ru_1440".
                             return std::string(design.param.language) + "_" + std::to_string(int(design.param.width));
                         });

}  // namespace
