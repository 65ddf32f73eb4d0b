// The pause window and the level's end windows: the music switch pair, the
// gear awards of the first windows and the later rolls, the full-inventory
// question and its answers, the award pages, the counted gold, and the
// table of the battle's towers.
#include "BattleScreenTestSupport.h"

#include <ctime>

#include "engine/Label.h"
#include "framework/AudioEngine.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/ScoresNode.h"
#include "engine/Scene.h"
#include "gamescene/ScreenBot.h"
#include "gamescene/VictoryMenu.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "dialogs/DialogConfirm.h"

namespace {

std::string labelText(eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : std::string("<none>");
}

}  // namespace

// Tests of a window alone call runPlainScene() and then open(). Tests that need a battle call
// start() instead and leave plain_ null.
class EndWindows : public GearBattleTest {
protected:
    // A scene with no battle to put windows in.
    SmartScene* runPlainScene() {
        plain_ = SmartScene::create(eng::make<eng::Layer>());
        eng::Director::getInstance().runWithScene(plain_);
        frames(1);
        return plain_.get();
    }
    // Needs runPlainScene() first: with plain_ null the window is created but put in no scene. The
    // returned pointer shares ownership, so a test can still ask a closed window for its parent,
    // which is null once it has left.
    eng::IntrusivePtr<VictoryMenu> open(bool won, int gold, int stars) {
        auto window = VictoryMenu::create(won, gold, stars);
        if (window && plain_) plain_->pushLayer(window, true);
        frames(1);
        return window;
    }
    // Every cell taken by an item on a long upgrade (no two share a cell).
    static void fillInventory() {
        const long long now = (long long)std::time(nullptr);
        std::string data;
        // One hundred records against a capacity of 100 leave no free cell, which the assertion
        // below confirms before a test relies on it.
        for (int id = 1; id <= 100; ++id)
            data += std::to_string(id) + " critvalue 9 1 none 100000 100000 " + std::to_string(now) + " 0}";
        UserData::shared().write("InventoryGear_data", data);
        UserData::shared().write("InventoryGear_capacity", 100);
        // Drops the live inventory so that the next shared() builds a new one from the data just
        // written.
        InventoryGear::destroy();
        ASSERT_FALSE(InventoryGear::shared().isFreeSpace());
    }
    // Counts items, not cells: two equal idle items may share a cell and still count as two.
    static int items() {
        InventoryGear::List list;
        InventoryGear::shared().fetch(list);
        return int(list.size());
    }
    eng::IntrusivePtr<SmartScene> plain_;
};

TEST_F(EndWindows, PauseWindowStopsTheBattleAndShowsOneMusicLook) {
    // The switch kept as start-up keeps it.
    static bool music = true;
    // The two hooks stand in for the saved setting: one stores each change in the flag, the other
    // reads it back. The flag is static, so the lambdas need no capture.
    AudioEngine::MusicEnableChanged.add(1, [](bool on) { music = on; });
    AudioEngine::IsMusicEnabled = [] { return music; };
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    frames(100);
    layer->get_callback_by_description("pause")(nullptr);
    frames(2);
    GamePauseLayer* pause = nullptr;
    // The pause window is looked up by type among the scene's direct children, since the callback
    // hands nothing back.
    for (auto& child : scene_->getChildren())
        if (auto* p = dynamic_cast<GamePauseLayer*>(child.get())) pause = p;
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_EQ(scene_->getShadowCount(), 1u);

    // The button is named for the state it shows, not for what it does: pressing "music_on" turns
    // the music off. Afterwards the "off" button and text must be the visible ones, with the "on"
    // pair hidden.
    pause->get_callback_by_description("music_on")(nullptr);
    EXPECT_FALSE(AudioEngine::shared().isMusicEnabled());
    EXPECT_FALSE(pause->getChildByPath("menu/music_on")->isVisible());
    EXPECT_TRUE(pause->getChildByPath("menu/music_off")->isVisible());
    EXPECT_TRUE(pause->getChildByPath("text_music_off")->isVisible());
    EXPECT_FALSE(pause->getChildByPath("text_music_on")->isVisible());
    // The hooks are static members of AudioEngine and would outlive this test, so they are taken
    // off again.
    AudioEngine::MusicEnableChanged.remove(1);
    AudioEngine::IsMusicEnabled = nullptr;

    // Back closes the pause window. After some frames the battle runs again and one group is left
    // in the scene.
    pause->onKeyReleased(eng::KeyCode::Back, nullptr);
    frames(30);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(scene_->getGroupCount(), 1u);
}

// VictoryMenu_generateAward counts the windows opened, losses included, and so decides which
// awards a window gives. The four windows here must share one save and come in this order; the
// counter ends at 4.
TEST_F(EndWindows, FixedAwardsOfTheFirstTwoWindowsThenOneRollPerStar) {
    runPlainScene();
    // The very first window, a loss: the items still arrive, nothing is shown or counted.
    auto first = open(false, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(items(), 3);
    EXPECT_TRUE(InventoryGear::shared().isExistEqual("rate", 3));
    EXPECT_TRUE(InventoryGear::shared().isExistEqual("radius", 1));
    EXPECT_EQ(UserData::shared().get("QuestTaskGearFindrate", 0), 0);
    EXPECT_FALSE(first->getChildByPath("menu/info1")->isVisible());
    // The gold is counted up on screen, so the label is read after enough frames for it to reach
    // its final value.
    frames(70);
    EXPECT_EQ(labelText(first->getChildByPath("score/value")), "@ 0");

    auto second = open(true, 120, 2);
    const std::vector<VictoryMenu::Award> expected = {{"power", 3}, {"rate", 3}};
    EXPECT_EQ(second->getShownAwards(), expected);
    EXPECT_TRUE(second->getChildByPath("menu/info2")->isVisible());
    EXPECT_FALSE(second->getChildByPath("menu/info3")->isVisible());
    EXPECT_EQ(UserData::shared().get("QuestTaskGearFindpower3", 0), 1);
    // One, not two: the first window also gave a "rate" item, but that one was not counted for the
    // quest.
    EXPECT_EQ(UserData::shared().get("QuestTaskGearFindrate", 0), 1);
    EXPECT_EQ(xmlLoader::macros::get("gear1"), "gear1");  // the award macros are gone after loading
    frames(70);
    EXPECT_EQ(labelText(second->getChildByPath("score/value")), "@ 120");
    EXPECT_TRUE(second->getChildByName("star2")->isVisible());

    // A third slot with nothing in it opens the page of "empty".
    const size_t groups = plain_->getGroupCount();
    // The button is hidden with two awards, so its callback is called directly. The page opens as
    // a new group, and its node is the last child of the scene.
    second->get_callback_by_description("info3")(nullptr);
    EXPECT_EQ(plain_->getGroupCount(), groups + 1);
    eng::Node* page = plain_->getChildren().back().get();
    EXPECT_EQ(labelText(page->getChildByName("title")), Language::shared().string("levelaward_empty_title"));

    auto third = open(true, 0, 3);
    EXPECT_EQ(third->getShownAwards().size(), 3u);
    auto fourth = open(false, 0, 0);
    EXPECT_TRUE(fourth->getShownAwards().empty());
    EXPECT_EQ(UserData::shared().get("VictoryMenu_generateAward", 0), 4);
}

TEST_F(EndWindows, AFullInventoryStillTakesAnItemEqualToAnIdleOne) {
    runPlainScene();
    // A counter of 1 makes the next window the second one, whose first fixed award is ("power",
    // 3). With one star that is the award tested here.
    UserData::shared().write("VictoryMenu_generateAward", 1);
    fillInventory();
    // One idle ("power", 3) among the upgrades: the awarded one joins its cell.
    std::string data = UserData::shared().get_str("InventoryGear_data");
    // Id 500 lies outside the 1 to 100 used by fillInventory(), so it clashes with none of them.
    UserData::shared().write("InventoryGear_data", "500 power 3 0 none 0 1 0 0}" + data);
    InventoryGear::destroy();
    auto window = open(true, 0, 1);
    EXPECT_TRUE(window->getAwards().empty());
    // 100 items on upgrade, the idle one and the award make 102, and no award is left waiting for
    // room.
    EXPECT_EQ(items(), 102);
}

struct FullCase {
    const char* name;
    // A set of DialogConfirm bits, so Yes and DontAsk can be combined.
    int answer;        // what the dialog is told
    bool leavesAtOnce; // the window is gone after the answer
    int itemsAfter;    // items once the window was left
};

class FullInventory : public EndWindows, public ::testing::WithParamInterface<FullCase> {};

// With no room, both awards wait in the window and closing it raises the question. A plain Yes
// keeps the window open, and a second close then leaves without asking again. The two awards
// arrive if room was bought, 100 + 2 = 102, and are given up on No, leaving 100.
TEST_P(FullInventory, CloseAsksOnceToExpand) {
    const FullCase& c = GetParam();
    runPlainScene();
    UserData::shared().write("VictoryMenu_generateAward", 1);
    fillInventory();
    ScoreCounter::shared().setMoney(kScoreGold, 100000, false);
    auto window = open(true, 0, 2);
    ASSERT_EQ(window->getAwards().size(), 2u);

    window->cb_close(nullptr);
    DialogConfirm* dialog = window->getExpansionDialog();
    ASSERT_NE(dialog, nullptr);
    // Must come before cb_select(), which delivers the answer.
    if (c.answer & DialogConfirm::DontAsk) dialog->cb_dontask(nullptr);
    dialog->cb_select(nullptr, (c.answer & DialogConfirm::Yes) != 0);
    frames(30);
    EXPECT_EQ(window->getParent() == nullptr, c.leavesAtOnce);
    if (!c.leavesAtOnce) {
        window->cb_close(nullptr);
        frames(2);
        EXPECT_EQ(window->getParent(), nullptr);
    }
    const bool bought = (c.answer & DialogConfirm::Yes) != 0;
    EXPECT_EQ(InventoryGear::shared().capacity(), bought ? 100 + GearsBase::shared().expandInventoryValue() : 100);
    EXPECT_EQ(items(), c.itemsAfter);
}

// The last argument names each case after its answer, as in
// Answers/FullInventory.CloseAsksOnceToExpand/Yes.
INSTANTIATE_TEST_SUITE_P(Answers, FullInventory,
                         ::testing::Values(FullCase{"No", DialogConfirm::No, true, 100},
                                           FullCase{"Yes", DialogConfirm::Yes, false, 102},
                                           FullCase{"YesDontAsk", DialogConfirm::Yes | DialogConfirm::DontAsk, true, 102}),
                         [](const auto& answer) { return std::string(answer.param.name); });

// Unlike cb_close(), where a No leaves at once, the Back key only raises the question, and it
// takes a second press to leave. The award is given up, so the count stays at 100.
TEST_F(EndWindows, BackKeyWithAFullInventoryAsksThenLeavesOnTheNextPress) {
    runPlainScene();
    UserData::shared().write("VictoryMenu_generateAward", 1);
    fillInventory();
    auto window = open(true, 0, 1);
    window->onKeyReleased(eng::KeyCode::Back, nullptr);
    ASSERT_NE(window->getExpansionDialog(), nullptr);
    window->getExpansionDialog()->cb_select(nullptr, false);
    frames(30);
    EXPECT_NE(window->getParent(), nullptr);  // no action was pending
    window->onKeyReleased(eng::KeyCode::Back, nullptr);
    frames(2);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(items(), 100);
}

TEST_F(EndWindows, TheLevelEndsInTheVictoryWindowWithTheTowersTable) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    ScreenBot bot;
    VictoryMenu* window = nullptr;
    bool modeSet = false;  // the first tower built aims at the weakest
    // The frame limit ends the loop if the window never opens, and the assertion after it then
    // fails.
    for (int i = 0; i < 12000 && !window; ++i) {
        bot.tick();
        frames(1);
        // Walks a copy of the unit list, so a change to the board's own list cannot upset the
        // loop. The mode is tried again on later frames until a tower accepts it.
        for (auto& unit : std::vector<GameBoard::UnitPtr>(layer->getGameBoard().getUnits()))
            if (!modeSet && unit->getType() == UnitType::tower) modeSet = layer->getGameBoard().setTargetMode(unit, TargetMode::weakest);
        for (auto& child : scene_->getChildren())
            if (auto* w = dynamic_cast<VictoryMenu*>(child.get())) window = w;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->getLocalZOrder(), scene_->getScoresNode()->getLocalZOrder());
    const auto& rows = layer->getGameBoard().getTowerTally().rows();
    ASSERT_FALSE(rows.empty());
    eng::Node* table = window->getChildByName("towers");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getChildren().size(), rows.size());
    int kills = 0;
    float damage = 0;
    for (const auto& row : rows) {
        kills += row.kills;
        damage += row.damage;
    }
    EXPECT_GT(kills, 0);
    // Not an equality: the layer's count may include kills that no tower is credited with.
    EXPECT_LE(kills, layer->getKills());
    EXPECT_GT(damage, 0);
    EXPECT_EQ(labelText(table->getChildren().front()->getChildByName("kills")), std::to_string(rows.front().kills));
    // The row of the tower with a mode wears its badge; the others none.
    ASSERT_TRUE(modeSet);
    EXPECT_EQ(rows.front().mode, TargetMode::weakest);
    EXPECT_TRUE(table->getChildren().front()->getChildByName("mode"));
    // Table children and tally rows are matched by index, so both must keep the same order.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(table->getChildren()[i]->getChildByName("mode")) << i;
}

TEST_F(EndWindows, TheBotPlaysEveryNewBattleEvenOneBuiltWhereTheLastWas) {
    ScreenBot bot;
    // Asks for the current GameLayer on each call, because the battle is replaced on every pass
    // and a kept pointer would dangle.
    auto towers = [] {
        int count = 0;
        for (auto& unit : GameLayer::getInstance()->getGameBoard().getUnits())
            count += unit->getType() == UnitType::tower;
        return count;
    };
    ASSERT_NE(start(0), nullptr);
    for (int battle = 0; battle < 3; ++battle) {
        SCOPED_TRACE(battle);
        // From the second pass on, this fails if the bot still takes itself for finished after the
        // previous battle.
        for (int i = 0; i < 600 && towers() == 0; ++i) {
            bot.tick();
            frames(1);
        }
        EXPECT_GT(towers(), 0);
        // Lost: the bot sees the end of this battle.
        ScoreCounter::shared().setMoney(kScoreLives, 0, false);
        for (int i = 0; i < 120 && !bot.finished(); ++i) {
            bot.tick();
            frames(1);
        }
        EXPECT_TRUE(bot.finished());
        // Left for the map and started again: the new battle is often built
        // in the memory the last one had.
        eng::Director::getInstance().replaceScene(eng::Scene::create());
        // Releases the fixture's own reference to the old scene; while it is held, the old battle
        // stays in memory and the next one cannot be built in its place.
        scene_.reset();
        frames(2);
        ASSERT_NE(start(0), nullptr);
        EXPECT_EQ(towers(), 0);
    }
}
