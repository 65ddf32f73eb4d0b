#pragma once
// InventoryLayer: the inventory screen ("inventorylayer"), built from
// "ini/inventory/layer.xml". It joins the gear list ("gearlist"), the tower
// types ("unitlist") and the tower's panel ("unitdetails") and runs what
// the player does with gear: sell it for gold, merge two equal items, pay
// to finish a timer, buy cells, attach items to tower types and take them
// off. Each action asks first (DialogConfirm, unless "showdialogs" is "no"
// or the player ticked "don't ask again"); lacking gold changes nothing.
//   <layer type="inventorylayer" showdialogs="yes" dispatchkey="yes">
//     <children>
//       <node type="gearlist" name="gearlist" .../>
//       <node type="unitlist" name="unitlist" .../>
//       <node type="unitdetails" name="unitdetails" .../>
//       <node type="menu" name="gearbuttonsmenu"><children>
//         <node type="menuitem" name="sell" callback="sell" .../>     <!-- child normal/cost: the price -->
//         <node type="menuitem" name="upgrade" callback="upgrade" .../>
//       </children></node>
//     </children>
//   </layer>
// Callbacks: "close" (back to the map), "sell", "upgrade", "unitinfo",
// "expand" (buy cells) and "slot:KIND" (a tap on a slot of the panel).
// On a screen narrower than the layout's parameter "fitwidth", the layer's
// children shrink toward the screen's middle to fit, except those named in
// "fitexcept" (a list separated by ",": the background, the title bar).
#include <functional>
#include <string>

#include "framework/LayerExt.h"
#include "inventory/InventoryGear.h"
#include "dialogs/DialogConfirm.h"

class InventoryGearList;
class UnitDetails;
class UnitMenu;

class InventoryLayer : public LayerExt {
public:
    using ItemPtr = InventoryGear::ItemPtr;

    static eng::IntrusivePtr<InventoryLayer> create() { return eng::make<InventoryLayer>(); }
    ~InventoryLayer() override;
    bool init() override;
    // Finds the list, the tower types and the panel in the loaded layout and
    // connects them; runs on the first entry when nobody called it before.
    void prepare();
    void onEnter() override;

    // The inventory screen that holds a node; null when it is in none.
    static InventoryLayer* findOwner(eng::Node* node);

    void onSelectUnit(const std::string& name);
    void onSelectGear(const ItemPtr& item, int count);
    const ItemPtr& getSelectedItem() const { return selected_; }

    // The player's actions, each with its question first.
    void sell();
    void upgrade();
    void rateTime(const ItemPtr& item);
    void attachFlow(const std::string& tower, const ItemPtr& item);
    void extractFlow(const std::string& tower, const ItemPtr& item);
    // Offers more cells: "dialog_expandinventory.xml", or with `ask` (from
    // another screen, the inventory being full) "dialog_expandinventoryrequest.xml".
    // The dialog is pushed on the running scene; callers may listen to it.
    static eng::IntrusivePtr<DialogConfirm> expandInventory(bool ask);

    InventoryGearList* getGearList() const { return list_; }
    UnitMenu* getUnitMenu() const { return units_; }
    UnitDetails* getUnitDetails() const { return details_; }

    MenuCallback get_callback_by_description(const std::string& description) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    // Leaving the screen pops its scene (back to the map).
    void disappearance(bool force) override;
    // A resize undoes the shrink of the old size before the nodes follow
    // the new one, and shrinks them again for it afterwards.
    void onScreenSizeChanging(const eng::Size& from, const eng::Size& to) override;
    void onScreenSizeChanged(const eng::Size& from, const eng::Size& to) override;

private:
    // Asks with the dialog at `path` (named by its file) and runs `yes` on a
    // yes; runs it at once when dialogs are off or the player said not to
    // ask again. A dialog that cannot be read cancels the flow.
    void ask(const std::string& path, const std::string& cost, std::function<void()> yes);
    void refreshButtons();
    void setPrice(const std::string& button, const std::string& text, bool enabled);
    void unitInfo();
    void fitToScreen();
    // Scales the nodes the fit shrinks by scale about centre.
    void scaleAbout(const eng::Vec2& centre, float scale);

    InventoryGearList* list_ = nullptr;
    UnitMenu* units_ = nullptr;
    UnitDetails* details_ = nullptr;
    bool prepared_ = false;
    float fitScale_ = 1;  // the shrink applied for the current screen
    bool showDialogs_ = true;
    ItemPtr selected_;
    int selectedCount_ = 0;
};
