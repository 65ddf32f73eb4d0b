// What the player sees fit on the battle screen, measured headless on the
// shipped layouts and fonts in English and Russian: the tower panels'
// captions in their columns, the pause window's captions apart and the
// window whole on a 4:3 screen, the end windows' award line and tower
// table, the build menu whole on the screen and off the wave icons
// wherever its place is, a tutorial bubble whole on the screen, and what a
// change of language in the middle of a battle leaves on the screen.
#include "BattleScreenTestSupport.h"

#include <sstream>

#include "engine/Label.h"
#include "framework/KeyTable.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/ScoresNode.h"
#include "gamescene/Tutorial.h"
#include "gamescene/VictoryMenu.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"

namespace {

// A node's box in its parent's space and on the screen (design points).
eng::Rect box(const eng::Node* node) { return node->getBoundingBox(); }
// getBoundingBox already gives the box in the parent's space, so the parent's transform, not the
// node's own, carries it on to the screen. The parent is dereferenced unchecked, so the node must
// be attached to one.
eng::Rect worldBox(const eng::Node* node) {
    return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
}

// Each edge may stick out by up to half a point, so rounding in a layout does not fail a test:
// against a panel starting at 0, a left edge at -0.4 passes and one at -0.6 does not.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// Being clear on one axis is enough, and there is no slack as in inside(): x 0..10 and 10..20 only
// touch and count as apart, while 0..10.1 and 10..20 overlap unless the y ranges are clear.
bool apart(const eng::Rect& a, const eng::Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
}

std::string show(const eng::Rect& r) {
    std::ostringstream out;
    out << "x " << r.minX() << ".." << r.maxX() << " y " << r.minY() << ".." << r.maxY();
    return out.str();
}

// The cast yields null for a null node as well as for one that is not a label, so failure messages
// can pass whatever a lookup returned.
std::string textOf(eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : std::string("<none>");
}

}  // namespace

class ScreenFit : public GearBattleTest {
protected:
    // The next battle's screen: design and frame of the same size.
    static void screen(float width) {
        auto& director = eng::Director::getInstance();
        director.setFrameSize({width, 1080});
        // With frame and design the same size the scale is 1 both ways, so ShowAll leaves no bars
        // and a box of 0..width by 0..1080 is the whole screen.
        director.setDesignResolutionSize(width, 1080, eng::ResolutionPolicy::ShowAll);
    }
    // Runs the layer's own "pause" callback with no sender, waits 20 frames, then looks for the
    // window by type among the scene's direct children. Null means it did not open, so callers
    // assert on the result.
    GamePauseLayer* openPause(GameLayer* layer) {
        layer->get_callback_by_description("pause")(nullptr);
        frames(20);
        for (auto& child : scene_->getChildren())
            if (auto* pause = dynamic_cast<GamePauseLayer*>(child.get())) return pause;
        return nullptr;
    }
    // Opens the build menu on a place and lets it appear.
    static void openBuildMenu(GameLayer* layer, TowerPlace* place) {
        // The place's position goes in as it is, in map coordinates; a point on the screen would
        // first need screenToMap.
        layer->markTowerPlaceOnLocation(place->getPosition());
        frames(40);
    }
};

class ScreenFitInLanguage : public ScreenFit, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ScreenFit::SetUp();
        // Set before the test body starts a battle, so menus and windows are built with this
        // language's texts.
        Language::shared().set(GetParam());
    }
};

TEST_P(ScreenFitInLanguage, TowerPanelsKeepEachTextInItsColumn) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    openBuildMenu(layer, layer->getTowerPlaces().front().get());
    layer->getMenuCreateTower()->preview("arrow");
    // The casts give the two menu types one common type, which the braced list needs. Only the
    // build menu has been opened and previewed; the tower menu's panel is measured as the layer
    // holds it.
    for (eng::Node* menu : {(eng::Node*)layer->getMenuCreateTower(), (eng::Node*)layer->getMenuTower()}) {
        eng::Node* desc = menu->getChildByName("desc");
        ASSERT_NE(desc, nullptr);
        // The panel's own space, starting at 0,0: the same space in which box() gives the
        // children's boxes.
        const eng::Rect panel(eng::Vec2(), desc->getContentSize());
        std::vector<std::string> names = {"dmg_label", "rng_label", "spd_label"};
        if (menu == layer->getMenuCreateTower()) names.insert(names.end(), {"name", "text"});
        for (size_t i = 0; i < names.size(); ++i) {
            eng::Node* a = desc->getChildByName(names[i]);
            ASSERT_NE(a, nullptr) << names[i];
            EXPECT_TRUE(inside(box(a), panel)) << names[i] << " \"" << textOf(a) << "\" " << show(box(a));
            // Comparing only with earlier names meets each pair once, 10 pairs for five names and
            // 3 for three, and an earlier name's node has already been asserted to exist.
            for (size_t j = 0; j < i; ++j) {
                eng::Node* b = desc->getChildByName(names[j]);
                EXPECT_TRUE(apart(box(a), box(b))) << names[i] << " \"" << textOf(a) << "\" runs into " << names[j]
                                                   << " \"" << textOf(b) << "\"";
            }
        }
    }
}

TEST_P(ScreenFitInLanguage, PauseWindowCaptionsStandApartAndTheWindowFitsAFourByThreeScreen) {
    // At a height of 1080 these widths are 16:9 and 4:3. The screen has to be set before start(),
    // since the battle is laid out for it.
    for (float width : {1920.f, 1440.f}) {
        screen(width);
        GameLayer* layer = start(0);
        ASSERT_NE(layer, nullptr);
        frames(10);
        GamePauseLayer* pause = openPause(layer);
        ASSERT_NE(pause, nullptr);
        const eng::Rect frame = box(pause->getChildByName("frame"));
        const std::vector<std::string> captions = {"text_music_on", "text_music_off", "text_sound_on", "text_sound_off",
                                                   "text_settings"};
        for (const std::string& name : captions) {
            eng::Node* a = pause->getChildByName(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_TRUE(inside(box(a), frame)) << name << " \"" << textOf(a) << "\"";
            // The inner loop runs over the full list, so a caption also meets itself; the test for
            // an equal x drops that pair too.
            for (const std::string& other : captions) {
                eng::Node* b = pause->getChildByName(other);
                // Each switch's two looks share a spot; the switches do not.
                if (a->getPositionX() == b->getPositionX()) continue;
                EXPECT_TRUE(apart(box(a), box(b))) << "\"" << textOf(a) << "\" runs into \"" << textOf(b) << "\"";
            }
        }
        // The buttons' words between their rivets (x 28 and 284 of 320).
        for (const char* button : {"menu/resume", "menu/restart", "menu/quit"}) {
            // The box is in the button's space, like the rivets' x. The limits keep 5 points from
            // each: 28 + 5 = 33 and 284 - 5 = 279.
            const eng::Rect words = box(pause->getChildByPath(std::string(button) + "/text"));
            EXPECT_TRUE(words.minX() >= 33 && words.maxX() <= 279) << button << " " << show(words);
        }
        const eng::Rect screenBox(0, 0, width, 1080);
        EXPECT_TRUE(inside(worldBox(pause->getChildByName("frame")), screenBox)) << width;
        EXPECT_TRUE(inside(worldBox(pause->getChildByPath("keys/frame")), screenBox)) << width;
        // The two frames have different parents, so only their screen boxes can be compared. The
        // list and its frame below share "keys", so box() will do there.
        EXPECT_TRUE(apart(worldBox(pause->getChildByName("frame")), worldBox(pause->getChildByPath("keys/frame"))));
        EXPECT_TRUE(inside(box(pause->getChildByPath("keys/list")), box(pause->getChildByPath("keys/frame"))));
        scene_.reset();
    }
}

TEST_P(ScreenFitInLanguage, EndWindowsShowTheAwardLineWholeAndOneTableWithOneFontSize) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    // A defeat before any tower: no table, so no captions over it.
    auto defeat = VictoryMenu::create(false, 0, 0);
    ASSERT_NE(defeat, nullptr);
    // The captions and the "towers_none" node swap visibility: with no tower built the first is
    // hidden and the second shown.
    EXPECT_FALSE(defeat->getChildByName("towers_head")->isVisible());
    EXPECT_TRUE(defeat->getChildByName("towers_none")->isVisible());

    setMoney(5000);
    const auto places = layer->getTowerPlaces();
    const char* towers[] = {"arrow", "cannon", "arrow"};
    // The size check only keeps the index in range; a level with fewer than three places would
    // still fail at the row count below.
    for (size_t i = 0; i < 3 && i < places.size(); ++i) {
        // createTower takes only a name, so the place has to be selected on the layer before each
        // call.
        layer->setSelectedTowerPlaces(places[i].get());
        layer->getGameBoard().createTower(towers[i]);
    }
    auto victory = VictoryMenu::create(true, 120, 3);
    ASSERT_NE(victory, nullptr);
    EXPECT_TRUE(victory->getChildByName("towers_head")->isVisible());
    eng::Node* award = victory->getChildByName("award");
    ASSERT_TRUE(award && award->isVisible());
    EXPECT_TRUE(inside(box(award), box(victory->getChildByName("frame")))) << textOf(award);
    // The cells stand in "menu", which sits at the window's origin.
    EXPECT_TRUE(apart(box(award), box(victory->getChildByPath("menu/info1")))) << textOf(award);

    eng::Node* head = victory->getChildByName("towers_head");
    EXPECT_TRUE(apart(box(head->getChildByName("damage")), box(head->getChildByName("kills"))));
    eng::Node* table = victory->getChildByName("towers");
    // Two of the three towers are of the same kind, so three rows mean one row per tower, not one
    // per kind.
    ASSERT_EQ(table->getChildren().size(), 3u);
    // The first row's damage cell is the yardstick for every cell of each row. A single long name
    // shrunk to fit its column would show up as a different scale.
    const float size = table->getChildren().front()->getChildByName("damage")->getScaleY();
    for (const auto& row : table->getChildren()) {
        eng::Node* name = row->getChildByName("name");
        EXPECT_LE(box(name).maxX(), box(row->getChildByName("level")).minX()) << textOf(name);
        for (const char* cell : {"name", "level", "damage", "kills"})
            EXPECT_FLOAT_EQ(row->getChildByName(cell)->getScaleY(), size) << cell << " of " << textOf(name);
    }
}

// The lambda turns the parameter into the test name's suffix, so runs end in /en and /ru instead
// of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenFitInLanguage, ::testing::Values("en", "ru"),
                         [](const auto& language) { return std::string(language.param); });

TEST_F(ScreenFit, TheBuildMenuStaysWholeOnTheScreenAndOffTheWaveIconsAndTheyOffTheSkillBox) {
    // 16:9, 4:3 and 21:9 at a height of 1080. Each width tries six places, so the menu is measured
    // in 18 positions.
    for (float width : {1920.f, 1440.f, 2520.f}) {
        screen(width);
        GameLayer* layer = start(0);
        ASSERT_NE(layer, nullptr);
        frames(90);  // the camera's first flight is over
        ASSERT_FALSE(layer->getWaveIcons().empty());
        // The first wave's icon keeps off the skill box's button, where the
        // road enters low on the left of a wide screen.
        eng::Node* skills = layer->getSkillBoxes().front()->getChildByName("open");
        for (const auto& wave : layer->getWaveIcons())
            EXPECT_TRUE(apart(worldBox(wave->getChildByName("icon")), worldBox(skills))) << width;
        MenuCreateTower* menu = layer->getMenuCreateTower();
        openBuildMenu(layer, layer->getTowerPlaces().front().get());
        const eng::Rect screenBox(0, 0, width, 1080);
        // Read as a screen point so it can stand in the list beside the corners; each entry is
        // turned into map coordinates in the loop.
        const eng::Vec2 icon = onScreen(layer->getWaveIcons().front().get());
        // Places in the corners, on the lowest row of the screen and under
        // the first wave's icon.
        for (eng::Vec2 place : {eng::Vec2(10, 10), eng::Vec2(width / 2, 5), eng::Vec2(width - 10, 10),
                                eng::Vec2(width - 10, 1070), eng::Vec2(10, 1070), icon}) {
            // Moves the menu that is already open instead of opening it again. The frame after it
            // lets the menu settle at the new point before its buttons are measured.
            menu->setClickPoint(layer->screenToMap(place));
            frames(1);
            for (kxMenuItem* item : menu->getTowerItemsInOrder()) {
                // An item has a twin under its name plus "_un", for example "arrow" and
                // "arrow_un"; both must keep to the limits, whichever is showing.
                for (eng::Node* button : {(eng::Node*)item, (eng::Node*)menu->getItem(item->getName() + "_un")}) {
                    const eng::Rect b = worldBox(button);
                    EXPECT_TRUE(inside(b, screenBox)) << width << " at " << place.x << "," << place.y << ": "
                                                      << button->getName() << " " << show(b);
                    EXPECT_TRUE(apart(b, worldBox(scene_->getScoresNode()->getChildByName("bar"))))
                        << width << " at " << place.x << "," << place.y << ": " << button->getName() << " under the scores";
                    for (const auto& wave : layer->getWaveIcons())
                        EXPECT_TRUE(apart(b, worldBox(wave->getChildByName("icon"))))
                            << width << " at " << place.x << "," << place.y << ": " << button->getName();
                }
            }
        }
        scene_.reset();
    }
}

TEST_F(ScreenFit, ATutorialBubbleNearAnEdgeMovesOntoTheScreen) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    frames(120);
    Tutorial* lesson = nullptr;
    std::vector<eng::Node*> todo = {scene_.get()};
    // Searches the whole scene tree with a stack, so the test does not depend on which node the
    // lesson hangs from. If there is none the stack runs empty and the assertion below reports it.
    while (!todo.empty() && !lesson) {
        eng::Node* node = todo.back();
        todo.pop_back();
        lesson = dynamic_cast<Tutorial*>(node);
        for (auto& child : node->getChildren()) todo.push_back(child.get());
    }
    ASSERT_NE(lesson, nullptr) << "the first lesson of level 0 is open";
    eng::Node* bubble = lesson->getChildByName("bubble");
    ASSERT_NE(bubble, nullptr);
    const eng::Rect screenBox(0, 0, 1920, 1080);
    // The lesson's spot at each edge of the screen in turn.
    for (eng::Vec2 spot : {eng::Vec2(0, 540), eng::Vec2(1920, 540), eng::Vec2(960, 0), eng::Vec2(960, 1080)}) {
        // The spot is a screen point but setPosition works in the parent's space, so it goes
        // through the inverse of the parent's transform first.
        lesson->setPosition(lesson->getParent()->getWorldToNodeTransform().apply(spot));
        // Gives the bubble time to move back onto the screen before its frame is measured.
        frames(40);
        const eng::Rect b = worldBox(bubble->getChildByName("frame"));
        EXPECT_TRUE(inside(b, screenBox)) << "at " << spot.x << "," << spot.y << ": " << show(b);
    }
}

TEST_F(ScreenFit, ALanguageChangeInTheBattleReachesPanelsAndThePauseWindowAndKeepsTheCounts) {
    Language::shared().set("en");
    // Added before the battle starts, so the skill box is built with the count that must survive
    // each change of language.
    UserData::shared().bonusitem_add("bonusitem_bomb", 7);
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    openBuildMenu(layer, layer->getTowerPlaces().front().get());
    layer->getMenuCreateTower()->preview("arrow");
    // These nodes are kept and read again after each change, so the open panel has to change its
    // texts in place. The English strings are copied because the labels themselves will change.
    eng::Node* name = layer->getMenuCreateTower()->getChildByPath("desc/name");
    eng::Node* text = layer->getMenuCreateTower()->getChildByPath("desc/text");
    const std::string english[] = {textOf(name), textOf(text)};
    ASSERT_EQ(english[0], "Archer tower");
    // Opened before the language changes, so it is a window already on the screen that has to
    // follow.
    GamePauseLayer* pause = openPause(layer);
    ASSERT_NE(pause, nullptr);
    BoxMenu* box = layer->getSkillBoxes().front().get();
    ASSERT_EQ(textOf(box->getChildByPath("bonusitem_bomb/count")), "7");

    // Both ways: the tables were read in the first language.
    for (const char* language : {"ru", "en"}) {
        Language::shared().set(language);
        frames(1);
        const bool back = std::string(language) == "en";
        // Compares two truths: in "ru" the text must differ from the English one, in "en" it must
        // equal it again.
        EXPECT_EQ(textOf(name) == english[0], back) << textOf(name);
        EXPECT_EQ(textOf(text) == english[1], back) << textOf(text);
        // Differing from English is not enough: the text must be the very string the current
        // language holds for this tower's description.
        EXPECT_EQ(textOf(text), Language::shared().string(kxTowersInfo::shared().getDescKey("arrow")));
        const std::string keys = textOf(pause->getChildByPath("keys/list"));
        // The list is one label with more than this entry, so the translated words are searched
        // for within it.
        EXPECT_NE(keys.find(Language::shared().string("keys_wave")), std::string::npos) << keys;
        EXPECT_EQ(textOf(box->getChildByPath("bonusitem_bomb/count")), "7");
    }
}
