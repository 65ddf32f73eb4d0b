// The bonus levels on the real battle screen, played by the greedy bot: the
// endless level runs until its lives are gone, counts its waves without a
// total, keeps its best and ends in its own window; the challenge offers no
// sell button and no skill box and is won with its towers only.
#include "BattleScreenTestSupport.h"

#include "data/EndlessRecord.h"
#include "engine/Label.h"
#include "gamescene/MenuTower.h"
#include "gamescene/ScoresNode.h"
#include "gamescene/ScreenBot.h"
#include "gamescene/VictoryMenu.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"

namespace {

std::string labelText(eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : std::string("<none>");
}

}  // namespace

class BonusLevels : public GearBattleTest {
protected:
    // Lets the bot play until the end window opens; null when it never does.
    VictoryMenu* playToTheEnd(ScreenBot& bot, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            bot.tick();
            frames(1);
            for (auto& child : scene_->getChildren())
                if (auto* w = dynamic_cast<VictoryMenu*>(child.get())) return w;
        }
        return nullptr;
    }
};

TEST_F(BonusLevels, TheEndlessLevelIsPlayedToALossAndKeepsItsBest) {
    GameLayer* layer = start(100);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->getGameBoard().isEndless());
    ScreenBot bot;
    // A few waves in, the counter shows the wave alone.
    for (int i = 0; i < 60 * 40 && WaveGenerator::shared().getWaveIndex() < 3; ++i) {
        bot.tick();
        frames(1);
    }
    eng::Node* waves = scene_->getScoresNode()->getChildByPath("waves");
    EXPECT_EQ(labelText(waves), std::to_string(WaveGenerator::shared().getWaveIndex()));

    VictoryMenu* window = playToTheEnd(bot, 60 * 60 * 20);
    ASSERT_NE(window, nullptr);
    const FinishLevelParams& result = layer->getGameBoard().getFinishParams();
    EXPECT_EQ(result.livesLeft, 0);
    EXPECT_GE(result.wavesSurvived, 5);
    EXPECT_EQ(int(WaveGenerator::shared().getWaveIndex()), result.wavesSurvived + 1);
    EXPECT_TRUE(result.newBest);
    EXPECT_EQ(EndlessRecord::best(100), result.wavesSurvived);
    EXPECT_NE(bot.linesText().find("waves survived " + std::to_string(result.wavesSurvived) + "\n"), std::string::npos);
    // Its own window: the waves in the title, the new best under the stars.
    EXPECT_NE(labelText(window->getChildByName("title")).find(std::to_string(result.wavesSurvived)), std::string::npos);
    EXPECT_EQ(labelText(window->getChildByName("best")), "New best!");
    EXPECT_TRUE(window->getChildByName("star" + std::to_string(result.stars))->isVisible());
}

TEST_F(BonusLevels, TheChallengeHasNoSellButtonNorSkillBoxAndIsWon) {
    GameLayer* layer = start(101);
    ASSERT_NE(layer, nullptr);
    const ChallengeRules& rules = layer->getGameBoard().getChallenge();
    ASSERT_TRUE(rules.noSell && rules.noItems);
    EXPECT_TRUE(layer->getSkillBoxes().empty());
    EXPECT_EQ(scene_->getGameLayer()->getChildByName("skills"), nullptr);

    ScreenBot bot;
    GameBoard::UnitPtr tower;
    for (int i = 0; i < 60 * 30 && !tower; ++i) {
        bot.tick();
        frames(1);
        for (const auto& unit : layer->getGameBoard().getUnits())
            if (unit->getType() == UnitType::tower) tower = unit;
    }
    ASSERT_TRUE(tower);
    MenuTower* menu = layer->getMenuTower();
    ASSERT_NE(menu, nullptr);
    menu->setUnit(tower.get());
    menu->appearance();
    ASSERT_NE(menu->getSellButton(), nullptr);
    EXPECT_FALSE(menu->getSellButton()->isVisible());
    menu->disappearance();

    VictoryMenu* window = playToTheEnd(bot, 60 * 60 * 10);
    ASSERT_NE(window, nullptr);
    EXPECT_GT(layer->getGameBoard().getFinishParams().livesLeft, 0);
    EXPECT_EQ(layer->getGameBoard().getFinishParams().wavesSurvived, -1);
    for (const auto& row : layer->getGameBoard().getTowerTally().rows())
        EXPECT_TRUE(rules.allowsTower(row.name)) << row.name;
    EXPECT_TRUE(UserData::shared().level_isComplite(101));
}
