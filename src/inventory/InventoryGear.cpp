/*
 * Keeps the list of gear items and the number of cells, and mirrors both in the user data.
 * onCreate() hooks up the reload signal and a one-second tick, then load() rebuilds the list from
 * the stored string. Adding, removing and merging check first, change items_, sort it, tell the
 * observer and flush. The sort matters beyond display: group() finds stacks by comparing
 * neighbours, and the cells in use are counted from its groups. So code that changes items_ or an
 * item's state has to sort again before room is asked for.
 */
#include "inventory/InventoryGear.h"

#include <algorithm>
#include <climits>
#include <set>

#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "inventory/GearsBase.h"
#include "inventory/TowerEquipment.h"

namespace {

const char* const kData = "InventoryGear_data";
const char* const kLastId = "InventoryGear_lastid";
const char* const kCapacity = "InventoryGear_capacity";
const char* const kTick = "InventoryGear";

// Says nothing about being equipped; callers test that themselves.
bool equalIdle(const GearItem& a, const GearItem& b) {
    return a.isIdle() && b.isIdle() && a.getName() == b.getName() && a.getLevel() == b.getLevel();
}

}  // namespace

// The key and target must match those given to schedule() in onCreate(), or the tick would outlive
// this object.
InventoryGear::~InventoryGear() { eng::Director::getInstance().getScheduler().unschedule(kTick, this); }

void InventoryGear::onCreate() {
    UserData::ProgressReloaded.add(UserData::kInventoryListener, [] {
        // The check keeps a reload from creating the inventory just to read it again.
        if (InventoryGear::isCreated()) InventoryGear::shared().clear();
    });
    eng::Director::getInstance().getScheduler().schedule([](float dt) { InventoryGear::shared().update(dt); }, this,
                                                         1.0f, false, kTick);
    load();
}

void InventoryGear::load() {
    UserData& user = UserData::shared();
    items_.clear();
    lastId_ = std::max(0, user.get(kLastId, 0));
    // A missing value reads as 0 and becomes 100; a stored 5000 becomes 1000.
    capacity_ = std::clamp(user.get(kCapacity, 0), GearsBase::kDefaultInventoryCapacity, kMaxCapacity);

    const std::string data = user.get_str(kData);
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('}', start);
        // A last piece without its "}" is still tried. Pieces that deserialize() turns into null
        // are skipped.
        if (end == std::string::npos) end = data.size();
        if (ItemPtr item = GearItem::deserialize(data.substr(start, end - start))) items_.push_back(item);
        start = end + 1;
    }
    // Ids must stay unique, and new ones must not repeat stored ones: an
    // item whose id is taken (or not positive) gets a fresh one.
    std::set<int> seen;
    List renumber;
    for (const ItemPtr& item : items_) {
        // insert() reports false for an id already seen, so the first holder keeps it. With a
        // counter of 2, stored ids 4, 4 and 0 leave the first 4 alone, raise the counter to 4, and
        // give the others 5 and 6.
        if (item->getID() <= 0 || !seen.insert(item->getID()).second) {
            renumber.push_back(item);
        } else {
            lastId_ = std::max(lastId_, item->getID());
        }
    }
    // Waits until the loop is over, when the highest valid stored id is known.
    for (const ItemPtr& item : renumber) item->setID(nextId());
    sort();
    // Nothing stored is dropped; the inventory only takes new gear again
    // once there is room.
    if (reservedSpace() > capacity_)
        eng::logAt(eng::LogLevel::Warning, "gear inventory: %d items take %d cells of %d; new gear waits for room",
                   int(items_.size()), reservedSpace(), capacity_);

    TowerEquipment::shared().clear();

    bool ended = false;
    // Loops over a copy, so a change to items_ during an update cannot break the iteration.
    // update() stands left of the || so that it still runs for the items after the first ended
    // timer.
    for (const ItemPtr& item : List(items_)) ended = item->update() || ended;
    if (ended) {
        sort();
        observer.pushevent();
        flush();
    }
}

void InventoryGear::sort() {
    // Stable, so items that compare as equal keep their order between sorts.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return GearItem::compare(*a, *b); });
}

int InventoryGear::nextId() {
    auto used = [this](int id) {
        return std::any_of(items_.begin(), items_.end(), [id](const ItemPtr& i) { return i->getID() == id; });
    };
    // The INT_MAX test comes first because lastId_ + 1 would overflow there.
    if (lastId_ < INT_MAX && !used(lastId_ + 1)) return ++lastId_;
    // The counter ran out (or meets a stored id): the smallest free id.
    int id = 1;
    while (used(id)) ++id;
    // lastId_ is left alone, so an id from a gap does not set the counter back.
    return id;
}

int InventoryGear::equalIdleCount(const std::string& name, int level) const {
    return int(std::count_if(items_.begin(), items_.end(), [&](const ItemPtr& i) {
        return i->isIdle() && !i->isEquipped() && i->getName() == name && i->getLevel() == level;
    }));
}

int InventoryGear::cellsNeededFor(const std::string& name, int level, int count) const {
    if (count <= 0) return 0;
    // Levels below 1 count as 1, just as add() creates them.
    const long long stacked = equalIdleCount(name, std::max(1, level));
    auto cells = [](long long items) { return (items + kStackSize - 1) / kStackSize; };
    // With 8 equal items, 2 more fill the cell (1 - 1 = 0) and 3 more open another (2 - 1 = 1).
    return int(cells(stacked + count) - cells(stacked));
}

bool InventoryGear::hasRoomFor(const std::string& name, int level, int count) const {
    // Joining a stack takes no cell, even in an inventory stored over-full.
    const int needed = cellsNeededFor(name, level, count);
    return needed == 0 || needed <= capacity_ - reservedSpace();
}

InventoryGear::ItemPtr InventoryGear::add(const std::string& name, int level) {
    if (!hasRoomFor(name, level)) {
        eng::logIn("gear", eng::LogLevel::Debug, "inventory full: no room for [%s] level %d", name.c_str(), level);
        return nullptr;
    }
    ItemPtr item = GearItem::create(nextId(), name, std::max(1, level));
    items_.push_back(item);
    sort();
    // Listeners run before flush(), so they see the new list while the user data still holds the
    // old one.
    observer.pushevent();
    flush();
    return item;
}

void InventoryGear::remove(const ItemPtr& item) {
    if (item) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const ItemPtr& i) {
            // Matches by id, not by pointer, and passes over an equipped item, which then stays.
            return i->getID() == item->getID() && !i->isEquipped();
        });
        if (it != items_.end()) {
            items_.erase(it);
            sort();
            flush();
        }
    }
    // Told even if nothing was removed, including for a null item.
    observer.pushevent();
}

InventoryGear::ItemPtr InventoryGear::partnerFor(const ItemPtr& item) const {
    if (!item) return nullptr;
    for (const ItemPtr& other : items_) {
        // Because equalIdle() needs both to be idle, an item with a running timer finds no
        // partner. The first match in sort order is taken.
        if (other != item && !other->isEquipped() && equalIdle(*other, *item)) return other;
    }
    return nullptr;
}

bool InventoryGear::hasRoomToUpgrade(const ItemPtr& item) const {
    if (!item) return false;
    // The upgrading item leaves its stack for a cell of its own; the stack
    // frees one only when the pair was all of its last cell.
    const long long stacked = equalIdleCount(item->getName(), item->getLevel());
    // The count includes the item itself, so below 2 there is no pair. Room is not the obstacle
    // then; upgrade() refuses for want of a partner.
    if (stacked < 2) return true;
    auto cells = [](long long items) { return (items + kStackSize - 1) / kStackSize; };
    // Taking over the freed cell is fine even in an inventory stored over-full.
    const bool freesACell = cells(stacked) > cells(stacked - 2);
    return freesACell || reservedSpace() < capacity_;
}

bool InventoryGear::upgrade(const ItemPtr& item) {
    // The pointer must be the one stored under its id, so an item object from before a reload is
    // refused.
    if (!item || get(item->getID()) != item || item->isEquipped() || !item->isIdle()) return false;
    if (item->getLevel() >= GearsBase::shared().maxLevel()) return false;
    ItemPtr partner = partnerFor(item);
    if (!partner) return false;
    if (!hasRoomToUpgrade(item)) return false;
    item->merge();
    // partner was just taken from items_, so the result of find() is not compared with end().
    items_.erase(std::find(items_.begin(), items_.end(), partner));
    sort();
    observer.pushevent();
    flush();
    return true;
}

InventoryGear::ItemPtr InventoryGear::get(int id) const {
    for (const ItemPtr& item : items_) {
        if (item->getID() == id) return item;
    }
    return nullptr;
}

// Appends, so what the caller already has in the list stays.
void InventoryGear::fetch(List& items) const { items.insert(items.end(), items_.begin(), items_.end()); }

void InventoryGear::group(std::vector<List>& groups) const {
    for (const ItemPtr& item : items_) {
        if (item->isEquipped()) continue;
        // Comparing with the last group is enough because the sort puts equal idle items side by
        // side: 12 of them give groups of 10 and 2. An item that is not idle gets a group of its
        // own.
        if (!groups.empty() && groups.back().size() < size_t(kStackSize) && equalIdle(*groups.back().front(), *item)) {
            groups.back().push_back(item);
        } else {
            groups.push_back({item});
        }
    }
}

int InventoryGear::reservedSpace() const {
    std::vector<List> groups;
    group(groups);
    int extracting = 0;
    // Adds 1 for each extracting item, since group() leaves out equipped ones: 12 equal idle items
    // and one extracting while still equipped take 2 + 1 = 3 cells.
    for (const ItemPtr& item : items_) extracting += item->getState() == GearItem::kExtracting;
    return int(groups.size()) + extracting;
}

bool InventoryGear::isExistEqual(const std::string& name, int level) const {
    return std::any_of(items_.begin(), items_.end(), [&](const ItemPtr& i) {
        return i->isIdle() && !i->isEquipped() && i->getName() == name && i->getLevel() == level;
    });
}

void InventoryGear::capacityAdd(int cells) {
    // The sum is made in long long so it cannot overflow before the clamp: 990 + 20 gives 1000. A
    // negative count cannot go below the default.
    capacity_ = int(std::clamp<long long>((long long)capacity_ + cells, GearsBase::kDefaultInventoryCapacity,
                                          kMaxCapacity));
    observer.pushevent();
    // Bought cells are kept at once: the gold paid for them is saved too.
    flush();
}

void InventoryGear::clear() {
    // Erases nothing in the user data: the list, counter and capacity are replaced by what is
    // stored there now.
    load();
    observer.pushevent();
}

void InventoryGear::flush() {
    std::string data;
    // load() cuts at "}", so an item's stored form must not contain that character.
    for (const ItemPtr& item : items_) data += item->serialize() + "}";
    UserData& user = UserData::shared();
    user.write(kData, data);
    user.write(kLastId, lastId_);
    user.write(kCapacity, capacity_);
    user.save();
}

void InventoryGear::update(float) {
    bool ended = false;
    for (const ItemPtr& item : List(items_)) ended = item->update() || ended;
    // A tick in which no timer ended stops here, so quiet seconds cost no sort, no notice and no
    // save.
    if (!ended) return;
    sort();
    observer.pushevent();
    flush();
}
