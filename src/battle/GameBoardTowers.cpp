// The board's building operations: towers built, upgraded, sold and
// destroyed, places dug free, and bonus items dropped on the map.
//
// Bonus item values come from "ini/database.xml", one list per key indexed
// by the item's level (the user data "BonusItemLevel" + name):
//   <bonusitem_bomb>
//     <maxlevel>3</maxlevel>  <count>1 1 2</count>  <radiusforcreate>0 0 40</radiusforcreate>
//     <damage>150 220 260</damage>  <radius>90 100 110</radius>  <interval>0 0 0,3</interval>
//     <firerate>0 5 10</firerate>  <firetime>0 2 2</firetime>       optional
//   </bonusitem_bomb>
// At level 2 two bombs fall 0.3 s apart on an ellipse of 40 by 26.7 points.
#include <algorithm>
#include <cstdlib>

#include "battle/GameBoard.h"

#include <cstdio>
#include "battle/BattleLog.h"
#include "battle/RouteGeometry.h"
#include "data/ScoreCounter.h"
#include "battle/Unit.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"
#include "services/kxStatistic.h"

namespace {

// A unit without a child named "skin" is left as it is.
void colourSkin(Unit& unit, const eng::Color3B& color) {
    if (eng::Node* skin = unit.getChildByName("skin")) skin->setColor(color);
}

}  // namespace

// Builds a level 1 tower on the place the screen has selected. The checks that can refuse (no
// place, tower not allowed, too little money, no definition) come before the payment, so a null
// result means that nothing was charged or changed on the board.
GameBoard::UnitPtr GameBoard::createTower(const std::string& name) {
    // Without a screen there is no selected place and the method ends here, which is why the later
    // calls use screen_ without a test.
    BattleTowerPlace* place = screen_ ? screen_->getSelectedTowerPlace() : nullptr;
    if (!place) return UnitPtr();
    if (!challenge_.allowsTower(name)) {
        battleLog("tower [%s] is not allowed on this level", name.c_str());
        return UnitPtr();
    }
    const unsigned cost = kxTowersInfo::shared().getCost(name, 1);
    // Both sides are widened to a signed type: cost is unsigned, and a direct comparison could
    // turn a money level below zero into a huge number that passes.
    if (int64_t(cost) > int64_t(getMoneyLevel())) return UnitPtr();
    // Built before paying, so that a tower without a definition costs nothing.
    UnitPtr tower = buildTower(name, 1);
    if (!tower) return UnitPtr();
    subMoneyLevel(int(cost));

    // A copy, not a reference: the place is erased further down, while the name in def is still
    // needed for the report at the end.
    const TowerPlaceDef def = place->getDefinition();
    tower->setPosition(def.position);
    tower->setRadiusRate(def.rateRadius);
    tower->setName(def.name);
    // The place name lets upgrades, sales and reports refer to the spot, while the family name set
    // next is the key for prices and for building the next level.
    tower->setTowerPlaceName(def.name);
    tower->setUnitFamilyName(name);
    tower->setTowerHeight(float(def.towerHeight));
    tower->shiftNodesByHeight();
    // killTower gives a place back only for units marked this way.
    tower->setTowerPlaceUnit(true);
    colourSkin(*tower, strToColor3B(def.color));
    tower->setTowerFenceType(def.fenceType);

    addUnit(tower);
    tally_.onBuilt(tower.get());
    screen_->createSubMoneyNode(int(cost), def.position);
    screen_->eraseTowerPlace(place);
    screen_->onCreateUnit(tower.get());
    countProgress("spend_gold", int(cost));
    countProgress("build_tower", 1);
    // scoresSpent is a net sum: building and upgrading add their cost, selling takes the refund
    // off. Building for 100, upgrading for 150 and selling for 120 leaves 130.
    finish_.scoresSpent += int32_t(cost);
    if (onOperation) onOperation("build", {def.name, name});
    return tower;
}

// An upgrade replaces the unit instead of changing it: a new tower one level higher is built,
// takes over the old one's state, and then takes its place on the board. A null or dead tower, too
// little money or a failed build returns null with the old tower still standing and nothing paid.
GameBoard::UnitPtr GameBoard::upgradeTower(const UnitPtr& old) {
    if (!old || old->getCurrentHealth() <= 0) return UnitPtr();
    const unsigned level = old->getLevel();
    const unsigned maxLevel = old->getMaxLevel();
    const std::string family = old->getUnitFamilyName();
    const unsigned cost = kxTowersInfo::shared().getCost(family, level + 1);
    if (int64_t(getMoneyLevel()) < int64_t(cost)) return UnitPtr();
    UnitPtr tower = buildTower(family, level + 1, old.get());
    if (!tower) return UnitPtr();

    tower->setRadiusRate(old->getRadiusRate());
    tower->setLevel(level + 1);
    tower->setMaxLevel(maxLevel);
    tower->setPosition(old->getPosition());
    tower->setTowerHeight(old->getTowerHeight());
    tower->setTowerPlaceName(old->getTowerPlaceName());
    tower->setTowerPlaceUnit(old->isTowerPlaceUnit());
    tower->setUnitFamilyName(family);
    tower->shiftNodesByHeight();
    tower->setTowerFenceType(old->getTowerFenceType());
    // Settings made during play, such as the target mode, would fall back to those of a fresh unit
    // if they were not carried over.
    tower->setNodeEnabled(old->isNodeEnabled());
    tower->setName(old->getName());
    tower->setTargetMode(old->getTargetMode());
    // The place's definition is gone by now, so its tint is read back from the old skin; white
    // stands in when there is no skin.
    eng::Node* oldSkin = old->getChildByName("skin");
    colourSkin(*tower, oldSkin ? oldSkin->getColor() : eng::Color3B::white());

    eraseUnit(old.get());
    tally_.onUpgraded(old.get(), tower.get());
    // bases_ holds its own references to units, so the replaced tower has to be dropped there as
    // well.
    std::erase_if(bases_, [&old](const UnitPtr& b) { return b.get() == old.get(); });
    addUnit(tower);
    subMoneyLevel(int(cost));
    if (screen_) {
        screen_->removeObject(old.get());
        screen_->createSubMoneyNode(int(cost), tower->getPosition());
    }
    old->forgetUnits();
    countProgress("spend_gold", int(cost));
    countProgress("upgrade_tower", 1);
    UserData& user = UserData::shared();
    const std::string key = "towermaxupgrade" + family;
    // Keeps the highest level ever reached for the family: with 3 stored, an upgrade to level 2
    // leaves 3.
    if (keepsResult_) user.write(key, std::max(user.get(key, 0), int(level + 1)));
    // Counts just the step that reaches the top: with a maximum of 3, going from 2 to 3 counts and
    // from 1 to 2 does not.
    if (level + 1 == maxLevel) countProgress("upgrade_towermax", 1);
    finish_.scoresSpent += int32_t(cost);
    if (screen_) screen_->dispatchTutorial("level_upgradetower");
    if (onOperation) onOperation("upgrade", {tower->getTowerPlaceName()});
    return tower;
}

// Rebuilds a place definition from the tower standing on it, since createTower erased the place
// itself. Colour and fence flag are fixed values, not taken from the tower. A sold tower leaves a
// place ready to build on, a destroyed one a place that activateTowerPlace must first make ready.
TowerPlaceDef GameBoard::placeOfTower(Unit* tower, bool readyToBuild) const {
    TowerPlaceDef def;
    def.position = tower->getPosition();
    def.readyToBuild = readyToBuild;
    def.rateRadius = tower->getRadiusRate();
    def.towerHeight = int32_t(tower->getTowerHeight());
    def.color = "ffffff";
    def.drawFence = true;
    def.fenceType = tower->getTowerFenceType();
    def.name = tower->getTowerPlaceName();
    return def;
}

// Returns true if the tower has the mode afterwards. Choosing the mode it already has succeeds
// early, so it adds nothing to the tally, the statistics or the reported operations.
bool GameBoard::setTargetMode(const UnitPtr& tower, TargetMode mode) {
    if (!tower || tower->getType() != UnitType::tower || tower->getCurrentHealth() <= 0) return false;
    // The caller may still hold a tower that was sold or replaced by an upgrade; such a unit is no
    // longer on the board and is refused.
    if (std::find(units_.begin(), units_.end(), tower) == units_.end()) return false;
    if (tower->getTargetMode() == mode) return true;
    tower->setTargetMode(mode);
    tally_.onTargetMode(tower.get());
    battleLog("tower [%s] targets [%s]", tower->getName().c_str(), targetModeName(mode));
    ParamCollection params;
    params["tower"] = tower->getUnitFamilyName();
    params["mode"] = targetModeName(mode);
    kxStatistic::accumulate("tower_target_mode", params, true);
    if (onOperation) onOperation("target", {tower->getTowerPlaceName(), targetModeName(mode)});
    return true;
}

void GameBoard::removeTower(const UnitPtr& tower) {
    if (!tower) return;
    if (challenge_.noSell) {
        battleLog("towers are not sold on this level");
        return;
    }
    // Must come before the refund: if the tower cannot be taken off the board, the sale ends here
    // and pays nothing, so a repeated call cannot pay twice.
    if (!eraseUnit(tower.get())) return;
    tally_.onRemoved(tower.get());
    const int refund = kxTowersInfo::shared().getSellCost(tower->getUnitFamilyName(), tower->getLevel());
    const TowerPlaceDef def = placeOfTower(tower.get(), true);
    tower->stopAllLoopedSounds();
    ScoreCounter::shared().addMoney(kScoreBattleMoney, refund, false);
    if (screen_) {
        screen_->addTowerPlace(def);
        screen_->removeObject(tower.get());
    }
    tower->forgetUnits();
    finish_.scoresSpent -= refund;
    countProgress("collect_gold", refund);
    countProgress("sell_tower", 1);
    if (onOperation) onOperation("sell", {def.name});
}

// Handles the tally, the sounds and the place of a destroyed tower; unlike removeTower it pays no
// refund and does not call eraseUnit. The pointer must not be null.
void GameBoard::killTower(Unit* tower) {
    tally_.onRemoved(tower);
    const TowerPlaceDef def = placeOfTower(tower, false);
    tower->stopAllLoopedSounds();
    if (tower->isTowerPlaceUnit() && screen_) screen_->addTowerPlace(def);
}

void GameBoard::activateTowerPlace(BattleTowerPlace* place) {
    if (!place) return;
    const int cost = kxTowersInfo::shared().digCost();
    subMoneyLevel(cost);
    if (screen_) screen_->createSubMoneyNode(cost, place->getDefinition().position);
    place->setReadyToBuild(true);
    if (onOperation) onOperation("dig", {place->getDefinition().name});
}

// Returns false if items are barred or the point is refused, and true once the drop is accepted,
// even if some of the units are still to fall.
bool GameBoard::createBonusItem(const eng::Vec2& point, const std::string& name) {
    if (challenge_.noItems) {
        battleLog("bonus items are not used on this level");
        return false;
    }
    const UnitLayer layer = kxUnitInfo::shared().info(name).layer;
    // The healing item is exempt from the route test and may be dropped anywhere.
    if (!checkPointOnRoute(point, 70, layer) && name != "bonusitem_healing") return false;

    const DataBase& db = DataBase::shared();
    int level = UserData::shared().get("BonusItemLevel" + name, 0);
    // Limits the saved level to a valid list index: with maxlevel 3, a saved 5 becomes 2. A
    // missing maxlevel gives -1, which the outer max raises to 0.
    level = std::max(0, std::min(level, db.get<int>(name, "maxlevel", 0) - 1));
    const size_t at = size_t(level);
    const int count = db.get<int>(name, "count", at);
    const float spread = db.get<float>(name, "radiusforcreate", at);
    const float radius = db.get<float>(name, "radius", at);
    const float interval = db.get<float>(name, "interval", at);
    // Set before the first drop, because dropBonusUnit loads the unit's XML.
    xmlLoader::macros::set(name + "_radiusforcreate", toStr(spread));
    xmlLoader::macros::set(name + "_radius", toStr(radius));

    std::vector<eng::Vec2> offsets;
    // Several units are spread on a circle from a random start angle of 0 to 359; a single one
    // falls on the point itself. A count of zero leaves the list empty and nothing falls.
    if (count >= 2) computePointsByRadius(offsets, spread, unsigned(count), float(std::rand() % 360));
    else if (count == 1) offsets.emplace_back(0, 0);

    for (size_t k = 0; k < offsets.size(); ++k) {
        // The circle is flattened into the ellipse of the map's perspective.
        const eng::Vec2 drop(point.x + offsets[k].x, point.y + offsets[k].y / 1.5f);
        // The first unit falls at once. Without a screen there is nothing to run delayed calls, so
        // the others fall at once too.
        if (k == 0 || !screen_) {
            dropBonusUnit(name, drop, unsigned(level));
        } else {
            // Delays grow with the index: at an interval of 0.3 the second unit falls after 0.3
            // and a third after 0.6. The name, point and level are copied, but the board is held
            // by a bare pointer and must outlive the pending calls.
            screen_->runDelayed(float(k) * interval, [this, name, drop, level] { dropBonusUnit(name, drop, unsigned(level)); });
        }
    }
    if (onOperation) {
        // Nine digits give the same float back.
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.9g", double(point.x));
        std::snprintf(y, sizeof y, "%.9g", double(point.y));
        onOperation("bonus", {name, x, y});
    }
    return true;
}

// Creates one unit of the item and overwrites its attack with the values for this level, a list
// index counted from zero. If the unit cannot be created, the drop is skipped silently.
void GameBoard::dropBonusUnit(const std::string& name, const eng::Vec2& point, unsigned level) {
    UnitPtr unit = Unit::create("ini/units", name + ".xml");
    if (!unit) return;
    const DataBase& db = DataBase::shared();
    unit->setPosition(point);
    addUnit(unit);
    kxEffect& attack = unit->getShootEffect();
    attack.damage = db.get<float>(name, "damage", level);
    // Optional keys: where the database has no list, the value from the unit's own definition
    // stays. Damage and radius are overwritten regardless.
    if (db.isExist(name, "velocityrate")) attack.velocityRate = db.get<float>(name, "velocityrate", level);
    if (db.isExist(name, "velocitytime")) attack.velocityTime = db.get<float>(name, "velocitytime", level);
    if (db.isExist(name, "firerate")) attack.fireRate = db.get<float>(name, "firerate", level);
    if (db.isExist(name, "firetime")) attack.fireTime = db.get<float>(name, "firetime", level);
    unit->setRadius(db.get<float>(name, "radius", level));
}
