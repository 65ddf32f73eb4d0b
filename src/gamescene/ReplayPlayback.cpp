/*
 * Plays recorded operations into the running battle and judges the result. A scheduled tick
 * attaches to the current battle, makes the operations whose frame has come, and calls finish when
 * the battle is over. applyOperation is given this object as its table, and the methods for
 * building, selling and the rest turn an operation into calls on the layer and its board. Those
 * methods use layer_ without a test, so they may run only after tick has attached to a battle.
 */
#include "gamescene/ReplayPlayback.h"

#include "battle/TargetMode.h"
#include "battle/Unit.h"
#include "data/ScoreCounter.h"
#include "data/Trade.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "framework/Language.h"
#include "framework/ScreenNote.h"
#include "gamescene/GameLayer.h"

// The callback holds a bare pointer to this object, so the destructor has to unschedule it. The
// priority of -1 serves to put tick ahead of the battle's own step.
ReplayPlayback::ReplayPlayback(Replay replay) : replay_(std::move(replay)) {
    eng::Director::getInstance().getScheduler().scheduleUpdate(this, -1, [this](float) { tick(); });
}

// The number of updates per frame belongs to the director, which outlives this object; without the
// reset the next scene would go on at the replay's speed.
ReplayPlayback::~ReplayPlayback() {
    hideSpeedNote();
    eng::Director::getInstance().getScheduler().unscheduleUpdate(this);
    eng::Director::getInstance().setUpdatesPerFrame(1);
}

void ReplayPlayback::setSpeed(float speed) {
    // Rounds down to a speed on offer: 3 gives 2, 7 gives 4, and anything below 2 gives 1.
    speed_ = speed >= 4 ? 4.f : speed >= 2 ? 2.f : 1.f;
    eng::Director::getInstance().setUpdatesPerFrame(int(speed_));
    if (layer_) layer_->showSpeed(speed_ > 1);
    showSpeedNote();
}

void ReplayPlayback::showSpeedNote() {
    if (!layer_ || finished_) return;
    // It stays while the replay plays.
    note_ = Language::shared().string("replay_playing") + " x" + std::to_string(int(speed_));
    ScreenNote::show(note_, 1e6f);
}

void ReplayPlayback::hideSpeedNote() {
    ScreenNote* note = ScreenNote::current();
    // Another note may have taken the place of ours since, so the current one is removed only when
    // its text is the text shown here.
    if (note && !note_.empty() && note->getText() == note_) note->removeFromParent();
    note_.clear();
}

void ReplayPlayback::tick() {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer) return;
    // A restart builds a new battle: the replay starts again on it.
    if (layer != layer_ || layer->objectId() != layerId_) {
        layer_ = layer;
        layerId_ = layer->objectId();
        next_ = 0;
        finished_ = false;
        layer->setReplaying([this](float speed) { setSpeed(speed); });
        // The chosen speed outlasts a restart, so the new battle's button has to be told of it.
        layer->showSpeed(speed_ > 1);
        showSpeedNote();
    }
    if (finished_) return;
    if (layer->isFinished()) {
        finish();
        return;
    }
    const long frame = layer->getBattleFrame();
    // Relies on operations sorted by frame, since the first one still to come ends the loop. Those
    // already due are made in one go: at frame 12, entries for 10, 12 and 12 all run and one for
    // 13 waits.
    while (next_ < replay_.operations.size() && replay_.operations[next_].frame <= frame) {
        std::string problem;
        // A failed operation is noted and passed over, never tried again, so one refusal does not
        // hold up the rest.
        if (!applyOperation(*this, replay_.operations[next_], problem)) {
            problems_.push_back(problem);
            eng::logAt(eng::LogLevel::Warning, "replay: %s", problem.c_str());
        }
        ++next_;
    }
}

void ReplayPlayback::finish() {
    // Set before setSpeed, which would otherwise put up a new speed note through showSpeedNote.
    finished_ = true;
    // The end window is shown at x1.
    setSpeed(1);
    hideSpeedNote();
    const Replay& played = layer_->getReplay();
    // Adds the outcome as a last line, such as "end won stars 3 lives 20 frames 5400", so two runs
    // with the same operations but another ending still count as drift.
    auto text = [](const Replay& r) {
        std::string end = std::string("end ") + (r.won ? "won" : "lost") + " stars " + std::to_string(r.stars) +
                          " lives " + std::to_string(r.lives) + " frames " + std::to_string(r.frames);
        return r.linesText() + end + "\n";
    };
    const std::string drift = compareLines(text(replay_), text(played));
    verdict_ = drift.empty() ? "replay matches the recorded run" : "replay drifts from the recorded run: " + drift;
    eng::logAt(drift.empty() ? eng::LogLevel::Info : eng::LogLevel::Warning, "%s", verdict_.c_str());
}

bool ReplayPlayback::buildOn(const std::string& place, const std::string& tower) {
    for (const auto& p : layer_->getTowerPlaces()) {
        if (p->getDefinition().name != place || !p->getReadyToBuild()) continue;
        // createTower is given no place, so the selection tells the board where to build. It is
        // dropped afterwards whether or not the tower was built.
        layer_->setSelectedTowerPlaces(p.get());
        const bool ok = bool(layer_->getGameBoard().createTower(tower));
        layer_->resetSelectedPlace();
        return ok;
    }
    return false;
}

namespace {

// Finds the tower by the name of its place; null when nothing stands there.
GameBoard::UnitPtr towerOn(GameBoard& board, const std::string& place) {
    for (const auto& u : board.getUnits())
        if (u->getType() == UnitType::tower && u->getTowerPlaceName() == place) return u;
    return nullptr;
}

}  // namespace

bool ReplayPlayback::upgradeOn(const std::string& place) {
    return bool(layer_->getGameBoard().upgradeTower(towerOn(layer_->getGameBoard(), place)));
}

bool ReplayPlayback::sellOn(const std::string& place) {
    GameBoard& board = layer_->getGameBoard();
    GameBoard::UnitPtr tower = towerOn(board, place);
    if (!tower) return false;
    board.removeTower(tower);
    // Looks at the place again after the removal, so a tower the board has kept is reported as a
    // failure.
    return !towerOn(board, place);
}

bool ReplayPlayback::digOn(const std::string& place) {
    for (const auto& p : layer_->getTowerPlaces()) {
        // A place not ready to build on is one still to be dug, so the test is the reverse of the
        // one in buildOn. Money equal to the cost is enough.
        if (p->getDefinition().name != place || p->getReadyToBuild()) continue;
        if (layer_->getGameBoard().getMoneyLevel() < kxTowersInfo::shared().digCost()) return false;
        layer_->getGameBoard().activateTowerPlace(p.get());
        return true;
    }
    return false;
}

bool ReplayPlayback::dropBonus(const std::string& item, float x, float y) {
    return layer_->getGameBoard().createBonusItem({x, y}, item);
}

bool ReplayPlayback::callWaveWithBonus(int bonus) {
    // The wave comes first, and the recorded bonus is paid only once it has been called, so a
    // refused call leaves the money alone.
    if (!layer_->callWaveWithoutBonus()) return false;
    if (bonus > 0) Trade::pay(kScoreBattleMoney, bonus, false).run();
    return true;
}

bool ReplayPlayback::setTargetOn(const std::string& place, const std::string& mode) {
    const std::optional<TargetMode> parsed = targetModeFromName(mode);
    GameBoard& board = layer_->getGameBoard();
    // An unknown mode name leaves parsed empty, and the test in front keeps it from being read.
    return parsed && board.setTargetMode(towerOn(board, place), *parsed);
}

bool ReplayPlayback::setBattleSpeed(float rate) {
    layer_->setBattleRate(rate);
    return true;
}
