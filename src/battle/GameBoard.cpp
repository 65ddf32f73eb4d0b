/*
 * Runs one battle: loadLevel reads the level file into money, lives, routes, tower places and
 * waves, and update moves the battle on frame by frame. A unit stays in units_ until its health
 * runs out, then in dying_ while its death plays, and leaves through death; one that reaches its
 * end alive leaves through remove. The wave generator, the score counter and the user data are
 * shared objects, so a board takes over the generator when it loads and records results only while
 * keepsResult_ is set. The screen may be absent, and the calls to it are guarded for that.
 */
#include "battle/GameBoard.h"

#include <algorithm>
#include <climits>

#include "battle/BattleLog.h"
#include "battle/Collection.h"
#include "battle/LevelNumber.h"
#include "battle/RouteGeometry.h"
#include "data/ScoreCounter.h"
#include "battle/Unit.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/ChallengeBadges.h"
#include "data/EndlessRecord.h"
#include "documents/DocumentExists.h"
#include "documents/DocumentLoader.h"
#include "engine/Log.h"
#include "data/LevelParams.h"
#include "data/LevelPaths.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"
#include "services/GameServices.h"

namespace {

// Level coordinates are multiplied by the design scale, which this build
// keeps at 1.
constexpr float DesignScale = 1.0f;

const char* const kLastGameResult = "lastgameresult";

// The default stands in for a missing attribute only; one that is present but empty gives an empty
// string.
std::string attr(const pugi::xml_node& e, const char* name, const char* def = "") {
    pugi::xml_attribute a = e.attribute(name);
    return a ? xmlLoader::macros::parse(a.as_string()) : std::string(def);
}

// Every board change of money and lives goes unsaved through the counter.
ScoreCounter& counter() { return ScoreCounter::shared(); }

}  // namespace

GameBoard::GameBoard() {
    // Dynamic route points follow the route unit of the battle being run.
    RoutePoint::setRefresher([](RoutePoint& point) {
        // The board is looked up at each call rather than captured, so the function can outlive
        // this board without holding a pointer to it.
        if (auto* board = dynamic_cast<GameBoard*>(UnitBoard::current())) board->refreshDynamicRoute(point);
    });
}

// Lets go of the shared pointers only where they still point to this board, since a newer one may
// have taken them over. The isCreated test keeps the destructor from making a generator just to
// detach from it.
GameBoard::~GameBoard() {
    if (UnitBoard::current() == this) UnitBoard::setCurrent(nullptr);
    if (WaveGenerator::isCreated() && WaveGenerator::shared().getBoard() == this) WaveGenerator::shared().setBoard(nullptr);
}

// --- the level -----------------------------------------------------------------

void GameBoard::countProgress(const std::string& event, int count) {
    // A run that keeps no result earns no progress towards achievements either.
    if (keepsResult_) Achievements::shared().process(event, count);
}

void GameBoard::loadLevel(int32_t index, GameMode mode, const std::string& challenge) {
    levelIndex_ = index;
    gameMode_ = mode;
    tally_.clear();
    // The level's result, "0" while it is being played: 1 lost, 2 won.
    if (keepsResult_) UserData::shared().write(kLastGameResult, std::string("0"));
    // Made current before anything is loaded, since the route refresher finds its board this way.
    UnitBoard::setCurrent(this);
    // A generator left loaded by an earlier board would add its waves to ours.
    WaveGenerator& generator = WaveGenerator::shared();
    generator.clear();
    generator.setBoard(this);

    DocPtr doc = loadDoc(std::string(), levelFileToRead(index));
    pugi::xml_node root = doc->document_element();
    // A failed parse is only logged: the child nodes below are then null as well, and the loaders
    // find no routes, places or units in them.
    if (!root) battleLog("cannot parce file");
    levelMusic_ = root.attribute("music").as_string();

    pugi::xml_node routes = root.child("routes");
    pugi::xml_node places = root.child("towerplaces");
    pugi::xml_node waves = root.child("waves");
    if (!routes) battleLog("routesXml Node not found");
    if (!places) battleLog("placesXml Node not found");
    if (!waves) battleLog("wavesXml Node not found");
    // The level's own rule holds unless a chosen challenge replaces it below; the two are not
    // merged.
    challenge_ = ChallengeRules::read(root);
    if (!challenge.empty()) {
        ChallengeRules chosen = ChallengeRules::find(root, challenge);
        if (chosen.id.empty()) {
            eng::logAt(eng::LogLevel::Warning, "level %d offers no challenge \"%s\"; played without one", index,
                       challenge.c_str());
        } else {
            // A challenge is played with the normal mode's parameters.
            gameMode_ = kGameModeNormal;
            challenge_ = std::move(chosen);
        }
    }
    // A level without a section for its mode is read as if the parameters stood on the root
    // element.
    pugi::xml_node params = root.child(gameMode_ == kGameModeHard ? "hard" : "normal");
    if (!params) params = root;
    // The common "units" element wins in both modes; "units_hard" is read only in hard mode and
    // only when the common one is absent.
    pugi::xml_node units = root.child("units");
    if (!units && gameMode_ == kGameModeHard) units = root.child("units_hard");
    endless_ = bool(waves.child("endless"));

    // Needs challenge_ and gameMode_ settled, as they decide the excluded towers, the lives and
    // the difficulty.
    loadLevelParams(params);
    std::map<int, TripleRoute> routeMap;
    loadRoutes(routes, routeMap);
    loadTowerPlaces(places);
    // Looks routes up by name in the map, so it must run before the lanes are moved out of the map
    // below.
    loadUnits(units, routeMap);
    generator.load(waves);
    generator.setPace(challenge_.pace());
    if (screen_) screen_->loadLevel(*this, index, root);

    // The map is ordered by route name, and the list keeps that order but not the names: routes 0,
    // 2 and 5 land at positions 0, 1 and 2. Creeps of the waves choose a route by position,
    // preloaded units by name; the two agree when the names run from 0 without gaps.
    std::vector<TripleRoute> list;
    for (auto& [i, route] : routeMap) list.push_back(std::move(route));
    setCreepsRoutes(list);
    if (screen_)
        for (const TowerPlaceDef& def : loadedPlaces_) screen_->addTowerPlace(def);
    // Units without a delay come out now, when the screen has already loaded the level; the others
    // wait for update to count their delays down.
    createPreloadedUnits(0);
}

void GameBoard::loadLevelParams(const pugi::xml_node& params) {
    const int startScore = strToInt(attr(params, "startscore"));
    const int healths = strToInt(attr(params, "healths"));
    stars_[0] = strToInt(attr(params, "star1"));
    stars_[1] = strToInt(attr(params, "star2"));
    stars_[2] = strToInt(attr(params, "star3"));
    const std::string exclude = attr(params, "exclude");
    size_t from = 0;
    // After a trailing comma "from" equals the size, which substr accepts and answers with an
    // empty piece.
    while (!exclude.empty() && from <= exclude.size()) {
        size_t comma = exclude.find(',', from);
        std::string piece = exclude.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (screen_) screen_->excludeTower(piece);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // The screen is told only what to leave out, so the list of allowed families is turned round:
    // each known family that the challenge does not name is excluded.
    if (!challenge_.towers.empty() && screen_) {
        std::vector<std::string> families;
        kxTowersInfo::shared().fetch(families);
        for (const std::string& family : families)
            if (!challenge_.allowsTower(family)) screen_->excludeTower(family);
    }
    float rate = params.attribute("rate") ? levelNumber(attr(params, "rate")) : 1.0f;
    // Only normal mode scales with the player's record, and a forced difficulty takes the place of
    // that record. In hard mode the factor stays 1.
    difficulty_ = 1;
    if (gameMode_ == kGameModeNormal) {
        difficulty_ = forcedDifficulty_ ? *forcedDifficulty_ : Collection::shared().complexityLevel(levelIndex_);
        rate *= difficulty_;
    }
    // A file rate of 1.5 at difficulty 1 reaches the generator as 1.2.
    WaveGenerator::shared().setRate(rate * 0.8f);

    // A level file may hold any number: the sums stay within an int.
    const auto toInt = [](double v) { return int(std::clamp(v, double(INT_MIN), double(INT_MAX))); };
    // The file's values are raised before use: a startscore of 100 gives 120 money, and healths of
    // 10 gives 20 lives. A one-life challenge ignores healths altogether.
    const int startMoney = toInt(double(float(startScore) * 1.2f));
    const int lives = challenge_.oneLife ? 1 : std::max(toInt(double(healths) + 10), 0);
    counter().setMoney(kScoreBattleMoney, startMoney, false);
    counter().setMoney(kScoreLives, lives, false);
    finish_.livesStart = lives;
}

void GameBoard::loadRoutes(const pugi::xml_node& routes, std::map<int, TripleRoute>& out) {
    auto readLane = [](const pugi::xml_node& lane, Route& points) {
        for (pugi::xml_node p = lane.first_child(); p; p = p.next_sibling()) {
            if (p.type() != pugi::node_element) continue;
            RoutePoint point(eng::Vec2(levelNumber(attr(p, "x")) * DesignScale, levelNumber(attr(p, "y")) * DesignScale));
            point.trigger = strToInt(attr(p, "trigger"));
            point.radius = levelNumber(attr(p, "radius"));
            point.message = attr(p, "message");
            point.setDynamic(strToBool(attr(p, "dynamic")));
            points.push_back(point);
        }
    };
    for (pugi::xml_node r = routes.first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element) continue;
        const int index = strToInt(attr(r, "name"));
        // The first route with an index wins; a later one is logged and skipped whole, so lanes of
        // two routes do not mix.
        if (out.count(index)) {
            battleLog("duplicate routes by index. index[%d]", index);
            continue;
        }
        TripleRoute& route = out[index];
        route.layer = strToUnitLayer(attr(r, "type"));
        // A lane missing from the file stays empty; createCreep falls back to the main lane for
        // it.
        readLane(r.child("main"), route.main);
        readLane(r.child("left"), route.left);
        readLane(r.child("right"), route.right);
    }
}

void GameBoard::loadTowerPlaces(const pugi::xml_node& places) {
    // The places are only gathered in this step; loadLevel hands them to the screen once the
    // screen has loaded the level.
    loadedPlaces_.clear();
    for (pugi::xml_node p = places.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element) continue;
        TowerPlaceDef def;
        def.position = eng::Vec2(levelNumber(attr(p, "x")) * DesignScale, levelNumber(attr(p, "y")) * DesignScale);
        def.readyToBuild = strToBool(attr(p, "readyToBuild"));
        // Without a radius the factor is 1, and below, without "drawFence", the fence is drawn:
        // only an explicit value turns it off.
        def.rateRadius = p.attribute("radius") ? levelNumber(attr(p, "radius")) : 1.0f;
        def.towerHeight = strToInt(attr(p, "height"));
        def.color = attr(p, "color", "ffffff");
        def.drawFence = p.attribute("drawFence") ? strToBool(attr(p, "drawFence")) : true;
        def.fenceType = attr(p, "fenceType", "wood");
        def.name = attr(p, "name");
        loadedPlaces_.push_back(def);
    }
}

void GameBoard::loadUnits(const pugi::xml_node& units, const std::map<int, TripleRoute>& routes) {
    const eng::Color3B color = strToColor3B(attr(units, "color", "ffffff"));
    for (pugi::xml_node e = units.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        // ~0u marks a unit that gets no route and is not set moving. A written index of -1
        // converts to the same value and means the same.
        const unsigned routeIndex = e.attribute("routeindex") ? unsigned(strToInt(attr(e, "routeindex"))) : ~0u;
        const std::string name = attr(e, "name");
        const float delay = levelNumber(attr(e, "delay"));
        // These two keys are for this loader. They are taken off after being read, so that the
        // load call below sees just the keys that change the unit.
        e.remove_attribute("routeindex");
        e.remove_attribute("name");
        UnitPtr unit = Unit::create("ini/units/", name + ".xml");
        if (!unit) continue;
        // The family is the name the unit has before the level's own keys are applied.
        unit->setUnitFamilyName(unit->getName());
        unit->load(e);
        if (eng::Node* skin = unit->getChildByName("skin")) skin->setColor(color);
        auto route = routes.find(int(routeIndex));
        // An index the level does not have is treated like no index. Preloaded units walk the main
        // lane; the side lanes are not offered to them.
        if (routeIndex != ~0u && route != routes.end()) {
            unit->getMover().setRoute(route->second.main);
            unit->move();
        }
        // The unit is not on the board yet: createPreloadedUnits adds it when its delay has run
        // down.
        preloaded_.emplace_back(delay, unit);
    }
}

void GameBoard::startGame() {
    WaveGenerator::shared().start();
    if (screen_) screen_->startGame();
    // The index is -1 on a cleared board, and the clamp keeps the unsigned cast from making a huge
    // number of it.
    LevelParams::shared().onLevelStarted(uint64_t(std::max(levelIndex_, 0)));
}

void GameBoard::clear() {
    WaveGenerator::shared().clear();
    levelIndex_ = -1;
    finish_ = FinishLevelParams();
    challenge_ = ChallengeRules();
    endless_ = false;
    tally_.clear();
    allWavesSent_ = waveSent_ = finished_ = false;
    stars_[0] = stars_[1] = stars_[2] = 1;
    // Clearing a unit drops its targets, which may be the last references to
    // other units: the loop walks its own copy, so what those units do as
    // they go cannot pull the list from under it.
    const std::vector<UnitPtr> units = units_;
    for (const UnitPtr& unit : units) unit->clear();
    units_.clear();
    bases_.clear();
}

// --- units -----------------------------------------------------------------------

void GameBoard::createPreloadedUnits(float dt) {
    for (auto it = preloaded_.begin(); it != preloaded_.end();) {
        it->first -= dt;
        if (it->first <= 0) {
            UnitPtr unit = it->second;
            // The entry leaves the list before its unit joins the board, and erase returns the
            // next position, so no waiting unit is skipped.
            it = preloaded_.erase(it);
            addUnit(unit);
        } else {
            ++it;
        }
    }
}

void GameBoard::addUnit(const UnitPtr& unit) {
    if (!unit) return;
    // A base goes into a list of its own, so update does not step it and the search by name does
    // not find it. Its "levelhealth" goes in as negative damage, which adds lives: 5 turns 12
    // lives into 17. The base is listed first, so it runs the event for this gain too.
    if (unit->getType() == UnitType::base) {
        bases_.push_back(unit);
        onPlayerDamaged(-strToInt(unit->getParamCollection().get("levelhealth")));
    } else {
        units_.push_back(unit);
    }
    // A later route unit takes over from an earlier one.
    if (strToBool(unit->getParamCollection().get("routeunit"))) routeUnit_ = unit;
    // A unit with a smaller y gets a higher order: an additional z of 10 at y 300 gives -290, at y
    // 100 it gives -90.
    const int z = saturatingInt(float(unit->getAdditionalZ()) - unit->getPosition().y);
    unit->setLocalZOrder(z);
    if (screen_) screen_->addObject(unit.get(), z);
    // Runs last, so the event finds the unit already on the board and on the screen.
    unit->runEvent("oncreate");
}

GameBoard::UnitPtr GameBoard::buildCreep(const std::string& name) {
    return UnitWithFadeEffects::create("ini/units", name + ".xml");
}

GameBoard::UnitPtr GameBoard::buildTower(const std::string& name, unsigned level, const Unit* from) {
    // The level is part of the file name: "arrow" at level 2 is read from arrow2.xml.
    return Unit::create("ini/units/towers", name + toStr(level) + ".xml", from);
}

// Both forms of createCreep end in this step, with cost, rate and route already set, so the screen
// is given a finished creep. Unlike addUnit it keeps the unit's present z order and does not run
// "oncreate".
void GameBoard::placeCreep(const UnitPtr& unit) {
    units_.push_back(unit);
    if (screen_) {
        screen_->onCreateUnit(unit.get());
        screen_->addObject(unit.get(), unit->getLocalZOrder());
    }
}

void GameBoard::createCreep(const std::string& name, RouteSubType subType, unsigned routeIndex, unsigned cost, float rate,
                            const eng::Color3B& color) {
    UnitPtr unit = buildCreep(name);
    if (!unit) return;
    // A lane the level leaves out would give the creep no points: it would
    // stand where it was made for ever and the level could never end. It
    // walks the main lane instead, and without any lane of its layer it is
    // not sent at all.
    std::shared_ptr<const Route> lane = getRandomLane(unit->getUnitLayer(), routeIndex, subType);
    if (!lane || lane->empty()) lane = getRandomLane(unit->getUnitLayer(), routeIndex, RouteSubType::main);
    if (!lane || lane->empty()) {
        battleLog("no route for creep [%s]", name.c_str());
        return;
    }
    unit->setCost(cost);
    unit->setRate(rate);
    unit->setColor(color);
    // The lane is handed over as a shared pointer, so its points need not be copied for each creep
    // of a wave.
    unit->getMover().setSharedRoute(std::move(lane));
    unit->move();
    placeCreep(unit);
}

void GameBoard::createCreep(const std::string& name, const Route& route, const eng::Vec2& location, unsigned cost, float rate,
                            const eng::Color3B& color) {
    UnitPtr unit = buildCreep(name);
    if (!unit) return;
    unit->setCost(cost);
    unit->setRate(rate);
    unit->getMover().setRoute(route);
    unit->move();
    // Comes after the route is set, so that the given spot has the last word on where the creep
    // starts.
    unit->getMover().setLocation(location);
    unit->setColor(color);
    placeCreep(unit);
}

// The result tells the caller whether the unit was still on the board. update relies on it, so
// that a unit taken off in the meantime is not killed or removed a second time.
bool GameBoard::eraseUnit(Unit* unit) {
    auto it = std::find_if(units_.begin(), units_.end(), [unit](const UnitPtr& u) { return u.get() == unit; });
    if (it == units_.end()) return false;
    // The list may hold the last reference, so the unit is kept alive until the method returns.
    UnitPtr keep = *it;
    units_.erase(it);
    if (routeUnit_.get() == unit) refreshRouteUnit();
    return true;
}

// Takes off a unit that has reached its end alive: it costs the player its life cost and pays no
// money. update erases it from units_ first, so the loop below meets only the units that stay.
void GameBoard::remove(Unit* unit) {
    UnitPtr keep(unit);
    unit->stopAllLoopedSounds();
    if (unit->getLifeCost() >= 1) onPlayerDamaged(unit->getLifeCost());
    if (screen_) screen_->removeObject(unit);
    // A unit that had the leaving one among its targets loses its whole target list, not just that
    // entry.
    static const Unit::TargetList none;
    for (const UnitPtr& u : units_) {
        const Unit::TargetList& targets = u->getTargets();
        if (std::any_of(targets.begin(), targets.end(), [unit](const UnitPtr& t) { return t.get() == unit; }))
            u->capture_targets(none);
    }
    unit->forgetUnits();
}

// Begins the death of a unit that update has just erased from units_. It pays for a creep, tells
// the screen and cuts the aiming both ways: others no longer aim at the unit, and it gives up its
// own targets.
void GameBoard::preDeath(Unit* unit) {
    UnitPtr keep(unit);
    if (unit->getType() == UnitType::creep) {
        const int award = int(unit->getCost());
        counter().addMoney(kScoreBattleMoney, award, false);
        countProgress("collect_gold", award);
        countProgress("kill_enemies", 1);
        // Added as doubles, so the sum itself cannot overflow an int in a long run.
        finish_.scoresKills = saturatingInt(double(finish_.scoresKills) + award);
    }
    if (screen_) screen_->onDeathUnit(unit);
    for (const UnitPtr& u : units_)
        if (!u->getTargets().empty()) u->remove_target(unit);
    if (routeUnit_.get() == unit) refreshRouteUnit();
    unit->capture_targets(Unit::TargetList());
    unit->die();
    // From now on update steps the unit through dying_, until death takes it out or its health
    // rises above 0 again.
    dying_.insert(keep);
}

// Ends a death that preDeath began. A call for a unit that is not dying changes nothing, bullets
// excepted, so a repeated call does no harm to the lists.
void GameBoard::death(Unit* unit) {
    // Erasing from dying_ may drop the last reference, and the unit is still used after that.
    UnitPtr keep(unit);
    auto it = dying_.find(keep);
    if (it == dying_.end()) {
        // A bullet that missed plays its death without losing its health, so
        // it never became a dying unit; it would stay on the board, searched
        // every frame, for good.
        if (unit->getType() == UnitType::bullet && eraseUnit(unit)) {
            if (screen_) screen_->removeObject(unit);
            unit->removeFromParent();
        }
        return;
    }
    if (unit->getType() == UnitType::tower) {
        unit->stopAllLoopedSounds();
        killTower(unit);
    } else if (unit->getType() == UnitType::creep) {
        unit->stopAllLoopedSounds();
    }
    dying_.erase(it);
    if (screen_) screen_->removeObject(unit);
    unit->removeFromParent();
    unit->forgetUnits();
}

void GameBoard::onDamageDealt(Unit* source, Unit* target, float damage, bool killed) {
    // Only what towers do to the enemies counts, not hits on other objects.
    if (target && target->getType() == UnitType::creep) tally_.onDamage(source, damage, killed);
}

// Gives the first match in board order, or null. Dying units and bases are not searched.
GameBoard::UnitPtr GameBoard::getUnitByName(const std::string& name) {
    for (const UnitPtr& u : units_)
        if (u->getName() == name) return u;
    return UnitPtr();
}

// Creeps whose death is still playing are not counted, so the level can end before their last
// animation does.
int GameBoard::countCreeps() const {
    int n = 0;
    for (const UnitPtr& u : units_) n += u->getType() == UnitType::creep;
    return n;
}

// The first remaining unit with the "routeunit" flag takes over; with none left,
// refreshDynamicRoute finds no unit to follow.
void GameBoard::refreshRouteUnit() {
    routeUnit_.reset();
    for (const UnitPtr& u : units_) {
        if (strToBool(u->getParamCollection().get("routeunit"))) {
            routeUnit_ = u;
            return;
        }
    }
}

void GameBoard::refreshDynamicRoute(RoutePoint& point) {
    if (routeUnit_) {
        // The address handed out is that of a board member, so it stays valid when the route unit
        // itself is gone.
        dynamicPoint_ = routeUnit_->getPosition();
        point.setDynamicPoint(&dynamicPoint_);
    } else {
        // With nothing to follow the point becomes a fixed one, and this method does not make it
        // dynamic again when another route unit appears.
        point.setDynamic(false);
    }
}

// --- the frame -------------------------------------------------------------------

void GameBoard::update(float dt) {
    // The generator is stepped before started_ is tested, since that flag turns true when a wave
    // starts; until then the units stand still.
    WaveGenerator::shared().update(dt);
    if (!started_) return;
    if (!finished_) {
        refreshTargetsForTowers();
        refreshTargetsForEnemies();
    }
    createPreloadedUnits(dt);

    // Buffers kept across frames; swapped out so that a nested update (none
    // is expected) would start from empty ones.
    std::vector<UnitPtr> snapshot, deaths, arrived;
    snapshot.swap(snapshot_);
    deaths.swap(deaths_);
    arrived.swap(arrived_);
    // The loop walks a copy that holds references, so a unit's update may add or erase units
    // without disturbing it. A unit added during the loop takes its first step in the next frame.
    snapshot.insert(snapshot.end(), units_.begin(), units_.end());
    snapshot.insert(snapshot.end(), dying_.begin(), dying_.end());
    for (const UnitPtr& u : snapshot) {
        u->update(dt);
        // Dying units have no health either, and the second test keeps them from dying again.
        // Health is looked at before arrival, so a creep that is killed in the very step it
        // arrives counts as a kill and not as one that got through.
        if (u->getCurrentHealth() <= 0 && !dying_.count(u)) {
            deaths.push_back(u);
        } else if (u->getMoveFinished() && (u->getType() == UnitType::creep || u->getType() == UnitType::tower)) {
            arrived.push_back(u);
        }
    }
    // Deaths are handled after the loop, when every unit has had its step, and before the
    // arrivals.
    for (const UnitPtr& u : deaths)
        if (eraseUnit(u.get())) preDeath(u.get());
    for (auto it = dying_.begin(); it != dying_.end();) {
        // Something gave a dying unit health again: its death is called off and it returns to the
        // end of the unit list.
        if ((*it)->getCurrentHealth() > 0) {
            UnitPtr u = *it;
            if (screen_) screen_->onDeathCanceled(u.get());
            units_.push_back(u);
            it = dying_.erase(it);
        } else {
            ++it;
        }
    }
    for (const UnitPtr& u : arrived)
        if (eraseUnit(u.get())) remove(u.get());
    // Emptied before they are swapped back: the kept buffers save their capacity but no
    // references, which would hold removed units until the next frame.
    snapshot.clear();
    deaths.clear();
    arrived.clear();
    snapshot_.swap(snapshot);
    deaths_.swap(deaths);
    arrived_.swap(arrived);
    if (waveSent_ && countCreeps() == 0 && screen_) screen_->onWaveFinished();
    checkGameFinished();
}

// --- lives, money and waves ---------------------------------------------------------

void GameBoard::onPlayerDamaged(int amount) {
    // Lives stop at 0: creeps that arrive together in the frame of the last
    // life take what is left, and the level ends as a loss all the same.
    const int64_t before = counter().getMoney(kScoreLives);
    // Computed in 64 bits, so a large negative amount cannot overflow. With 2 lives left an amount
    // of 5 gives 0, and -3 gives 5.
    const int64_t after = std::clamp(before - int64_t(amount), int64_t(0), int64_t(INT_MAX));
    counter().setMoney(kScoreLives, int(after), false);
    // Counts once per call, however many lives the call takes.
    if (amount >= 1) countProgress("skip_enemies", 1);
    if (screen_) screen_->onPlayerDamaged();
    const std::string lives = toStr(counter().getMoney(kScoreLives));
    // A copy: a base's events may touch the list.
    const std::vector<UnitPtr> bases = bases_;
    for (const UnitPtr& base : bases) {
        if (amount >= 0) {
            base->runEvent("on_leveldamage");
            // The number in the event name is what remains after the loss: with 7 lives left the
            // bases run "on_leveldamage_7".
            base->runEvent("on_leveldamage_" + lives);
        } else {
            base->runEvent("on_leveladdlife");
        }
    }
}

int GameBoard::getMoneyLevel() const { return counter().getMoney(kScoreBattleMoney); }

void GameBoard::subMoneyLevel(int amount) { counter().subMoney(kScoreBattleMoney, amount, false); }

void GameBoard::onPredelayWave(const WaveInfo& wave, float delay) {
    if (screen_) {
        if (wave.index == 0) screen_->onStartGame();
        for (const TripleRoute& route : creepRoutes_)
            if (route.layer == wave.routeType) screen_->createRoutesMarkers(route.main, route.layer);
        if (!wave.empty()) {
            // The first creep stands for the whole wave when the icon's route is chosen.
            const WaveCreep first = wave.front();
            const int32_t i = first.routeIndex;
            // A wave naming a route the level does not have gets no icon.
            if (i >= 0 && size_t(i) < creepRoutes_.size()) {
                const TripleRoute& route = creepRoutes_[size_t(i)];
                // A creep of another layer than the named route would be sent along a route of its
                // own layer by getRandomLane, so an icon on the named one would mislead.
                if (kxUnitInfo::shared().info(first.name).layer == route.layer)
                    screen_->createIconForWave(route.main, wave, route.layer, {}, delay);
            }
        }
    }
    WaveGenerator::shared().pause();
}

void GameBoard::onStartWave(const WaveInfo& wave) {
    // A play counts once it reaches the second half of the waves; an
    // endless level has no half, its play counts at its first wave.
    const bool counted = endless_ ? wave.index == 0
                                  : wave.index >= 0 && uint64_t(wave.index) >= WaveGenerator::shared().getWavesCount() / 2;
    if (counted && keepsResult_) UserData::shared().level_incReplayCount(levelIndex_, gameMode_);
    started_ = true;
    if (screen_) screen_->onStartWave(wave);
}

bool GameBoard::checkGameFinished() {
    // The battle goes on while a life is left and there are creeps on the board or waves to come.
    // Without lives it ends at once, whatever is still walking.
    if (counter().getMoney(kScoreLives) >= 1 && (countCreeps() > 0 || !allWavesSent_)) return false;
    // The screen can hold back the end; update asks again in the next frame.
    if (screen_ && !screen_->isLevelFinishedAllowed()) return false;
    onFinishGame();
    return true;
}

void GameBoard::onFinishGame() {
    // update comes back to this method each frame after the end, so units that appeared since are
    // stopped too, while the flag below lets the result be recorded only once.
    for (const UnitPtr& u : units_) u->stop();
    if (finished_) return;
    finished_ = true;

    const int lives = counter().getMoney(kScoreLives);
    // An endless level is measured in waves survived: the waves before the
    // one its last life was lost in.
    const int measure = endless_ ? std::max(int(WaveGenerator::shared().getWaveIndex()) - 1, 0) : lives;
    // Each test overrides the one before it, so the thresholds are expected to rise: with 1, 10
    // and 18, a measure of 12 gives 2 stars.
    int stars = measure >= stars_[0] ? 1 : 0;
    if (measure >= stars_[1]) stars = 2;
    if (measure >= stars_[2]) stars = 3;
    // Thresholds of 0 would otherwise give a lost level three stars, and
    // with them the gold of a perfect win.
    if (measure < 1) stars = 0;
    finish_.livesLeft = lives;
    finish_.stars = stars;

    // Such a run only reports to the screen and leaves before anything is written to the user
    // data.
    if (!keepsResult_) {
        if (endless_) finish_.wavesSurvived = measure;
        if (screen_) screen_->onFinishGame(finish_);
        return;
    }
    UserData& user = UserData::shared();
    if (endless_) {
        finish_.wavesSurvived = measure;
        // The best is read after this run has been offered, so the number shown takes the run into
        // account.
        finish_.newBest = EndlessRecord::offer(levelIndex_, measure);
        finish_.bestWaves = EndlessRecord::best(levelIndex_);
        // A run that ends without lives skips the branch for a win below, so an endless level has
        // its stars stored at this point.
        user.level_setScoresByIndex(levelIndex_, gameMode_, stars);
    }
    int result = 1;
    if (lives >= 1) {
        user.level_complite(levelIndex_);
        user.level_setScoresByIndex(levelIndex_, gameMode_, stars);
        result = 2;
        // Only a chosen challenge carries an id; a bonus level's own rule had it cleared on
        // reading and earns no badge.
        if (!challenge_.id.empty()) {
            finish_.challengeWon = challenge_.id;
            finish_.newBadge = ChallengeBadges::grant(levelIndex_, challenge_.id);
        }
    } else {
        countProgress("level_failed", 1);
    }
    user.write(kLastGameResult, toStr(result));
    // A lost level passes 0 stars, which cannot lower a better result stored earlier.
    Collection::shared().levelResult(levelIndex_, stars);
    if (screen_) screen_->onFinishGame(finish_);
    LevelParams::shared().onLevelFinished(uint64_t(std::max(levelIndex_, 0)), stars);
    // Comes after the level's progress is written, so the check sees the new state.
    kxTowersInfo::shared().checkAvailabledTowers();
    user.records_setByLevel(levelIndex_, int(levelScore_));
    // One save covers all the writes above, and it is made before the total is submitted.
    user.save();
    GameServices::current().submitRecord(user.records_total());
}

// --- routes ------------------------------------------------------------------------

void GameBoard::setCreepsRoutes(const std::vector<TripleRoute>& routes) {
    creepRoutes_ = routes;
    // lanes_ runs parallel to creepRoutes_, with the same index in both. Within an entry 0 is the
    // main lane, 1 the left and 2 the right, which getRandomLane relies on. Creeps already under
    // way hold their old lane through its shared pointer.
    lanes_.clear();
    for (const TripleRoute& route : creepRoutes_)
        lanes_.push_back({std::make_shared<const Route>(route.main), std::make_shared<const Route>(route.left),
                          std::make_shared<const Route>(route.right)});
}

std::shared_ptr<const Route> GameBoard::getRandomLane(UnitLayer layer, unsigned routeIndex, RouteSubType subType) const {
    std::vector<size_t> candidates;
    // A route named by its index is taken only when it suits the creep's layer; otherwise all
    // routes of that layer are candidates.
    if (routeIndex < creepRoutes_.size() && creepRoutes_[routeIndex].layer == layer) {
        candidates.push_back(routeIndex);
    } else {
        for (size_t i = 0; i < creepRoutes_.size(); ++i)
            if (creepRoutes_[i].layer == layer) candidates.push_back(i);
    }
    // No route of the layer: the creep gets no points and ends at once.
    if (candidates.empty()) return nullptr;
    // The index wraps round the candidates: with routes 1 and 3 suitable, index 4 gives 4 % 2 = 0
    // and so route 1. A single candidate is chosen whatever the index.
    const auto& route = lanes_[candidates[routeIndex % candidates.size()]];
    int lane = int(subType);
    // The draw gives 0, 1 or 2, matching the order within an entry. It may hit a lane the level
    // left empty, so the caller has to check for that.
    if (subType == RouteSubType::random) lane = std::rand() % 3;
    if (lane == 1) return route[1];
    if (lane == 2) return route[2];
    return route[0];
}

// Gives the caller a copy of its own, empty when the layer has no route.
Route GameBoard::getRandomRoute(UnitLayer layer, unsigned routeIndex, RouteSubType subType) const {
    std::shared_ptr<const Route> lane = getRandomLane(layer, routeIndex, subType);
    return lane ? *lane : Route();
}

bool GameBoard::checkPointOnRoute(const eng::Vec2& point, float maxDistance, UnitLayer layer, float* distance) const {
    // The leading :: picks the free function; without it the name would mean this method.
    return ::checkPointOnRoute(creepRoutes_, point, maxDistance, layer, distance);
}

void GameBoard::createEffect(Unit* shooter, Unit* target, const std::string& description) {
    if (screen_) screen_->createEffect(shooter, target, description);
}
