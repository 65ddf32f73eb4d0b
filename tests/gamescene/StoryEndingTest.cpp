// The story's ending: the campaign's last level asks for one of two endings
// at its start, and winning it shows the chosen one over the level's window.
// The last level comes from the campaign table, not from a fixed number.
#include "BattleScreenTestSupport.h"

#include "engine/MenuItem.h"

namespace {

std::string current() {
    Tutorial* tutorial = TutorialManager::shared().getCurrent();
    return tutorial ? tutorial->getName() : std::string();
}

FinishLevelParams win() {
    FinishLevelParams params;
    params.livesLeft = 10;
    params.livesStart = 20;
    params.stars = 3;
    return params;
}

}  // namespace

TEST_F(BattleScreenTest, TheLastLevelAsksForAnEndingAndItsWinShowsIt) {
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    // The bonus levels (100 and up) are no step of the story.
    std::erase_if(levels, [](uint64_t index) { return LevelParams::shared().isBonus(index); });
    ASSERT_FALSE(levels.empty());
    const int last = int(levels.back());
    ASSERT_EQ(LevelParams::shared().lastLevel(), levels.back());

    struct Case {
        const char* button;
        int end;
    };
    for (Case c : {Case{"end2", 2}, Case{"end1", 1}}) {
        SCOPED_TRACE(c.button);
        freshSave();
        dropTables();
        registerGameTypes();
        GameLayer* layer = start(last);
        ASSERT_NE(layer, nullptr);
        frames(60);  // the start's moments come half a second in
        ASSERT_EQ(current(), "level14_ending");
        Tutorial* choice = TutorialManager::shared().getCurrent();
        EXPECT_TRUE(choice->isRunning());
        auto* button = dynamic_cast<eng::MenuItem*>(choice->getChildByPath(std::string("menu/") + c.button));
        ASSERT_NE(button, nullptr);
        button->activate();
        frames(2);
        EXPECT_EQ(UserData::shared().get("selecthystoryend", 0), c.end);
        EXPECT_EQ(current(), "");
        EXPECT_TRUE(layer->isRunning());

        layer->onFinishGame(win());
        // Marked at the win; shown once the level's window has counted up.
        EXPECT_EQ(current(), "theend" + std::to_string(c.end) + "_won");
        frames(60 * 7);
        ASSERT_EQ(current(), "theend" + std::to_string(c.end));
        Tutorial* ending = TutorialManager::shared().getCurrent();
        EXPECT_TRUE(ending->isRunning());
        EXPECT_TRUE(ending->isClosedByTap());
        ending->touchEnded(nullptr, nullptr);
        EXPECT_EQ(current(), "");
    }
}

TEST_F(BattleScreenTest, OnlyTheLastLevelsWinOrALossLeavesTheStoryOpen) {
    UserData::shared().write("selecthystoryend", 1);
    const int last = int(*LevelParams::shared().lastLevel());
    struct Case {
        int level;
        bool won;
    };
    for (Case c : {Case{last - 1, true}, Case{last, false}}) {
        SCOPED_TRACE(c.level);
        GameLayer* layer = start(c.level);
        ASSERT_NE(layer, nullptr);
        frames(60);
        // The last level's question, if it came, is answered first.
        if (current() == "level14_ending") TutorialManager::shared().getCurrent()->cb_selectEnd(nullptr, 1);
        FinishLevelParams params = win();
        if (!c.won) params.livesLeft = 0;
        layer->onFinishGame(params);
        frames(60 * 7);
        EXPECT_NE(current(), "theend1");
        EXPECT_NE(current(), "theend1_won");
        EXPECT_EQ(UserData::shared().get("tutorialtheend1_won", 0), 0);
    }
}

TEST_F(BattleScreenTest, AnUnansweredChoiceGoesWithTheWinAndTheFirstEndingHolds) {
    GameLayer* layer = start(int(*LevelParams::shared().lastLevel()));
    ASSERT_NE(layer, nullptr);
    frames(60);
    ASSERT_EQ(current(), "level14_ending");
    layer->onFinishGame(win());
    EXPECT_EQ(current(), "theend1_won");
}
