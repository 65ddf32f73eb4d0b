// The heads-up display: the scores node counts money to what is there
// (never below 0), lives and waves follow their observers; a decoration
// pays after its last tap; a wave icon hides for the cooldown.
#include "BattleScreenTestSupport.h"

#include "gamescene/Decoration.h"
#include "gamescene/ScoresNode.h"
#include "gamescene/WaveIcon.h"

TEST_F(BattleScreenTest, TheScoresNodeCountsToTheMoneyAndShowsLivesAndWaves) {
    ASSERT_NE(start(1), nullptr);
    ScoresNode* scores = scene_->getScoresNode();
    ASSERT_NE(scores, nullptr);
    frames(30);
    EXPECT_EQ(scores->getHealthLabel()->getString(), std::to_string(ScoreCounter::shared().getMoney(kScoreLives)));
    EXPECT_EQ(scores->getWaveLabel()->getString(), "0/" + std::to_string(WaveGenerator::shared().getWavesCount()));
    setMoney(100);
    frames(30);
    EXPECT_EQ(scores->getGoldLabel()->getString(), "100");
    // A debt counts down to 0; a second change within the count ends at the latest amount.
    setMoney(-20);
    frames(30);
    EXPECT_EQ(scores->getGoldLabel()->getString(), "0");
    setMoney(50);
    frames(3);
    setMoney(70);
    frames(30);
    EXPECT_EQ(scores->getGoldLabel()->getString(), "70");
    ScoreCounter::shared().setMoney(kScoreLives, 7, false);
    EXPECT_EQ(scores->getHealthLabel()->getString(), "7");
}

TEST_F(BattleScreenTest, AStumpPaysAfterItsLastTapAndIgnoresTapsBeside) {
    GameLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    std::vector<Decoration*> stumps = layer->getDecorations("stump");
    ASSERT_EQ(stumps.size(), 1u);
    eng::IntrusivePtr<Decoration> stump(stumps[0]);
    ASSERT_EQ(stump->getTouches(), 3);
    const int pay = stump->getScores();
    ASSERT_GT(pay, 0);
    setMoney(10);
    const eng::Vec2 on = stump->getPosition() + eng::Vec2(0, 30);
    stump->onTap(stump->getPosition() + eng::Vec2(400, 0), {});
    EXPECT_EQ(stump->getTouches(), 3);
    stump->onTap(on, {});
    stump->onTap(on, {});
    EXPECT_EQ(money(), 10);
    EXPECT_NE(stump->getParent(), nullptr);
    stump->onTap(on, {});
    EXPECT_EQ(money(), 10 + pay);
    EXPECT_EQ(stump->getParent(), nullptr);
    EXPECT_TRUE(layer->getDecorations("stump").empty());
    EXPECT_EQ(layer->getDecorations("haystack").size(), 1u);  // the other decorations stay
}

TEST_F(BattleScreenTest, AWaveIconHidesForTheCooldownAndShowsWhenTheWaveIsCleared) {
    GameLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    // Looked at 25 seconds in, or just before a shorter countdown ends.
    struct Case { float duration, cooldown; bool shown; };
    for (Case c : {Case{30, 20, true}, Case{10, 20, false}}) {
        int calls = 0;
        auto icon = WaveIcon::create({-500, 600}, c.duration, c.cooldown, [&](WaveIcon*, float, float) { ++calls; },
                                     UnitLayer::earth);
        ASSERT_NE(icon, nullptr);
        const int steps = c.duration > 25 ? 250 : int(c.duration * 10) - 1;
        for (int i = 0; i < steps; ++i) icon->update(0.1f);
        EXPECT_EQ(icon->isVisible(), c.shown) << c.duration;
        for (int i = steps; i < 250; ++i) icon->update(0.1f);
        // Far to the left: at the left edge, the arrow turned left.
        EXPECT_FLOAT_EQ(icon->getPositionX(), 150);
        EXPECT_NEAR(std::fabs(icon->getArrow()->getRotation()), 180, 1);
        EXPECT_EQ(calls, c.duration <= 25 ? 1 : 0);
    }
    auto icon = WaveIcon::create({600, 600}, 30, 20, [](WaveIcon*, float, float) {}, UnitLayer::earth);
    icon->update(0.1f);
    EXPECT_FALSE(icon->isVisible());
    icon->setActive(true);
    icon->update(0.1f);
    icon->update(0.1f);
    EXPECT_TRUE(icon->isVisible());
}
