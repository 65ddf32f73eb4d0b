#pragma once
// ReplayPlayback: plays a replay on the real battle screen. The replay's
// battle scene owns it (GameScene::createReplay); once a frame, before the
// battle's step, it makes the operations recorded before that step through
// the same board calls the menus make, so the battle plays as recorded.
// It is watched at x1, x2 or x4 (the speed buttons, keys 1, 2 and 4): the
// battle then takes one, two or four of its own steps a frame, never longer
// ones; a note says so ("Replay x4"). At the level's end it compares the lines with the recorded ones.
//
//   auto scene = GameScene::createReplay(replay);   // then run the scene
//   scene->getReplayPlayback()->verdict()            // "matches" or where it drifts
#include <cstdint>
#include <string>
#include <vector>

#include "battle/replay/Replay.h"
#include "battle/replay/ReplayTable.h"

class GameLayer;

class ReplayPlayback : public ReplayTable {
public:
    explicit ReplayPlayback(Replay replay);
    ~ReplayPlayback() override;
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    void tick();
    // x1, x2 or x4.
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }

    const Replay& replay() const { return replay_; }
    bool finished() const { return finished_; }
    // After the end: "replay matches the recorded run" or where it drifted.
    const std::string& verdict() const { return verdict_; }
    const std::vector<std::string>& problems() const { return problems_; }

    bool buildOn(const std::string& place, const std::string& tower) override;
    bool upgradeOn(const std::string& place) override;
    bool sellOn(const std::string& place) override;
    bool digOn(const std::string& place) override;
    bool dropBonus(const std::string& item, float x, float y) override;
    bool callWaveWithBonus(int bonus) override;
    bool setBattleSpeed(float rate) override;
    bool setTargetOn(const std::string& place, const std::string& mode) override;

private:
    void finish();
    // "Replay x4" at the bottom of the screen while the replay plays.
    void showSpeedNote();
    void hideSpeedNote();

    Replay replay_;
    GameLayer* layer_ = nullptr;
    uint64_t layerId_ = 0;
    size_t next_ = 0;
    float speed_ = 1;
    bool finished_ = false;
    std::string verdict_;
    std::string note_;
    std::vector<std::string> problems_;
};
