/*
 * Builds a Replay while a battle is played. begin replaces the whole state, note adds operations,
 * afterStep keeps the newest counters and writes a wave's line once the wave number moves on, and
 * end writes the last line and marks the replay finished. Calls before begin or after end change
 * nothing, because recording() is false then.
 */
#include "battle/replay/ReplayRecorder.h"

#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"

#ifndef PALISADE_GAME_VERSION
#define PALISADE_GAME_VERSION "dev"
#endif

std::string ReplayRecorder::gameVersion() { return PALISADE_GAME_VERSION; }

std::string ReplayRecorder::towerLevels() {
    std::vector<std::string> towers;
    kxTowersInfo::shared().fetch(towers);
    std::string text;
    for (const std::string& tower : towers)
        text += (text.empty() ? "" : " ") + tower + " " + std::to_string(UserData::shared().tower_upgradeLevel(tower));
    return text;
}

// One text per item, in the order the towers and their items are fetched. checkReplay compares the
// lists whole, so the order counts.
std::vector<std::string> ReplayRecorder::towerGear() {
    std::vector<std::string> towers, gear;
    kxTowersInfo::shared().fetch(towers);
    for (const std::string& tower : towers) {
        InventoryGear::List items;
        TowerEquipment::shared().getEquipment(tower, items);
        for (const auto& item : items) gear.push_back(tower + " " + item->getName() + " " + std::to_string(item->getLevel()));
    }
    return gear;
}

void ReplayRecorder::begin(int level, GameMode mode, uint32_t seed, const std::string& challenge, float difficulty) {
    *this = ReplayRecorder();
    started_ = true;
    replay_.game = gameVersion();
    replay_.content = contentHash(level);
    replay_.level = level;
    replay_.mode = mode;
    replay_.seed = seed;
    // checkReplay turns "none" back into an empty challenge.
    replay_.challenge = challenge.empty() ? "none" : challenge;
    replay_.difficulty = difficulty;
    replay_.towers = towerLevels();
    replay_.gear = towerGear();
}

// Frames must not go down from call to call, or parseReplay refuses the written file.
void ReplayRecorder::note(long frame, const std::string& name, std::vector<std::string> args) {
    if (!recording()) return;
    replay_.operations.push_back({frame, name, std::move(args)});
}

void ReplayRecorder::afterStep(long frames, int wave, int lives, int money, int kills, int leaked) {
    if (!recording()) return;
    replay_.frames = frames;
    lives_ = lives;
    money_ = money;
    kills_ = kills;
    leaked_ = leaked;
    // The step that starts a wave closes the last, as the simulator does.
    if (wave != wave_) {
        closeWave();
        wave_ = wave;
    }
}

// Kills and leaks arrive as running totals, so the line takes the difference: totals of 12 and
// then 30 kills give wave 2 a count of 18. Wave 0 means that none has started and gets no line.
void ReplayRecorder::closeWave() {
    if (wave_ == 0) return;
    replay_.waves.push_back({wave_, lives_, money_, kills_ - killsBefore_, leaked_ - leakedBefore_});
    killsBefore_ = kills_;
    leakedBefore_ = leaked_;
}

void ReplayRecorder::end(bool won, int stars, int wavesSurvived) {
    if (!recording()) return;
    // Must come before finished is set; the last wave has no following one to close it.
    closeWave();
    replay_.won = won;
    replay_.stars = stars;
    replay_.lives = lives_;
    replay_.wavesSurvived = wavesSurvived;
    replay_.finished = true;
}
