#pragma once
// ShopGear: the gear shop ("ini/layers/shopgears.xml"). A scroll menu
// "gears" holds one button per gear and level on offer; its price is the
// text of the button's label "normal/cost" (a currency sign may lead it).
// Buying asks first; without the gold the question stays open, and a full
// inventory turns the purchase into the offer of more cells.
//   <node type="scrollmenu" name="gears" ...>
//     <items>
//       <item name="power3" imageN="images::shop/gear_slot.png" callback="buy:power:3">
//         <children><node name="normal"><children>
//           <node type="text" name="cost" text="600"/>
//         </children></node></children>
//       </item>
//     </items>
//   </node>
// The mouse wheel scrolls the list a row at a time, and so do the buttons
// with the callbacks "scrollup" and "scrolldown".
#include <string>

#include "engine/Event.h"
#include "framework/LayerExt.h"

class ShopGear : public LayerExt {
public:
    static eng::IntrusivePtr<ShopGear> create() { return eng::make<ShopGear>(); }
    bool init() override;

    void mouseScroll(eng::EventMouse* event);
    // The price written on the button; 0 when it has none.
    static int getCost(eng::Ref* sender);
    void cb_buy(eng::Ref* sender, const std::string& gear, int level);
    bool cb_buyAnswer(int answer, const std::string& gear, int level, int cost);

    MenuCallback get_callback_by_description(const std::string& name) override;
};
