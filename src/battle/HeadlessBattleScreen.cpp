/*
 * Stands in for the battle map by storing what the board tells it instead of drawing. Places are
 * owned here and handed out as plain pointers, units hang under one root node, and delayed calls
 * wait on a clock that moves only in update. Most calls leave a text line through note, while
 * counters and flags are kept whether or not recording is on.
 */
#include "battle/HeadlessBattleScreen.h"

#include <algorithm>

#include "battle/GameBoard.h"
#include "battle/LevelNumber.h"
#include "battle/Unit.h"
#include "framework/ValueConvert.h"

namespace {
// The click ellipse of a place: a point closer than this (vertical
// distances counting one and a half times) hits it.
constexpr float kPlaceClickRadius = 100;

std::string nameOf(eng::Node* node) { return node ? node->getName() : std::string(); }
}  // namespace

HeadlessBattleScreen::HeadlessBattleScreen() : objects_(eng::Node::create()) {}

// Drops the line unless recording is on, so long simulations do not pile up text.
void HeadlessBattleScreen::note(const std::string& line) {
    if (recording_) calls.push_back(line);
}

// The level's xml is ignored and the board starts at once, without waiting for a player.
void HeadlessBattleScreen::loadLevel(GameBoard& board, int levelIndex, const pugi::xml_node&) {
    note("loadLevel " + toStr(levelIndex));
    board.startGame();
}

// Returns null when the new position falls into the click ellipse of an existing place, whose
// centre is raised by its tower height. With a place at (200, 300) and height 20, a new one at
// (200, 380) is 60 away, counted as 90, and refused; at (200, 390) it counts as 105 and is
// accepted.
BattleTowerPlace* HeadlessBattleScreen::addTowerPlace(const TowerPlaceDef& def) {
    for (const auto& place : places_) {
        TowerPlaceDef other = place->getDefinition();
        eng::Vec2 click = other.position + eng::Vec2(0, float(other.towerHeight));
        if (checkRadiusByEllipse(def.position, click, kPlaceClickRadius)) {
            note("addTowerPlace refused " + def.name);
            return nullptr;
        }
    }
    note("addTowerPlace " + def.name + (def.readyToBuild ? " ready" : " locked"));
    // Each place is allocated on its own, so the returned pointer stays valid while the vector
    // grows, until eraseTowerPlace.
    places_.push_back(std::make_unique<Place>(def));
    return places_.back().get();
}

void HeadlessBattleScreen::eraseTowerPlace(BattleTowerPlace* place) {
    // Clears the selection first, so that it cannot point to a destroyed place.
    if (selected_ == place) selected_ = nullptr;
    auto it = std::find_if(places_.begin(), places_.end(), [place](const auto& p) { return p.get() == place; });
    if (it == places_.end()) return;
    // The name has to be read before the erase, which destroys the place.
    note("eraseTowerPlace " + (*it)->getDefinition().name);
    places_.erase(it);
}

// Returns the first match in order of creation, or null. The place remains owned by the screen.
HeadlessBattleScreen::Place* HeadlessBattleScreen::findPlace(const std::string& name) const {
    for (const auto& place : places_)
        if (place->getDefinition().name == name) return place.get();
    return nullptr;
}

void HeadlessBattleScreen::excludeTower(const std::string& name) {
    // Added at the front, so the latest exclusion comes first.
    excluded.insert(excluded.begin(), name);
    note("excludeTower " + name);
}

void HeadlessBattleScreen::startGame() {
    gameStarted = true;
    note("startGame");
}

void HeadlessBattleScreen::onStartGame() { note("onStartGame"); }
void HeadlessBattleScreen::onStartWave(const WaveInfo& wave) { note("onStartWave " + toStr(wave.index)); }

// Counted but never noted, so it does not appear in calls.
void HeadlessBattleScreen::onWaveFinished() { ++waveFinishedCalls; }

void HeadlessBattleScreen::createRoutesMarkers(const Route& route, UnitLayer layer) {
    note("createRoutesMarkers " + toStr(int(route.size())) + " " + unitLayerToStr(layer));
}

void HeadlessBattleScreen::createIconForWave(const Route&, const WaveInfo& wave, UnitLayer layer,
                                             const std::vector<std::string>&, float delay) {
    lastWaveDelay = delay;
    note("createIconForWave " + toStr(wave.index) + " " + unitLayerToStr(layer) + " " + toStr(delay));
}

void HeadlessBattleScreen::onPlayerDamaged() {
    ++playerDamagedCalls;
    note("onPlayerDamaged");
}

void HeadlessBattleScreen::onCreateUnit(Unit* unit) { note("onCreateUnit " + nameOf(unit)); }

void HeadlessBattleScreen::addObject(eng::Node* node, int z) {
    if (!node) return;
    note("addObject " + nameOf(node) + " " + toStr(z));
    // The drawing order rule of the battle map: a node's own order when it
    // has one, else minus its height on the map.
    int order = node->getLocalZOrder() != 0 ? node->getLocalZOrder() : -saturatingInt(node->getPosition().y);
    if (node->getParent()) node->removeFromParent();
    objects_->addChild(node, order);
}

void HeadlessBattleScreen::removeObject(eng::Node* node) {
    if (!node) return;
    note("removeObject " + nameOf(node));
    // Detaches only direct children of the root; a node held by another parent stays there, though
    // the call is still noted.
    if (node->getParent() == objects_.get()) node->removeFromParent();
}

void HeadlessBattleScreen::onDeathUnit(Unit* unit) { note("onDeathUnit " + nameOf(unit)); }
void HeadlessBattleScreen::onDeathCanceled(Unit* unit) { note("onDeathCanceled " + nameOf(unit)); }

void HeadlessBattleScreen::onFinishGame(const FinishLevelParams& params) {
    finished = true;
    finish = params;
    note("onFinishGame " + toStr(params.livesLeft) + " " + toStr(params.stars));
}

void HeadlessBattleScreen::createEffect(Unit*, Unit*, const std::string&) { ++effects; }

void HeadlessBattleScreen::createSubMoneyNode(int amount, const eng::Vec2&) { note("createSubMoneyNode " + toStr(amount)); }

// Stores an absolute time: at clock 2, a delay of 0.3 falls due at 2.3. Even a delay of 0 waits
// for the next update.
void HeadlessBattleScreen::runDelayed(float delay, std::function<void()> fn) {
    delayed_.push_back({clock_ + delay, std::move(fn)});
}

void HeadlessBattleScreen::update(float dt) {
    clock_ += dt;
    // Calls made by a delayed call wait for a later update.
    std::vector<Delayed> due;
    // Due calls are moved out before any of them runs, because a call may use runDelayed and grow
    // delayed_, which would invalidate the iterator.
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= clock_) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) d.fn();
}
