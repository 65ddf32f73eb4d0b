// The score bar: gold, fuel and the time counter following the score
// counter live, the gold counting up to each new value.
#include "GearTestSupport.h"

#include "engine/Label.h"
#include "engine/Scene.h"
#include "dialogs/ScoreLayer.h"

namespace {

class ScoreBar : public GearWorld {
protected:
    static std::string shown(ScoreLayer& bar, const char* name) {
        auto* label = dynamic_cast<eng::Label*>(bar.getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }
};

TEST_F(ScoreBar, TheTimeCounterReadsInMinutesAndSeconds) {
    // A part that is zero is left out, but the space after the minutes stays. Minutes are not
    // turned into hours, and a negative time carries its sign in both parts.
    const std::pair<int, const char*> cases[] = {{0, ""}, {60, "1m "}, {75, "1m 15s"}, {5, "5s"}, {3600, "60m "}, {-75, "-1m -15s"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ScoreLayer::timeText(seconds), text) << seconds;
}

TEST_F(ScoreBar, LabelsFollowTheCounterAndTheGoldCountsUp) {
    ScoreCounter& counter = ScoreCounter::shared();
    counter.setMoney(kScoreGold, 100, false);
    counter.setMoney(kScoreFuel, 7, false);
    auto bar = ScoreLayer::create("ini/scores_plain.xml");
    ASSERT_TRUE(bar);
    auto scene = eng::Scene::create();
    scene->addChild(bar);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    EXPECT_EQ(shown(*bar, "valuegold"), "@100");
    EXPECT_EQ(shown(*bar, "valuefuel"), "7");
    EXPECT_EQ(shown(*bar, "valuetime"), "");

    counter.addMoney(kScoreGold, 100, false);
    counter.addMoney(kScoreFuel, -2, false);
    counter.setMoney(kScoreTime, 75, false);
    EXPECT_EQ(shown(*bar, "valuefuel"), "5");
    EXPECT_EQ(shown(*bar, "valuetime"), "1m 15s");
    frames(15);  // a quarter of a second: half-way
    // The first character is the "@" before the number.
    const int halfway = std::stoi(shown(*bar, "valuegold").substr(1));
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 200);
    // 45 frames in all are 0.75 s, past the end of the count.
    frames(30);
    EXPECT_EQ(shown(*bar, "valuegold"), "@200");

    // A bar that is gone hears nothing more.
    const long long id = (long long)bar->objectId();
    // The scene, the director and the test each hold on to the bar, so all three let go before the
    // observer is checked.
    scene.reset();
    eng::Director::getInstance().reset();
    bar.reset();
    EXPECT_FALSE(counter.observer(kScoreGold).contains(id));
    counter.addMoney(kScoreGold, 1, false);
}

TEST_F(ScoreBar, AMissingLayoutGivesAnEmptyBar) {
    auto bar = ScoreLayer::create("ini/no-such-bar.xml");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->getChildren().empty());
    ScoreCounter::shared().addMoney(kScoreGold, 5, false);
}

}  // namespace
