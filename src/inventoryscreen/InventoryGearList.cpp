/*
 * Shows the inventory as groups of equal items and turns touches into selections and drops. fetch
 * rebuilds icons_ and groups_ together, so one index names an icon and its items. A touch starts
 * by noting the pressed icon, its moves either scroll the grid or start a drag, and its end drops
 * the dragged item or goes on to the menu. Results leave through onSelect and onDrop.
 */
#include "inventoryscreen/InventoryGearList.h"

#include <algorithm>
#include <cmath>

#include "framework/ImageManager.h"
#include "framework/checkPointInNode.h"
#include "framework/xmlLoader.h"

InventoryGearList::~InventoryGearList() {
    if (InventoryGear::isCreated()) InventoryGear::shared().observer.remove((long long)objectId());
}

bool InventoryGearList::init() {
    if (!ScrollMenu::init() || !NodeExt::init()) return false;
    InventoryGear::shared().observer.add((long long)objectId(), [this] { fetch(); });
    fetch();
    return true;
}

void InventoryGearList::fetch() {
    removeAllItems();
    icons_.clear();
    groups_.clear();
    InventoryGear& inventory = InventoryGear::shared();
    std::vector<InventoryGear::List> groups;
    inventory.group(groups);
    ItemPtr keep;
    int keepCount = 0;
    for (const InventoryGear::List& group : groups) {
        auto icon = GearIcon::create(group.front(), int(group.size()));
        if (!icon) continue;
        GearIcon* raw = icon.get();
        // The callback holds a bare pointer: a counted one would make the icon own itself through
        // its callback and keep it from being released.
        icon->setCallback([this, raw](eng::Ref*) { onTap(raw); });
        addItem(icon);
        icons_.push_back(icon);
        groups_.push_back(group);
        for (const ItemPtr& item : group) {
            if (item != selected_) continue;
            // The selection moves to the group's first item. If the selected item is now second in
            // a group of 3, the first becomes selected with count 3.
            keep = group.front();
            keepCount = int(group.size());
            icon->setMarked(true);
        }
    }
    // Capacity 20 with 14 reserved adds 6 empty cells; a result of 0 or less adds none.
    const int empty = inventory.capacity() - inventory.reservedSpace();
    for (int i = 0; i < empty; ++i) {
        auto cell = eng::dynamicPointerCast<kxMenuItem>(xmlLoader::load_node("ini/inventory/emptyspace.xml"));
        if (!cell) break;
        addItem(cell);
    }
    align(getAlignedColums());
    // Listeners hear of a rebuild only if the item or its count changed, for example when a stack
    // of 3 shrinks to 2.
    const bool changed = keep != selected_ || keepCount != selectedCount_;
    selected_ = keep;
    selectedCount_ = keepCount;
    if (changed) onSelect.pushevent(selected_, selectedCount_);
}

GearIcon* InventoryGearList::iconOf(const ItemPtr& item) const {
    for (const auto& icon : icons_) {
        if (icon->getItem() == item) return icon.get();
    }
    return nullptr;
}

void InventoryGearList::select(const ItemPtr& item) {
    // Clearing first means an empty reference, or an item found in no group, ends as no selection;
    // onSelect is told even if nothing changed.
    selected_ = nullptr;
    selectedCount_ = 0;
    for (size_t i = 0; i < icons_.size(); ++i) {
        const InventoryGear::List& group = groups_[i];
        const bool mine = item && std::find(group.begin(), group.end(), item) != group.end();
        icons_[i]->setMarked(mine);
        if (mine) {
            selected_ = group.front();
            selectedCount_ = int(group.size());
        }
    }
    onSelect.pushevent(selected_, selectedCount_);
}

void InventoryGearList::onTap(GearIcon* icon) {
    // Listeners of the selection may change the inventory, and fetch then drops its icons; this
    // reference keeps the tapped one alive to the end.
    eng::IntrusivePtr<GearIcon> keep(icon);
    select(icon->getItem());
    // A running timer: the icon offers to finish it.
    if (icon->getItem()->getState() != GearItem::kIdle) {
        if (MenuCallback rate = icon->get_callback_by_description("rate")) rate(icon);
    }
}

// --- dragging ---------------------------------------------------------------

bool InventoryGearList::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    stopDragging();
    const bool taken = ScrollMenu::onTouchBegan(touch, event);
    // An empty cell is no GearIcon, so the cast leaves pressed_ empty and no drag can start from
    // it.
    pressed_ = dynamic_cast<GearIcon*>(getItemForTouch(touch));
    return taken;
}

void InventoryGearList::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (dragged_) {
        drag(nullptr, touch->getLocation());
        return;
    }
    const eng::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Sideways moves of an idle item take it out of the grid; other moves
    // scroll the grid.
    if (pressed_ && pressed_->getItem()->isIdle() && std::fabs(moved.x) > kDragThreshold &&
        std::fabs(moved.x) > std::fabs(moved.y)) {
        // A second reference holds the icon while select's listeners run, even if pressed_ is
        // reset meanwhile.
        eng::IntrusivePtr<GearIcon> icon = pressed_;
        forgetSelection();
        drag(icon.get(), touch->getLocation());
        return;
    }
    ScrollMenu::onTouchMoved(touch, event);
}

void InventoryGearList::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    pressed_.reset();
    if (dragged_) {
        drop(touch->getLocation());
        return;
    }
    ScrollMenu::onTouchEnded(touch, event);
}

void InventoryGearList::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    pressed_.reset();
    // A cancelled touch ends the drag without telling onDrop.
    stopDragging();
    ScrollMenu::onTouchCancelled(touch, event);
}

void InventoryGearList::drag(GearIcon* icon, const eng::Vec2& world) {
    if (icon && !dragged_) {
        dragged_ = icon->getItem();
        select(dragged_);
        ghost_ = ImageManager::shared().sprite(GearIcon::picture(dragged_->getName(), dragged_->getLevel()));
        // The picture follows the finger above everything of the screen.
        eng::Node* screen = getParent() ? getParent() : this;
        if (ghost_) {
            ghost_->setOpacity(200);
            ghost_->setScale(1.15f);
            screen->addChild(ghost_, 1000);
        }
    }
    // Later moves come with a null icon and just shift the picture. The finger's world point is
    // converted to the space of the picture's parent.
    if (ghost_ && ghost_->getParent()) ghost_->setPosition(ghost_->getParent()->convertToNodeSpace(world));
}

void InventoryGearList::drop(const eng::Vec2& world) {
    // The item is copied first because stopDragging clears dragged_, and the drag is over before
    // the listeners run.
    ItemPtr item = dragged_;
    stopDragging();
    if (item) onDrop.pushevent(world, item);
}

void InventoryGearList::stopDragging() {
    if (ghost_) ghost_->removeFromParent();
    ghost_.reset();
    dragged_.reset();
}
