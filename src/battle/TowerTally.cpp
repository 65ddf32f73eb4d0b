/*
 * Keeps a lasting row per built tower and a map from towers on the board to row indices, which
 * stay valid because only clear drops rows.
 */
#include "battle/TowerTally.h"

#include <algorithm>

#include "battle/Bullet.h"
#include "battle/Unit.h"

void TowerTally::clear() {
    rows_.clear();
    live_.clear();
}

void TowerTally::onBuilt(const Unit* tower) {
    if (!tower) return;
    live_[tower] = rows_.size();
    rows_.push_back(Row{tower->getUnitFamilyName(), int(std::max(1u, tower->getLevel())), 0, 0, tower->getTargetMode()});
}

void TowerTally::onUpgraded(const Unit* from, const Unit* to) {
    auto it = live_.find(from);
    if (it == live_.end() || !to) return;
    const size_t row = it->second;
    live_.erase(it);
    live_[to] = row;
    rows_[row].level = int(std::max(1u, to->getLevel()));
}

// The row stays; dropping the pointer keeps a later unit at the same address from being credited
// to it.
void TowerTally::onRemoved(const Unit* tower) { live_.erase(tower); }

void TowerTally::onTargetMode(const Unit* tower) {
    auto it = live_.find(tower);
    if (it != live_.end()) rows_[it->second].mode = tower->getTargetMode();
}

void TowerTally::onDamage(const Unit* source, float damage, bool killed) {
    // A bullet still flying after its tower was removed finds no entry below, so its damage is not
    // counted.
    if (auto* bullet = dynamic_cast<const Bullet*>(source)) source = bullet->getShooter();
    auto it = source ? live_.find(source) : live_.end();
    if (it == live_.end()) return;
    Row& row = rows_[it->second];
    if (damage > 0) row.damage += damage;
    if (killed) ++row.kills;
}
