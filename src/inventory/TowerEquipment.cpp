/*
 * Keeps the list of gear items on each tower type and turns it into battle factors. The lists are
 * rebuilt from the user data and the inventory, then changed by attaching an item or by an
 * extraction timer running out; each such change is written back before the inventory's observers
 * are told. An item's own holder and its place in a list have to agree, so both are set together.
 * The equipment listens to the timer of each listed item, and drops that listener when the item
 * leaves the list.
 */
#include "inventory/TowerEquipment.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "framework/ValueConvert.h"
#include "inventory/GearsBase.h"

namespace {

const std::string kKey = "attachedgears";
// The equipment is one listener of each attached item's timer.
constexpr long long kListenerId = 0;

}  // namespace

// The timer callbacks hold a pointer to this object, so they are taken off the items before it
// goes.
TowerEquipment::~TowerEquipment() { forgetAll(); }

void TowerEquipment::onCreate() {
    // The inventory rebuilds the equipment once its items are read; when it
    // exists already, rebuild from it now.
    if (InventoryGear::isCreated()) {
        clear();
    } else {
        InventoryGear::shared();
    }
}

// Listeners are removed while the lists still lead to the items; once towers_ is empty there is no
// way back to them. The items keep their holder and state.
void TowerEquipment::forgetAll() {
    for (auto& [tower, items] : towers_) {
        for (const ItemPtr& item : items) item->timeObserver.remove(kListenerId);
    }
    towers_.clear();
}

// The callback keeps a plain pointer, since an ItemPtr stored in the item's own observer would
// keep the item alive for good. One id serves all items because each has its own observer.
void TowerEquipment::listen(GearItem* item) {
    item->timeObserver.add(kListenerId, [this, item](float remaining) { onTimer(item, remaining); });
}

void TowerEquipment::clear() {
    forgetAll();
    InventoryGear& inventory = InventoryGear::shared();
    UserData& user = UserData::shared();
    std::vector<std::string> names;
    kxTowersInfo::shared().fetch(names);
    // Covers all towers, so an id listed under two of them stays with the first in catalogue
    // order.
    std::set<int> taken;
    for (const std::string& tower : names) {
        // Creates the entry even for a tower without gear, so flush() writes a key for it too.
        List& list = towers_[tower];
        std::istringstream ids(user.get_str(kKey + tower));
        for (std::string id; std::getline(ids, id, ',');) {
            ItemPtr item = inventory.get(strToInt(id));
            // An id of no item, an item listed twice, or a second item of a
            // kind on one tower (unless one of them is coming off) is skipped.
            if (!item || taken.count(item->getID())) continue;
            // With 12 and 15 both of kind "power" and both staying on, "12,15" keeps 12 and skips
            // 15; if 12 is coming off, both are kept. A skipped item is not marked as taken, so a
            // later tower may still claim it, or the sweep below frees it.
            ItemPtr current = slot(tower, item->getName());
            if (current && current->getState() != GearItem::kExtracting && item->getState() != GearItem::kExtracting)
                continue;
            taken.insert(item->getID());
            // The list decides: whatever holder the item named before is replaced by the tower
            // that lists it.
            item->equip(tower);
            list.push_back(item);
            listen(item.get());
        }
    }
    // An item that names a holder which does not list it (a tower gone from
    // the catalogue, a damaged save) would be neither on a tower nor in the
    // inventory: it comes back to the inventory.
    List items;
    // Runs after all the lists are read, because only then does an id absent from taken mean that
    // no tower holds the item.
    inventory.fetch(items);
    for (const ItemPtr& item : items) {
        if (!item->isEquipped() || taken.count(item->getID())) continue;
        // The extraction is stopped before the holder is emptied, so the item does not return with
        // that timer still running.
        if (item->getState() == GearItem::kExtracting) item->stopTimer();
        item->equip(std::string());
    }
}

// Hears each tick of an attached item's timer, but acts only when nothing remains and the item is
// being extracted. A counted reference is held meanwhile, since erasing the item from the list
// could otherwise drop the last one.
void TowerEquipment::onTimer(GearItem* item, float remaining) {
    if (remaining > 0 || item->getState() != GearItem::kExtracting) return;
    // The extraction ends: the item leaves its tower.
    ItemPtr keep(item);
    // The item's holder is the way to its list, so it is read here while it still names the tower.
    auto it = towers_.find(item->getHolder());
    if (it != towers_.end()) {
        List& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    // forgetAll() reaches listed items only, so an item that has left its list must lose the
    // listener here.
    item->timeObserver.remove(kListenerId);
    flush();
    InventoryGear::shared().observer.pushevent();
}

// All checks come before the first change, so a refusal leaves everything as it was. On success
// the list, the holder and the listener are set and both stores are written before observers are
// told, so they read the finished state.
bool TowerEquipment::add(const std::string& tower, const ItemPtr& item) {
    InventoryGear& inventory = InventoryGear::shared();
    // Compares the pointer as well as the id: an item that the inventory does not itself hold
    // under that id is refused.
    if (tower.empty() || !item || inventory.get(item->getID()) != item) return false;
    if (item->isEquipped() || !item->isIdle()) return false;
    ItemPtr current = slot(tower, item->getName());
    // An item coming off does not block its successor, so a tower can hold two of a kind until the
    // timer ends.
    if (current && current->getState() != GearItem::kExtracting) return false;
    towers_[tower].push_back(item);
    item->equip(tower);
    listen(item.get());
    flush();
    inventory.flush();
    inventory.observer.pushevent();
    return true;
}

// Only starts the extraction; onTimer() takes the item out of the list later. A second call during
// the extraction is refused, as the item is no longer idle.
bool TowerEquipment::remove(const std::string& tower, const ItemPtr& item) {
    auto it = towers_.find(tower);
    if (!item || it == towers_.end() || !item->isIdle()) return false;
    if (std::find(it->second.begin(), it->second.end(), item) == it->second.end()) return false;
    item->extract();
    InventoryGear& inventory = InventoryGear::shared();
    // Only the inventory is written: the item's state changed, while the tower's list of ids is
    // still the same.
    inventory.flush();
    inventory.observer.pushevent();
    return true;
}

bool TowerEquipment::isExist(const std::string& tower, const std::string& name) const { return find(tower, name) != 0; }

// Appends to the caller's list without emptying it; an unknown tower adds nothing.
void TowerEquipment::getEquipment(const std::string& tower, List& items) const {
    auto it = towers_.find(tower);
    if (it != towers_.end()) items.insert(items.end(), it->second.begin(), it->second.end());
}

// Goes by list order and ignores extraction, unlike slot(). With a level 1 item coming off and a
// level 3 one attached after it, this returns 1 until the first has left, then 3.
int TowerEquipment::find(const std::string& tower, const std::string& name) const {
    auto it = towers_.find(tower);
    if (it == towers_.end()) return 0;
    for (const ItemPtr& item : it->second) {
        if (item->getName() == name) return item->getLevel();
    }
    return 0;
}

// An item staying on wins wherever it stands in the list; the first one coming off is remembered
// and returned only if the loop finds none staying.
TowerEquipment::ItemPtr TowerEquipment::slot(const std::string& tower, const std::string& name) const {
    auto it = towers_.find(tower);
    if (it == towers_.end()) return nullptr;
    ItemPtr leaving;
    for (const ItemPtr& item : it->second) {
        if (item->getName() != name) continue;
        if (item->getState() != GearItem::kExtracting) return item;
        if (!leaving) leaving = item;
    }
    return leaving;
}

// The gear's power is added to the base, not multiplied: a base of 1 and a level worth 0.15 give
// 1.15. Level 0 means no such item, and the base is returned alone.
float TowerEquipment::value(const std::string& tower, const char* kind, float base) const {
    const int level = find(tower, kind);
    return level == 0 ? base : base + GearsBase::shared().power(kind, level);
}

// The kind that feeds damage is called "power"; the other four kinds carry the name of their
// factor. The strings have to match the items' names, or the bonus is silently left out.
float TowerEquipment::getDamage(const std::string& tower) const {
    return value(tower, "power", GearsBase::shared().baseDamage());
}
float TowerEquipment::getRadius(const std::string& tower) const {
    return value(tower, "radius", GearsBase::shared().baseRadius());
}
float TowerEquipment::getRate(const std::string& tower) const {
    return value(tower, "rate", GearsBase::shared().baseRate());
}
float TowerEquipment::getCrit(const std::string& tower) const {
    return value(tower, "crit", GearsBase::shared().baseCrit());
}
float TowerEquipment::getCritvalue(const std::string& tower) const {
    return value(tower, "critvalue", GearsBase::shared().baseCritvalue());
}

// Joins the ids with commas in list order, which clear() restores. A tower whose last item has
// left gets an empty string, which overwrites its old ids.
void TowerEquipment::flush() {
    UserData& user = UserData::shared();
    for (const auto& [tower, items] : towers_) {
        std::string ids;
        for (const ItemPtr& item : items) ids += (ids.empty() ? "" : ",") + toStr(item->getID());
        user.write(kKey + tower, ids);
    }
}
