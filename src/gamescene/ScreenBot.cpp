/*
 * Puts a greedy bot in charge of the running battle and keeps a line of results for each wave.
 * tick attaches to the battle, closes the line of a wave that has ended, and then lets the bot
 * act; the bot works through the table methods further down, which pass its wishes to the layer
 * and its board. Except for time, those methods need the layer_ that tick has set.
 */
#include "gamescene/ScreenBot.h"

#include <cstdio>
#include <string>

#include "data/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/kxTowersInfo.h"
#include "gamescene/GameLayer.h"

void ScreenBot::tick() {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer) return;
    // A new battle may be built where the last one was freed: battles are
    // told apart by their ids, never by their addresses.
    if (layer != layer_ || layer->objectId() != layerId_) {
        layer_ = layer;
        layerId_ = layer->objectId();
        lines_.clear();
        waveNumber_ = killsBefore_ = leakedBefore_ = 0;
        finished_ = false;
        wavesSurvived_ = -1;
        bot_ = GreedyBot();
        // Comes after layer_ is set, because the bot is handed this object as its table and its
        // methods go through that pointer.
        bot_.start(*this);
    }
    if (finished_) return;
    // What the last frame's board step left: a new wave closes the last.
    const int number = int(WaveGenerator::shared().getWaveIndex());
    if (number != waveNumber_) {
        // Must run before waveNumber_ moves on, as the line is filed under the old number.
        closeWave();
        waveNumber_ = number;
    }
    if (layer->getGameBoard().getIsGameFinished()) {
        // No further wave follows the last one, so the end of the game closes its line.
        closeWave();
        finished_ = true;
        wavesSurvived_ = layer->getGameBoard().getFinishParams().wavesSurvived;
        return;
    }
    bot_.act(*this);
}

void ScreenBot::closeWave() {
    // Number 0 is the time before the first wave, which gets no line.
    if (waveNumber_ == 0 || !layer_) return;
    ScoreCounter& counter = ScoreCounter::shared();
    lines_.push_back({waveNumber_, counter.getMoney(kScoreLives), counter.getMoney(kScoreBattleMoney),
                      layer_->getKills() - killsBefore_, layer_->getLeaked() - leakedBefore_});
    // The layer counts kills and leaks over the whole battle, so each line holds a difference:
    // totals of 12 and then 30 give 12 kills for the first wave and 18 for the second.
    killsBefore_ = layer_->getKills();
    leakedBefore_ = layer_->getLeaked();
}

std::string ScreenBot::linesText() const {
    std::string text;
    for (const SimWaveLine& w : lines_) {
        // Five numbers of at most 11 characters and 36 characters of fixed text come to 91, so a
        // line fits with its closing zero.
        char line[128];
        std::snprintf(line, sizeof line, "wave %d: lives %d money %d kills %d leaked %d\n", w.wave, w.lives, w.money,
                      w.kills, w.leaked);
        text += line;
    }
    // An endless level's result, as the simulator prints it.
    if (finished_ && wavesSurvived_ >= 0) text += "waves survived " + std::to_string(wavesSurvived_) + "\n";
    return text;
}

GameBoard& ScreenBot::board() { return layer_->getGameBoard(); }

std::vector<BattleTowerPlace*> ScreenBot::placeList() {
    std::vector<BattleTowerPlace*> list;
    // The list holds bare pointers; the layer keeps the places, so the list is good only while
    // that battle lasts.
    for (const auto& place : layer_->getTowerPlaces()) list.push_back(place.get());
    return list;
}

std::vector<std::string> ScreenBot::excludedTowers() { return layer_->getExcludedTowers(); }

float ScreenBot::time() const { return layer_ ? layer_->getBattleTime() : 0; }

bool ScreenBot::callWave() { return layer_->callWaveWithoutBonus(); }

bool ScreenBot::build(BattleTowerPlace* place, const std::string& family) {
    // The bot knows places by their battle type, while selecting one on the screen needs a
    // TowerPlace. A place of another kind is refused, as is one not yet ready to build on.
    auto* towerPlace = dynamic_cast<TowerPlace*>(place);
    if (!towerPlace || !towerPlace->getReadyToBuild()) return false;
    layer_->setSelectedTowerPlaces(towerPlace);
    const bool ok = bool(layer_->getGameBoard().createTower(family));
    layer_->resetSelectedPlace();
    return ok;
}

bool ScreenBot::upgrade(const GameBoard::UnitPtr& tower) { return bool(layer_->getGameBoard().upgradeTower(tower)); }

bool ScreenBot::dig(BattleTowerPlace* place) {
    // Only a place not yet ready can be dug, and the money is tested before the board is asked.
    // Money equal to the cost will do.
    if (!place || place->getReadyToBuild()) return false;
    if (layer_->getGameBoard().getMoneyLevel() < kxTowersInfo::shared().digCost()) return false;
    layer_->getGameBoard().activateTowerPlace(place);
    return true;
}
