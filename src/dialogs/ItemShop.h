#pragma once
// ItemShop: the shop of bonus items. Buys packs of 1, 5 and 10 of an item
// for gold, and raises an item's level one step at a time (each step asks
// first, unless the player ticked "don't ask again"). Prices come from
// "ini/database.xml": per item "cost" (index 0: one item, index k: level
// k), "cost5", "cost10" and "maxlevel" (level buttons + 1); the section
// "itemshop" names the items the shop keeps besides them and the gift:
//   <itemshop><items>bonusitem_lighting bonusitem_healing</items><gift>50</gift></itemshop>
//
// Layout ("ini/layers/itemshop.xml", "ini/layers/itemshop_upgrade.xml"):
//   <shop activeitem="">
//     <boxitems><bonusitem_bomb consumable="yes"/></boxitems>
//     <children>
//       <node type="menu" name="menu"><children>
//         <node type="menuitem" name="bonusitem_bomb_buy" callback="buy:bonusitem_bomb">
//           <children><node name="normal"><children><node type="text" name="cost"/></children></node></children>
//         </node>   <!-- also _buy5 (callback "buy5:..."), _buy10 ("buy10:...") -->
//         <node type="text" name="bonusitem_bomb_count"/>
//       </children></node>
//       <node name="bonusitem_bomb"><children>          <!-- the level panel -->
//         <node type="menu" name="menu"><children>
//           <node type="menuitem" name="1" callback="upgrade:1">...normal/cost...</node>
//         </children></node>
//       </children></node>
//     </children>
//     <paramcollection><scorelayer value="ini/scores_itemshop.xml"/><goldprefix value=""/></paramcollection>
//   </shop>
// The layout opens a level panel by setting "activeitem" (a setproperty
// event); closing the shop then runs its event "show_select" instead.
// Level buttons carry the parameters "disablecolor" and "disableopacity".
// Prices show with the prefix "@" unless the parameter "goldprefix" says
// otherwise.
#include <map>
#include <string>
#include <vector>

#include "framework/LayerExt.h"

class ItemShop : public LayerExt {
public:
    struct Item {
        bool consumable = false;
    };

    static eng::IntrusivePtr<ItemShop> create(const std::string& path) { return eng::make<ItemShop>(path); }
    using LayerExt::init;
    bool init(const std::string& path);

    void fetchShop();
    void fetchUpgrade();
    // The per-item level macros (item + "_level": 1 for levels 1-3, 2 for
    // 4-6...) and, once per save, the starting gift of 50 of each item.
    static void initializeMacroses();
    // The items whose macros the shop keeps: the list of the table's
    // section "itemshop" (key "items"), then every other "bonusitem_"
    // section of the table.
    static std::vector<std::string> bonusItems();
    // Each item's starting gift: the section's "gift" (50 without one).
    static int startingGift();
    static int getCost(const std::string& name, int count);
    // The macro value of an item level: (max(level, 1) - 1) / 3 + 1.
    static int levelMacro(int level);

    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;
    MenuCallback get_callback_by_description(const std::string& name) override;
    // With a level panel open, goes back to the item list instead.
    void disappearance(bool force) override;

    void cb_buy(eng::Ref* sender, const std::string& item, int count);
    void cb_upgrade(eng::Ref* sender, int level);
    bool cb_upgradeAnswer(int answer, int level);

    const std::map<std::string, Item>& getItems() const { return items_; }
    const std::string& getActiveItem() const { return activeItem_; }

private:
    std::string goldText(int cost) const;

    std::map<std::string, Item> items_;
    std::string activeItem_;
};
