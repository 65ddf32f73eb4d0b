/*
 * Runs a GameBoard against a headless screen, swapping the global state the battle uses for the
 * length of one test. SetUp joins screen, board and wave generator; the test then loads a level or
 * places units, calls start() if units are to move without a wave, and advances time with step()
 * or play(). Results are read from the board, the shared counters, screen.calls, the two logs and
 * the record event. The build must define PALISADE_FIXTURES as the fixture directory.
 */
#pragma once
// Shared set-up of the game board tests: the board fixtures as data root, a
// fresh save, no table or counter built yet, a headless screen that notes
// every call, and an event <boardrecord name="X"/> that notes X when run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "battle/BattleLog.h"
#include "battle/Collection.h"
#include "battle/GameBoard.h"
#include "battle/HeadlessBattleScreen.h"
#include "data/ScoreCounter.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/EventBase.h"
#include "framework/Factory.h"
#include "framework/xmlLoader.h"

class BoardRecordEvent : public EventBase {
public:
    static eng::IntrusivePtr<BoardRecordEvent> create() { return eng::IntrusivePtr<BoardRecordEvent>(new BoardRecordEvent()); }
    void execute(NodeExt*) override { log().push_back(name_); }
    void setParam(const std::string& name, const std::string& value) override {
        if (name == "name") name_ = value;
        else EventBase::setParam(name, value);
    }
    std::string getParam(const std::string&) override { return name_; }
    // One log for all instances, since the events are built from unit files and a test holds no
    // pointer to them. It outlives a test, so SetUp empties it.
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }

private:
    std::string name_;
};

class BoardTest : public ::testing::Test {
protected:
    // The old paths are saved before they are replaced, and dropAll() runs after that, so the
    // tables are rebuilt from the fixtures on first use.
    void SetUp() override {
        eng::Director::getInstance().reset();
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        oldOverlay_ = files.getOverlayRoot();
        files.setDataRoot(std::string(PALISADE_FIXTURES) + "/battle/board");
        files.setSearchPaths({""});
        // The battle's own lines ("battle: ...") are kept apart, without
        // their category.
        const std::string battlePrefix = std::string(kBattleLogCategory) + ": ";
        eng::setLogLevel(kBattleLogCategory, eng::LogLevel::Debug);
        // The sink writes into this fixture and must be taken out before it is destroyed, so the
        // previous one is kept for TearDown. The prefix is captured by value because it is a
        // local.
        oldSink_ = eng::setLogSink([this, battlePrefix](std::string_view line) {
            if (line.starts_with(battlePrefix)) battleLog.emplace_back(line.substr(battlePrefix.size()));
            else engineLog.emplace_back(line);
        });
        xmlLoader::macros::clear();
        dropAll();
        Factory::shared().book<BoardRecordEvent>("boardrecord");
        BoardRecordEvent::log().clear();
        // A fixed seed makes std::rand() give the same sequence in each test.
        std::srand(3);
        screen.setRecording(true);
        board.setScreen(&screen);
        UnitBoard::setCurrent(&board);
        // This has to follow dropAll(), which destroys the generator and its link to the board.
        WaveGenerator::shared().setBoard(&board);
    }
    // The board is cleared while the shared objects its units may use still exist. Then the
    // current board and the generator go, as both point to a member about to be destroyed.
    void TearDown() override {
        board.clear();
        UnitBoard::setCurrent(nullptr);
        dropAll();
        eng::Director::getInstance().reset();
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
        files.setOverlayRoot(oldOverlay_);
        eng::setLogSink(oldSink_);
        eng::resetLogLevels();
        xmlLoader::macros::clear();
    }
    static void dropAll() {
        WaveGenerator::destroy();
        Collection::destroy();
        Achievements::destroy();
        LevelParams::destroy();
        kxTowersInfo::destroy();
        kxUnitInfo::destroy();
        DataBase::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
    }

    static int money() { return ScoreCounter::shared().getMoney(kScoreBattleMoney); }
    static int lives() { return ScoreCounter::shared().getMoney(kScoreLives); }
    static void setMoney(int v) { ScoreCounter::shared().setMoney(kScoreBattleMoney, v, false); }
    static void setLives(int v) { ScoreCounter::shared().setMoney(kScoreLives, v, false); }

    // Loads the level file tests/fixtures/battle/NAME over the board fixtures,
    // as level 90.
    void loadFixtureLevel(const std::string& name, GameMode mode = kGameModeNormal) {
        std::ifstream in(std::string(PALISADE_FIXTURES) + "/battle/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        // The file must exist before the level is loaded, because loadLevel finds it through the
        // overlay.
        scratch.put("overlay/ini/maps/map90.xml", std::string(std::istreambuf_iterator<char>(in), {}));
        eng::FileUtils::getInstance().setOverlayRoot(scratch.dir() + "overlay");
        board.loadLevel(90, mode);
    }

    // Lets the board step its units, as after the first wave has started.
    void start() { board.onStartWave(WaveInfo()); }
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The screen moves first in each frame, so the board sees it already advanced by the
            // same dt.
            screen.update(dt);
            board.update(dt);
        }
    }
    // Calls every announced wave at once.
    void play(float dt, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Resuming is limited to a wave that is announced and not yet running; the check is
            // repeated before each frame to catch the next one.
            if (WaveGenerator::shared().isAnnounced() && !WaveGenerator::shared().isRunning()) WaveGenerator::shared().resume();
            step(dt);
        }
    }

    // A creep on an explicit route, put straight on the board.
    eng::IntrusivePtr<Unit> creep(const std::string& name, Route route, unsigned cost = 10) {
        const eng::Vec2 at = route.empty() ? eng::Vec2() : route.front().position;
        board.createCreep(name, route, at, cost, 1.0f, eng::Color3B::white());
        return board.getUnits().back();
    }
    // A two-point route along y from x0 to x1.
    static Route line(float x0, float x1, float y) {
        Route r;
        r.emplace_back(eng::Vec2(x0, y));
        r.emplace_back(eng::Vec2(x1, y));
        return r;
    }

    // Compares addresses only, so the caller should hold its own pointer: a freed unit's address
    // could be reused.
    bool registered(const Unit* u) const {
        const auto& units = board.getUnits();
        return std::any_of(units.begin(), units.end(), [u](const auto& p) { return p.get() == u; });
    }
    bool dying(const Unit* u) const {
        for (const auto& p : board.getDyingUnits())
            if (p.get() == u) return true;
        return false;
    }
    bool called(const std::string& line) const {
        return std::find(screen.calls.begin(), screen.calls.end(), line) != screen.calls.end();
    }
    static int recorded(const std::string& name) {
        const auto& log = BoardRecordEvent::log();
        return int(std::count(log.begin(), log.end(), name));
    }

    ScratchDir scratch;
    HeadlessBattleScreen screen;
    // Declared after the screen it points to, so it is destroyed first.
    GameBoard board;
    std::vector<std::string> engineLog;
    std::vector<std::string> battleLog;

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
    std::string oldOverlay_;
    eng::LogSink oldSink_;
};
