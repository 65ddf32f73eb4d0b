// A battle on the real battle screen records its replay through the board
// operations the menus call (here the greedy bot's); the replay then plays
// the same per-wave lines and end in the simulator, for every campaign
// level, and on the battle screen itself, at x4 as at x1.
#include "BattleScreenTestSupport.h"

#include <sstream>

#include "battle/TargetMode.h"
#include "battle/replay/ReplayRun.h"
#include "battle/replay/ReplayStore.h"
#include "gamescene/ReplayPlayback.h"
#include "gamescene/ScreenBot.h"

namespace {

constexpr float kStep = 1.f / 60;
constexpr int kMaxFrames = 60 * 1200;

}  // namespace

class ReplayScreenTest : public BattleScreenTest {
protected:
    // The greedy bot plays the level on the screen; its replay, as kept.
    // With `fastFrom`, the speed goes to `fastRate` (x2) on that battle frame.
    // With `targetFrom`, the first tower standing then aims at the strongest.
    Replay record(int level, unsigned seed, long fastFrom = -1, const std::string& challenge = std::string(),
                  long targetFrom = -1, float fastRate = 2.f) {
        ScreenBot bot;
        eng::Director::getInstance().getScheduler().scheduleUpdate(&bot, -1, [&bot](float) { bot.tick(); });
        GameLayer* layer = start(level, seed, challenge);
        EXPECT_NE(layer, nullptr);
        if (!layer) return {};
        for (int i = 0; i < kMaxFrames && !bot.finished(); ++i) {
            if (layer->getBattleFrame() == fastFrom) layer->setGameTimeRate(fastRate);
            if (layer->getBattleFrame() == targetFrom) {
                GameBoard& board = layer->getGameBoard();
                for (const auto& unit : board.getUnits())
                    if (unit->getType() == UnitType::tower) {
                        EXPECT_TRUE(board.setTargetMode(unit, TargetMode::strongest));
                        break;
                    }
            }
            frames(1, kStep);
        }
        EXPECT_TRUE(bot.finished()) << "level " << level;
        eng::Director::getInstance().getScheduler().unscheduleUpdate(&bot);
        Replay replay = layer->getReplay();
        EXPECT_TRUE(replay.finished) << "level " << level;
        EXPECT_EQ(replay.linesText(), bot.linesText()) << "level " << level;
        EXPECT_FALSE(layer->getReplayPath().empty());
        return replay;
    }
    // Plays a replay on the screen at a speed; the playback's verdict.
    std::string playOnScreen(const Replay& replay, float speed) {
        scene_ = GameScene::createReplay(replay);
        if (!scene_) return "no scene";
        eng::Director::getInstance().runWithScene(scene_);
        ReplayPlayback* playback = scene_->getReplayPlayback();
        frames(1, kStep);
        playback->setSpeed(speed);
        for (int i = 0; i < kMaxFrames && !playback->finished(); ++i) frames(1, kStep);
        return playback->finished() ? playback->verdict() : "not finished";
    }
};

TEST_F(ReplayScreenTest, EveryCampaignLevelsReplayPlaysTheRecordedRunInTheSimulator) {
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    int checked = 0;
    for (uint64_t level : levels) {
        if (LevelParams::shared().isBonus(level)) continue;
        const Replay replay = record(int(level), 7);
        ASSERT_FALSE(replay.operations.empty()) << "level " << level;
        // The simulator runs alone, as the tool runs it; the save goes on
        // from level to level, so the later levels play at the difficulty
        // the campaign record gives them.
        eng::Director::getInstance().reset();
        scene_.reset();
        const ReplayCheck check = checkReplay(replay);
        dropTables();
        registerGameTypes();
        EXPECT_TRUE(check.playable) << check.why;
        EXPECT_TRUE(check.matches) << "level " << level << ": " << check.drift;
        EXPECT_TRUE(check.problems.empty()) << "level " << level << ": " << check.problems.front();
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(ReplayScreenTest, AReplayPlaysTheRecordedRunOnTheBattleScreenAtEverySpeed) {
    // Part of the battle at double speed, whose steps are twice as long.
    const Replay replay = record(1, 3, 900);
    ASSERT_TRUE(replay.won);
    ASSERT_NE(replay.toText().find("op 900 speed 2\n"), std::string::npos);
    eng::Director::getInstance().reset();
    scene_.reset();
    const ReplayCheck check = checkReplay(replay);
    EXPECT_TRUE(check.matches) << check.drift;
    dropTables();
    registerGameTypes();
    const int gold = ScoreCounter::shared().getMoney(kScoreGold);
    ASSERT_GT(gold, 0);
    // The save but the language, which the replay's note stores on first use.
    const auto progress = [] {
        std::ostringstream text;
        UserData::shared().document().save(text);
        std::string all = text.str();
        const size_t at = all.find("<userlanguage ");
        if (at != std::string::npos) {
            const size_t line = all.rfind('\n', at);
            all.erase(line, all.find('\n', at) - line);
        }
        return all;
    };
    const std::string before = progress();
    for (float speed : {1.f, 4.f}) {
        eng::Director::getInstance().reset();
        scene_.reset();
        EXPECT_EQ(playOnScreen(replay, speed), "replay matches the recorded run") << "x" << speed;
        // A replay watched is not recorded again.
        EXPECT_EQ(GameLayer::getInstance()->getReplayPath(), "");
    }
    EXPECT_EQ(ReplayStore::runs().size(), 1u);
    // A replay watched wins no gold, and counts no achievement or progress.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScoreGold), gold);
    EXPECT_EQ(progress(), before);
}

TEST_F(ReplayScreenTest, TripleSpeedPlaysStepForStepAsNormalSpeed) {
    const std::string normal = record(1, 3).linesText();
    eng::Director::getInstance().reset();
    scene_.reset();
    const Replay replay = record(1, 3, 900, std::string(), -1, 3.f);
    ASSERT_NE(replay.toText().find("op 900 speed 3\n"), std::string::npos);
    EXPECT_EQ(replay.linesText(), normal);
    eng::Director::getInstance().reset();
    scene_.reset();
    const ReplayCheck check = checkReplay(replay);
    EXPECT_TRUE(check.matches) << check.drift;
}

TEST_F(ReplayScreenTest, ChangedContentOrAnotherPlayIsToldApart) {
    Replay replay = record(0, 5);
    eng::Director::getInstance().reset();
    scene_.reset();
    replay.content = "0123456789abcdef";
    const ReplayCheck stale = checkReplay(replay);
    EXPECT_FALSE(stale.playable);
    EXPECT_NE(stale.why.find("replay made with content 0123456789abcdef, this is "), std::string::npos) << stale.why;
    EXPECT_NE(stale.why.find("it would not play the same"), std::string::npos);

    replay.content = contentHash(0);
    // One wave called later than recorded: the run drifts, and says where.
    for (ReplayOperation& op : replay.operations)
        if (op.name == "wave" && op.frame > 100) {
            op.frame += 300;
            break;
        }
    const ReplayCheck drifted = checkReplay(replay);
    EXPECT_TRUE(drifted.playable);
    EXPECT_FALSE(drifted.matches);
    EXPECT_NE(drifted.drift.find("recorded 'wave"), std::string::npos) << drifted.drift;
}

TEST_F(ReplayScreenTest, AChallengeWithATargetingModePlaysTheSameAgain) {
    const Replay replay = record(2, 4, -1, "fastwaves", 1500);
    EXPECT_EQ(replay.challenge, "fastwaves");
    ASSERT_NE(replay.toText().find(" target "), std::string::npos) << replay.toText();
    eng::Director::getInstance().reset();
    scene_.reset();
    const ReplayCheck check = checkReplay(replay);
    dropTables();
    registerGameTypes();
    EXPECT_TRUE(check.matches) << check.drift;
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    eng::Director::getInstance().reset();
    scene_.reset();
    EXPECT_EQ(playOnScreen(replay, 4.f), "replay matches the recorded run");
}
