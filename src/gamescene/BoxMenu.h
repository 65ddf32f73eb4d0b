#pragma once
// BoxMenu: the skill box of the battle screen, a panel of cooldown buttons,
// one per bonus item. The player opens the box, chooses an item and taps
// the battlefield; the box tells its listeners which item to drop where,
// and after a drop the battle screen calls itemWasCreated(), which takes a
// consumable item from the player's stock and restarts that button's
// cooldown. States: closed, open, waiting for a target.
//
// "ini/gamescene/skillsmenu.xml" ("boxitems" must come before the buttons,
// whose callbacks are the item names):
//   <skills pos="0x0">
//     <boxitems><item name="bonusitem_bomb" consumable="yes"/></boxitems>
//     <paramcollection><autoclose value="yes"/></paramcollection>
//     <children>
//       <node type="menuitem" name="open" callback="open" .../>
//       <node type="menuitemcooldown" name="bonusitem_bomb" callback="bonusitem_bomb" ...>
//         <children><node type="text" name="count" .../></children>
//       </node>
//     </children>
//     <events><e name="open">...</e><e name="open2">...</e><e name="close">...</e></events>
//   </skills>
// "open" runs when the box leaves the closed state, "open2" on every return
// to the open state, "close" when it closes. With "autoclose" a tap beside
// the open box, and a drop, close it. A button's child "count" shows the
// stock of a consumable item; a button without stock is disabled. A button
// with the callback "itemshop" opens the item shop over the paused battle;
// when it closes, the box shows the stock bought.
#include <map>
#include <string>

#include "engine/Menu.h"
#include "framework/FiniteState.h"
#include "framework/NodeExt.h"
#include "framework/Observer.h"
#include "gamescene/MenuItemCooldown.h"

class BoxMenu : public eng::Menu, public NodeExt, public FiniteState::Machine {
public:
    enum State { kStateClose = 0, kStateOpen = 1, kStateWait = 2 };
    enum Event { kEventOpen = 0, kEventClose = 1, kEventChoose = 2, kEventBack = 3 };
    struct Item {
        bool consumable = false;
    };
    // (box, item name, point on the map)
    Observer<BoxMenu, void(BoxMenu*, const std::string&, const eng::Vec2&)> listeners;

    static eng::IntrusivePtr<BoxMenu> create(const std::string& path);
    using eng::Menu::init;
    bool init(const std::string& path);

    // The first wave started: the buttons with stock become ready.
    void activate();
    void deactivate();
    void displayCountItems();
    bool isItemActive(const std::string& name) const;
    void consume(const std::string& name);
    // A drop succeeded.
    void itemWasCreated(const std::string& name);
    void openPanel() { push_event(kEventOpen); }
    void closePanel() { push_event(kEventClose); }
    // Ignores taps for half a second.
    void tempDisable();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    bool createItem(const eng::Vec2& point);

    MenuCallback get_callback_by_description(const std::string& name) override;
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    void onEnter() override;

    int getStateId() const;
    const std::string& getPendingItem() const { return pending_; }
    MenuItemCooldown* getSelectedButton() const { return selected_.get(); }
    MenuItemCooldown* getButton(const std::string& name) const;
    const std::map<std::string, Item>& getItems() const { return items_; }

private:
    void buildMachine();
    void open();
    void close();
    void close_deactivate();
    void choose(eng::Ref* sender, const std::string& name);
    bool autoclose() const;

    eng::IntrusivePtr<MenuItemCooldown> selected_;
    std::string pending_;
    std::map<std::string, Item> items_;
};
