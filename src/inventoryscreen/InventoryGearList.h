#pragma once
// InventoryGearList: the grid of the inventory's cells ("gearlist"): one
// icon per group of equal items (GearIcon), then empty cells from
// "ini/inventory/emptyspace.xml" up to the capacity. It rebuilds itself
// whenever the inventory changes. A tap selects a cell; an icon dragged
// sideways out of the grid is dropped where the finger is lifted.
//   <node type="gearlist" name="gearlist" scissorrect="0x0,900x700" scissorenabled="yes"
//         scrollenabled="yes" allowscrollbyx="no" gridsize="150x-150" cols="6"
//         alignstartpos="0x700"/>
#include "engine/Sprite.h"
#include "framework/NodeExt.h"
#include "framework/Observer.h"
#include "framework/ScrollMenu.h"
#include "inventoryscreen/GearIcon.h"
#include "inventory/InventoryGear.h"

class InventoryGearList : public ScrollMenu, public NodeExt {
public:
    using ItemPtr = InventoryGear::ItemPtr;

    static eng::IntrusivePtr<InventoryGearList> create() { return eng::make<InventoryGearList>(); }
    InventoryGearList() = default;
    ~InventoryGearList() override;
    bool init() override;

    // Rebuilds the cells from the inventory, keeping the selected item's
    // cell selected when it still has one.
    void fetch();
    // Selects the cell holding the item (none for an empty reference) and
    // tells onSelect with the cell's first item.
    void select(const ItemPtr& item);
    using ScrollMenu::select;
    const ItemPtr& getSelected() const { return selected_; }
    int getSelectedCount() const { return selectedCount_; }
    GearIcon* iconOf(const ItemPtr& item) const;
    size_t getIconCount() const { return icons_.size(); }

    // The selected item (or empty) and the number of items its cell holds.
    Observer<InventoryGearList, void(const ItemPtr&, int)> onSelect;
    // An item dropped at a point of the screen (world coordinates).
    Observer<InventoryGearList, void(const eng::Vec2&, const ItemPtr&)> onDrop;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // Starts and ends a drag as the touches do; for tests and tools.
    void drag(GearIcon* icon, const eng::Vec2& world);
    void drop(const eng::Vec2& world);

private:
    void onTap(GearIcon* icon);
    void stopDragging();

    std::vector<eng::IntrusivePtr<GearIcon>> icons_;
    std::vector<InventoryGear::List> groups_;  // one per icon
    ItemPtr selected_;
    int selectedCount_ = 0;
    eng::IntrusivePtr<GearIcon> pressed_;
    eng::IntrusivePtr<eng::Sprite> ghost_;
    ItemPtr dragged_;
};
