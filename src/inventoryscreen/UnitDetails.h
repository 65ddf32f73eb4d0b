#pragma once
// UnitDetails: the panel of the selected tower type ("unitdetails"): its
// name and description, one gear slot per kind and the factors its gear
// gives. The layout names the slots "slots/power" ... "slots/critvalue"
// (menu items; a slot shows the attached item's picture in its child
// "gear"), the labels "caption", "desc", "stats/damage" ... "stats/critvalue",
// and an optional node "info" that receives the tower's page
// "ini/unitinfo/" + name + ".xml".
//   <node type="unitdetails" name="unitdetails">
//     <children>
//       <node type="menu" name="slots"><children>
//         <node type="menuitem" name="power" callback="slot:power" imageN="images::inventory/slot.png" pos="0x200"/>
//       </children></node>
//       <node type="node" name="stats"><children>
//         <node type="text" name="damage" font="fonts/main_32.fnt" pos="300x200"/>
//       </children></node>
//     </children>
//     <paramcollection><slotradius value="90"/></paramcollection>
//   </node>
// An item dropped within "slotradius" of the slot of its kind is offered
// for attaching (or for replacing what the slot holds); a tap on a slot
// offers to take its item off, or to attach the selected item of that kind.
#include <string>

#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "inventory/InventoryGear.h"

class InventoryLayer;

class UnitDetails : public eng::Node, public NodeExt {
public:
    static eng::IntrusivePtr<UnitDetails> create() { return eng::make<UnitDetails>(); }
    bool init() override;

    void setOwner(InventoryLayer* owner) { owner_ = owner; }
    // Shows the tower type (empty: none).
    void selectTower(const std::string& tower);
    const std::string& getTower() const { return tower_; }
    // Refreshes the slots and the factors of the tower type.
    void fetchStats(const std::string& tower);
    void fetch() { fetchStats(tower_); }

    // An item dropped at a point of the screen (world coordinates); true
    // when it met the slot of its kind and a flow started.
    bool onThrowGear(const eng::Vec2& position, const InventoryGear::ItemPtr& item);
    // The slot of a kind; null when the layout has none.
    eng::Node* slot(const std::string& kind);

    // A tap on the slot of a kind ("slot:KIND").
    void onSlot(const std::string& kind);

    MenuCallback get_callback_by_description(const std::string& description) override;

private:
    void fetchSlots();
    void setText(const std::string& path, const std::string& text);
    float slotRadius() const;

    InventoryLayer* owner_ = nullptr;
    std::string tower_;
};
