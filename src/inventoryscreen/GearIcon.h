#pragma once
// GearIcon: one cell of the gear list: the picture of an item's kind and
// level, how many equal items the cell holds, and the time left while the
// item's timer runs. Built from "ini/inventory/gear.xml", or from
// "ini/inventory/gearwithcount.xml" when the cell holds more than one item;
// the macros "gear_image", "gear_name", "gear_level" and "gear_count" are
// set while the layout loads.
//   <gear imageN="images::inventory/cell.png">
//     <children>
//       <node type="sprite" name="picture" image="##gear_image##" pos="70x70"/>
//       <node type="text" name="time" font="fonts/main_24.fnt" pos="70x20"/>
//     </children>
//   </gear>
// The child "selection" (if any) is shown while the cell is selected, and
// "time" while a timer runs. The callback "rate" offers to pay for the
// timer to end now.
#include <string>

#include "framework/kxMenuItem.h"
#include "inventory/InventoryGear.h"

class GearIcon : public kxMenuItem {
public:
    static constexpr const char* kPictures = "images::inventory/gear/";

    static eng::IntrusivePtr<GearIcon> create(const InventoryGear::ItemPtr& item, int count);
    ~GearIcon() override;
    bool init(const InventoryGear::ItemPtr& item, int count);

    // "images::inventory/gear/" + kind + level + ".png"
    static std::string picture(const std::string& kind, int level);

    const InventoryGear::ItemPtr& getItem() const { return item_; }
    int getCount() const { return count_; }
    void setMarked(bool marked);

    MenuCallback get_callback_by_description(const std::string& description) override;

private:
    using kxMenuItem::init;
    void showTime(float remaining);

    InventoryGear::ItemPtr item_;
    int count_ = 0;
    bool marked_ = false;
};
