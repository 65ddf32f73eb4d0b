// The board's target search and area effects: who may aim at whom, and who
// an area hit reaches.
#include <algorithm>
#include <cmath>

#include "battle/BattleLog.h"
#include "battle/Direction.h"
#include "battle/GameBoard.h"
#include "battle/Unit.h"

namespace {

// Both predicates share one signature, which lets searchTargets pick one of them at run time and
// hand it to the index as its filter.
bool isCreep(const Unit& u) { return u.getType() == UnitType::creep; }
bool isTowerOrBarricade(const Unit& u) { return u.getType() == UnitType::tower || u.getType() == UnitType::barricade; }

// An empty list means no restriction. Otherwise one entry equal to the layer, or the entry any, is
// enough to let the candidate through.
bool allowsLayer(const Unit& attacker, UnitLayer layer) {
    const std::vector<UnitLayer>& allowed = attacker.getAllowTargets();
    if (allowed.empty()) return true;
    return std::any_of(allowed.begin(), allowed.end(), [layer](UnitLayer l) { return l == UnitLayer::any || l == layer; });
}

// Strictly inside the game area shrunk by 5 on every side.
bool insideBorder(const eng::Vec2& p, const eng::Size& area) {
    // All four comparisons are strict: with an area 1024 wide, x must lie between 5 and 1019, both
    // ends excluded. An area of 10 or less in either dimension admits no point.
    return p.x > 5 && p.x < area.width - 5 && p.y > 5 && p.y < area.height - 5;
}

}  // namespace

bool GameBoard::checkTargetByUnitLayer(const Unit* candidate, const Unit* attacker) {
    return allowsLayer(*attacker, candidate->getUnitLayer());
}

// Attackers without sector damage pass at once, so callers can apply this test to everyone. A
// candidate standing exactly on the attacker also passes, because a zero vector has no direction
// to compare.
bool GameBoard::checkTargetBySector(const Unit* candidate, const Unit* attacker) {
    if (!attacker->getDamageBySector()) return true;
    const eng::Vec2 v = candidate->getPosition() - attacker->getPosition();
    if (v.x == 0 && v.y == 0) return true;
    float d = float(attacker->getDisplayedAngle());
    float a = getDirectionByVector(v);
    while (d < 0) d += 360;
    while (a < 0) a += 360;
    // The sector angle counts to each side of the facing direction, not across the whole sector:
    // facing 90 with a sector angle of 30 accepts directions from 60 to 120, both ends included.
    const bool result = std::fabs(d - a) <= attacker->getDamageBySectorAngle();
    if (attacker->getType() == UnitType::bullet) {
        battleLog("Tgt pos : % f, % f  Src pos: %f, %f", double(candidate->getPosition().x), double(candidate->getPosition().y),
                  double(attacker->getPosition().x), double(attacker->getPosition().y));
        battleLog("Direction: [%f] Vector to target: [%f] Delta: [%f] Sector Angle: [%f] Result: [%d]", double(d), double(a),
                  double(std::fabs(d - a)), double(attacker->getDamageBySectorAngle()), int(result));
    }
    return result;
}

// Runs the cheap identity, type and health tests before the geometric ones. Creeps are refused as
// attackers here; checkAvailableTargetForEnemy is their counterpart. The sector is not tested on
// this path.
bool GameBoard::checkAvailableTarget(Unit* c, Unit* a) const {
    if (!c || !a || c == a || isCreep(*a)) return false;
    if (c->getType() == UnitType::other) return false;
    if (c->getCurrentHealth() <= 0) return false;
    // The exclusive or is below 0x100 when the two type values differ in nothing above their low
    // byte, which marks them as the same group. For example, 0x101 and 0x102 give 3 and are
    // refused, while 0x101 and 0x201 give 0x300 and pass.
    if ((int32_t(c->getType()) ^ int32_t(a->getType())) < 0x100) return false;
    if (!insideBorder(c->getPosition(), screen_ ? screen_->getGameArea() : eng::Size())) return false;
    if (!a->checkTargetByRadius(c)) return false;
    // The range is checked twice: the attacker's own checkTargetByRadius must agree, and the aim
    // point, not the plain position, must lie within the ellipse.
    if (!checkRadiusByEllipse(a->getPosition(), aimPoint(*c), a->getRadius())) return false;
    return checkTargetByUnitLayer(c, a);
}

// Follows the same steps as checkAvailableTarget with two differences: towers are the refused
// attackers, and the candidate must also lie in the attacker's sector.
bool GameBoard::checkAvailableTargetForEnemy(Unit* c, Unit* a) const {
    if (!c || !a || c == a || a->getType() == UnitType::tower) return false;
    if (c->getType() == UnitType::other) return false;
    if (c->getCurrentHealth() <= 0) return false;
    if ((int32_t(c->getType()) ^ int32_t(a->getType())) < 0x100) return false;
    if (!insideBorder(c->getPosition(), screen_ ? screen_->getGameArea() : eng::Size())) return false;
    if (!a->checkTargetByRadius(c)) return false;
    if (!checkRadiusByEllipse(a->getPosition(), aimPoint(*c), a->getRadius())) return false;
    if (!checkTargetByUnitLayer(c, a)) return false;
    return checkTargetBySector(c, a);
}

void GameBoard::refreshTargetsForTowers() { searchTargets(true); }
void GameBoard::refreshTargetsForEnemies() { searchTargets(false); }

void GameBoard::searchTargets(bool forTowers) {
    const bool indexed = targetSearch_ == TargetSearch::indexed;
    auto isCandidate = forTowers ? isCreep : isTowerOrBarricade;
    if (indexed) {
        const eng::Size area = screen_ ? screen_->getGameArea() : eng::Size();
        index_.build(units_, area, isCandidate);
    }
    healthAt_.clear();
    wayAt_.clear();
    // Attackers and candidates are the registry as it stands now; a unit
    // that joins during the search waits for the next frame.
    const size_t count = units_.size();
    Unit::TargetList& targets = targets_;
    for (size_t i = 0; i < count && i < units_.size(); ++i) {
        UnitPtr attacker = units_[i];
        if (isCreep(*attacker) != !forTowers) continue;
        const size_t max = size_t(std::max(attacker->getMaxTargets(), 0));
        // A tower that takes fewer than all in a mode other than the
        // standard one ranks the candidates, and orders them itself.
        const bool ranked = forTowers && max != 0 && attacker->getTargetMode() != TargetMode::standard;
        candidates_.clear();
        targets.clear();
        if (indexed && forTowers && !ranked) {
            // Registry order, the first that qualify: a merge of the cells
            // that stops at the limit instead of sorting every candidate.
            index_.visitAscending(attacker->getPosition(), std::fabs(attacker->getRadius()), [&](uint32_t k) {
                if (k >= units_.size()) return false;
                if (checkAvailableTarget(units_[k].get(), attacker.get())) targets.push_back(units_[k]);
                return max == 0 || targets.size() < max;
            });
            attacker->capture_targets(targets);
            continue;
        }
        if (indexed) {
            index_.query(attacker->getPosition(), std::fabs(attacker->getRadius()), candidates_,
                         ranked ? TargetIndex::Order::cells : TargetIndex::Order::ascending);
        } else {
            for (uint32_t k = 0; k < count && k < units_.size(); ++k)
                if (isCandidate(*units_[k])) candidates_.push_back(k);
        }
        if (ranked) {
            pickTargetsByMode(*attacker, max, !indexed);
        } else if (forTowers) {
            // Registry order: the first creep that qualifies comes first.
            for (uint32_t k : candidates_) {
                if (max != 0 && targets.size() >= max) break;
                if (k >= units_.size()) break;
                if (checkAvailableTarget(units_[k].get(), attacker.get())) targets.push_back(units_[k]);
            }
        } else {
            keyed_.clear();
            for (uint32_t k : candidates_) {
                if (k >= units_.size()) break;
                Unit* c = units_[k].get();
                if (!checkAvailableTargetForEnemy(c, attacker.get())) continue;
                const float dx = c->getPosition().x - attacker->getPosition().x;
                const float dy = 1.5f * std::fabs(c->getPosition().y - attacker->getPosition().y);
                keyed_.emplace_back(dx * dx + dy * dy, k);
            }
            // Nearest first; equal keys keep registry order.
            std::sort(keyed_.begin(), keyed_.end());
            for (const auto& [key, k] : keyed_) {
                if (max != 0 && targets.size() >= max) break;
                targets.push_back(units_[k]);
            }
        }
        attacker->capture_targets(targets);
    }
    targets.clear();
}

float GameBoard::rankAt(TargetMode mode, uint32_t k, const Unit& candidate, const Unit& attacker) {
    switch (mode) {
        case TargetMode::strongest:
        case TargetMode::weakest: {
            if (healthAt_.empty()) {
                // The healths as the search started: nothing it calls changes one.
                healthAt_.resize(units_.size());
                for (size_t i = 0; i < units_.size(); ++i) healthAt_[i] = targetRank(TargetMode::weakest, *units_[i], attacker);
            }
            return mode == TargetMode::weakest ? healthAt_[k] : -healthAt_[k];
        }
        case TargetMode::first:
        case TargetMode::last: {
            // The way left costs a walk over the route: once a creep a search.
            if (wayAt_.empty()) wayAt_.assign(units_.size(), -1.f);
            if (wayAt_[k] < 0) wayAt_[k] = targetRank(TargetMode::first, candidate, attacker);
            return mode == TargetMode::first ? wayAt_[k] : -wayAt_[k];
        }
        default: return targetRank(mode, candidate, attacker);
    }
}

void GameBoard::pickTargetsByMode(Unit& attacker, size_t max, bool reference) {
    const TargetMode mode = attacker.getTargetMode();
    keyed_.clear();
    if (reference) {
        // Every qualifying candidate, in registry order, then a stable sort
        // by rank alone, which keeps that order among equals.
        for (uint32_t k : candidates_) {
            if (k >= units_.size()) break;
            Unit* c = units_[k].get();
            if (checkAvailableTarget(c, &attacker)) keyed_.emplace_back(targetRank(mode, *c, attacker), k);
        }
        std::stable_sort(keyed_.begin(), keyed_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (keyed_.size() > max) keyed_.resize(max);
    } else {
        // The best `max` so far by (rank, registry position), which orders
        // every pair as the stable sort does. The candidates come cell by
        // cell: one that does not come before the worst kept cannot enter,
        // and the full test is made only for those that would, so most
        // candidates cost a rank alone.
        for (uint32_t k : candidates_) {
            if (k >= units_.size()) continue;
            Unit* c = units_[k].get();
            const std::pair<float, uint32_t> entry(rankAt(mode, k, *c, attacker), k);
            if (keyed_.size() >= max && !(entry < keyed_.back())) continue;
            if (!checkAvailableTarget(c, &attacker)) continue;
            keyed_.insert(std::upper_bound(keyed_.begin(), keyed_.end(), entry), entry);
            if (keyed_.size() > max) keyed_.pop_back();
        }
    }
    for (const auto& [rank, k] : keyed_) targets_.push_back(units_[k]);
}

// Appends to out without clearing it and filters by distance alone, not by type or health. The
// pointers do not own their units.
void GameBoard::getTargetsByRadius(std::vector<Unit*>& out, const eng::Vec2& centre, float radius) {
    for (const UnitPtr& u : units_)
        if (checkRadiusByEllipse(centre, aimPoint(*u), radius)) out.push_back(u.get());
}

void GameBoard::applyDamageBySector(Unit* attacker) {
    if (!attacker) return;
    // Holds a reference so that the attacker outlives the loop even if the damage leads to its
    // removal from the registry.
    UnitPtr keep(attacker);
    const bool attackerCreep = isCreep(*attacker);
    const bool attackerTower = attacker->getType() == UnitType::tower;
    const size_t count = units_.size();
    for (size_t i = 0; i < count && i < units_.size(); ++i) {
        UnitPtr u = units_[i];
        const UnitType type = u->getType();
        // Bullets and support units are never hit. Creeps spare creeps and towers spare towers,
        // but other attackers, such as bullets, can reach both.
        if (type == UnitType::bullet || type == UnitType::support) continue;
        if (attackerCreep && type == UnitType::creep) continue;
        if (attackerTower && type == UnitType::tower) continue;
        if (!allowsLayer(*attacker, u->getUnitLayer())) continue;
        if (!checkRadiusByEllipse(attacker->getPosition(), aimPoint(*u), attacker->getRadius())) continue;
        if (!checkTargetBySector(u.get(), attacker)) continue;
        u->applyDamage(attacker, 1.0f);
        if (u->getCurrentHealth() <= 0) {
            // The score uses full health plus armor, divided by the attacker's level plus one:
            // health 100 and armor 20 killed at level 1 give 60, at level 2 only 40.
            levelScore_ += (u->getHealth() + u->getShootEffect().armor) / float(attacker->getLevel() + 1);
            attacker->incFrag();
        }
        createEffect(attacker, u.get(), attacker->getEffectOnShoot());
    }
}

// Reaches towers only and goes through the same applyDamage as a hit, so whether health rises or
// falls is settled there. No score or frag is counted.
void GameBoard::applyHealingBySector(Unit* source) {
    if (!source) return;
    UnitPtr keep(source);
    const size_t count = units_.size();
    for (size_t i = 0; i < count && i < units_.size(); ++i) {
        UnitPtr u = units_[i];
        if (u->getType() != UnitType::tower) continue;
        if (!allowsLayer(*source, u->getUnitLayer())) continue;
        if (!checkRadiusByEllipse(source->getPosition(), aimPoint(*u), source->getRadius())) continue;
        if (!checkTargetBySector(u.get(), source)) continue;
        u->applyDamage(source, 1.0f);
        createEffect(source, u.get(), source->getEffectOnShoot());
    }
}
