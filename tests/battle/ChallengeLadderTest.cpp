// The challenges a won level offers, on the board: each rule refuses its
// operation in the model (whatever the screen shows), one life and fast
// waves change the battle itself, a won challenge grants its badge once and
// a lost one grants nothing.
#include "BoardTestSupport.h"

#include "data/ChallengeBadges.h"

namespace {

class ChallengeLadder : public BoardTest {
protected:
    void loadChallenge(const std::string& id, GameMode mode = kGameModeNormal) {
        loadFixtureLevel("challenge-ladder.xml", mode);
        if (!id.empty() || mode != kGameModeNormal) {
            board.clear();
            board.loadLevel(90, mode, id);
        }
    }
    // Plays until the level ends, the waves called at once.
    void playOut() {
        play(0.1f, 3000);
        ASSERT_TRUE(board.getIsGameFinished());
    }
    bool logged(const std::string& text) const {
        return std::any_of(battleLog.begin(), battleLog.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    }
};

}  // namespace

TEST_F(ChallengeLadder, EachRuleRefusesItsOperationInTheModel) {
    struct Case {
        const char* id;
        bool builds, sells, dropsItems;
        int lives;
        float pace;
    };
    const Case cases[] = {
        {"", true, true, true, 10, 1.0f},          {"nosell", true, false, true, 10, 1.0f},
        {"noitems", true, true, false, 10, 1.0f},  {"twofamilies", false, true, true, 10, 1.0f},
        {"onelife", true, true, true, 1, 1.0f},    {"fastwaves", true, true, true, 10, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        board.clear();
        battleLog.clear();
        loadChallenge(c.id);
        EXPECT_EQ(board.challenge(), c.id);
        start();
        EXPECT_EQ(lives(), c.lives);
        EXPECT_FLOAT_EQ(WaveGenerator::shared().getPace(), c.pace);
        // The build menu leaves a forbidden family out; the board refuses it
        // all the same when asked.
        const bool hidden = std::find(screen.excluded.begin(), screen.excluded.end(), "gun") != screen.excluded.end();
        EXPECT_EQ(hidden, !c.builds);
        setMoney(1000);
        screen.selectPlace(screen.findPlace("p1"));
        auto built = board.createTower("gun");
        EXPECT_EQ(bool(built), c.builds);
        EXPECT_EQ(money() < 1000, c.builds);

        auto tower = board.buildTower("gun", 1);
        ASSERT_TRUE(tower);
        tower->setUnitFamilyName("gun");
        board.addUnit(tower);
        board.removeTower(tower);
        EXPECT_EQ(registered(tower.get()), !c.sells);
        EXPECT_EQ(logged("not sold"), !c.sells);

        EXPECT_EQ(board.createBonusItem({300, 400}, "bonusitem_bomb"), c.dropsItems);
        EXPECT_EQ(logged("bonus items are not used"), !c.dropsItems);
        screen.excluded.clear();
    }
}

TEST_F(ChallengeLadder, FastWavesSendTheCreepsTwiceAsFast) {
    // Three creeps two seconds apart: 2.5 s into the wave two are out in
    // normal play, all three when the waves come twice as fast.
    for (const auto& [id, expected] : {std::pair<std::string, int>{"", 2}, {"fastwaves", 3}}) {
        SCOPED_TRACE(id);
        board.clear();
        loadChallenge(id);
        play(0.1f, 1);
        play(0.1f, 25);
        EXPECT_EQ(board.countCreeps(), expected);
    }
}

TEST_F(ChallengeLadder, AnUnknownChallengeIsLoggedAndPlayedWithout) {
    loadChallenge("nosuchrule");
    EXPECT_EQ(board.challenge(), "");
    EXPECT_FALSE(board.getChallenge().any());
    EXPECT_TRUE(std::any_of(engineLog.begin(), engineLog.end(),
                            [](const std::string& l) { return l.find("offers no challenge \"nosuchrule\"") != l.npos; }));
    // A challenge is played with the normal mode's parameters, whatever
    // mode was asked.
    board.clear();
    loadChallenge("nosell", kGameModeHard);
    EXPECT_EQ(board.getGameMode(), kGameModeNormal);
    EXPECT_EQ(lives(), 10);
}

TEST_F(ChallengeLadder, AWonChallengeGrantsItsBadgeOnceAndALostOneNothing) {
    UserData& user = UserData::shared();
    // No challenge: a win stores no badge.
    loadChallenge("");
    playOut();
    EXPECT_EQ(board.getFinishParams().challengeWon, "");
    for (const char* id : {"nosell", "onelife", "twofamilies"}) EXPECT_FALSE(ChallengeBadges::has(90, id)) << id;

    // Three creeps leak: ten lives survive them, one life does not.
    for (const bool newBadge : {true, false}) {
        board.clear();
        loadChallenge("nosell");
        playOut();
        EXPECT_EQ(user.get_str("lastgameresult"), "2");
        EXPECT_EQ(board.getFinishParams().challengeWon, "nosell");
        EXPECT_EQ(board.getFinishParams().newBadge, newBadge);
        EXPECT_EQ(user.get_str(ChallengeBadges::key(90, "nosell")), "1");
    }
    board.clear();
    loadChallenge("onelife");
    playOut();
    EXPECT_EQ(user.get_str("lastgameresult"), "1");
    EXPECT_EQ(board.getFinishParams().challengeWon, "");
    EXPECT_FALSE(ChallengeBadges::has(90, "onelife"));
    EXPECT_EQ(user.get_str(ChallengeBadges::key(90, "onelife")), "");
}
