/*
 * Plays a replay's operations on BattleSim and compares the outcome with what was recorded.
 * checkReplay first refuses a replay from another game version or other content, then sets up the
 * simulator from the replay, runs it with SimReplayPlayer and gathers the result into a second
 * Replay, so that both runs are written by the same text functions and compared line by line. The
 * player's start must come before act, since the operations reach the simulator through the
 * pointer it stores.
 */
#include "battle/replay/ReplayRun.h"

#include "battle/BattleSpeed.h"

#include <sstream>

#include "battle/replay/ReplayRecorder.h"
#include "battle/replay/ReplayTable.h"
#include "battle/TargetMode.h"
#include "battle/sim/BattleSim.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
#include "data/ScoreCounter.h"
#include "data/Trade.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"

namespace {

// Operations are recorded by frame number, so the run must use the step they were counted in;
// another length would put them at other moments of the battle.
constexpr float kBattleStep = 1.f / 60;

// Makes a replay's operations on the simulator, each right before the step
// it was recorded before.
class SimReplayPlayer : public SimPlayer, public ReplayTable {
public:
    // Keeps a reference, so the replay must outlive the player.
    explicit SimReplayPlayer(const Replay& replay) : replay_(replay) {}

    void start(BattleSim& sim) override {
        sim_ = &sim;
        // The towers' upgrade levels as the player had them.
        std::istringstream in(replay_.towers);
        std::string tower;
        for (int level = 0; in >> tower >> level;) UserData::shared().tower_upgradeLevel(tower, level);
        kxTowersInfo::shared().checkAvailabledTowers();
    }
    // Makes each operation due by now, in file order. With frames 0, 120, 120 and 300, the call at
    // frame 120 makes both middle ones and stops at the last. A failed operation is noted and
    // passed over, so the run goes on and the comparison shows what came of it.
    void act(BattleSim& sim) override {
        while (next_ < replay_.operations.size() && replay_.operations[next_].frame <= sim.frame()) {
            std::string problem;
            if (!applyOperation(*this, replay_.operations[next_], problem)) problems.push_back(problem);
            ++next_;
        }
    }

    bool buildOn(const std::string& place, const std::string& tower) override { return sim_->build(sim_->place(place), tower); }
    bool upgradeOn(const std::string& place) override { return sim_->upgrade(sim_->towerOn(place)); }
    bool sellOn(const std::string& place) override { return sim_->sell(sim_->towerOn(place)); }
    bool digOn(const std::string& place) override { return sim_->dig(sim_->place(place)); }
    bool dropBonus(const std::string& item, float x, float y) override { return sim_->bonus({x, y}, item); }
    // The gold is the recorded amount, not worked out again, and is paid only once the wave has
    // really been called.
    bool callWaveWithBonus(int bonus) override {
        if (!sim_->callWave()) return false;
        if (bonus > 0) Trade::pay(kScoreBattleMoney, bonus, false).run();
        return true;
    }
    bool setBattleSpeed(float rate) override {
        sim_->setRate(BattleSpeed::clockScale(rate));
        return true;
    }
    bool setTargetOn(const std::string& place, const std::string& mode) override {
        // An unknown mode name gives no value, so the operation fails before the board is asked.
        const std::optional<TargetMode> parsed = targetModeFromName(mode);
        return parsed && sim_->board().setTargetMode(sim_->towerOn(place), *parsed);
    }

    std::vector<std::string> problems;

private:
    const Replay& replay_;
    BattleSim* sim_ = nullptr;
    size_t next_ = 0;
};

}  // namespace

// The same words as the end line of Replay::toText, without the newline; the two must change
// together.
std::string replayEndText(const Replay& r) {
    std::string text = std::string("end ") + (r.won ? "won" : "lost") + " stars " + std::to_string(r.stars) + " lives " +
                       std::to_string(r.lives) + " frames " + std::to_string(r.frames);
    if (r.wavesSurvived >= 0) text += " survived " + std::to_string(r.wavesSurvived);
    return text;
}

std::string replayMismatch(const Replay& replay) {
    const std::string game = ReplayRecorder::gameVersion();
    // Compared before the content, so the data files are hashed only when the versions agree.
    if (replay.game != game)
        return "replay made with game " + replay.game + ", this is " + game + ": it would not play the same";
    const std::string content = contentHash(replay.level);
    if (replay.content != content)
        return "replay made with content " + replay.content + ", this is " + content + ": it would not play the same";
    return {};
}

ReplayCheck checkReplay(const Replay& replay, const std::string& fromSave) {
    ReplayCheck check;
    check.why = replayMismatch(replay);
    if (!check.why.empty()) {
        check.playable = false;
        return check;
    }
    SimOptions options;
    options.level = replay.level;
    options.mode = replay.mode;
    options.seed = replay.seed;
    options.challenge = replay.challenge == "none" ? std::string() : replay.challenge;
    options.dt = kBattleStep;
    options.campaignProgress = false;
    options.fromSave = fromSave;
    // Long enough for any recorded run, with room to tell a longer one.
    options.maxTime = float(replay.frames + 600) * kBattleStep * 8;
    // Without a save the towers have no gear, so such a replay is refused before any time goes
    // into a run.
    if (fromSave.empty() && !replay.gear.empty()) {
        check.playable = false;
        check.why = "replay made with gear on the towers: give the player's save (--from-save) to play it the same";
        return check;
    }
    SimReplayPlayer player(replay);
    BattleSim sim(options);
    // Has to be set before run, which plays the battle through.
    sim.board().forceDifficulty(replay.difficulty);
    const SimResult r = sim.run(player);
    // The save's gear is known only from the result, so this check waits until after the run; the
    // played lines are then left empty.
    if (!fromSave.empty() && r.gear != replay.gear) {
        check.playable = false;
        check.why = "replay made with other gear on the towers than this save's: it would not play the same";
        return check;
    }
    // Only the wave lines and the result are filled in, which is what the two text functions below
    // read.
    Replay& p = check.played;
    for (const SimWaveLine& w : r.waves) p.waves.push_back({w.wave, w.lives, w.money, w.kills, w.leaked});
    p.finished = r.finished;
    p.won = r.won;
    p.stars = r.stars;
    p.lives = r.lives;
    p.frames = r.frames;
    p.wavesSurvived = r.wavesSurvived;
    check.problems = player.problems;
    // The end line includes the frame count, so a run with equal waves that ends one frame later
    // still counts as drift.
    check.drift = compareLines(replay.linesText() + replayEndText(replay) + "\n", p.linesText() + replayEndText(p) + "\n");
    check.matches = check.drift.empty();
    return check;
}
