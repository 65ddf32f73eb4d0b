#pragma once
// UnitMenu: the tower types shown in the inventory ("unitlist"): those the
// tower catalogue marks "in_inventory", each as its icon "uniticons::" +
// name + ".png" on a round background. A tap selects the type.
//   <node type="unitlist" name="unitlist" gridsize="170x0" cols="99" alignstartpos="0x0">
//     <paramcollection>
//       <background value="images::gamescene/unit_bg0.png"/>
//       <backgroundselected value="images::gamescene/unit_bg1.png"/>
//     </paramcollection>
//   </node>
#include <string>
#include <vector>

#include "framework/NodeExt.h"
#include "framework/Observer.h"
#include "framework/ScrollMenu.h"

class UnitMenu : public ScrollMenu, public NodeExt {
public:
    static eng::IntrusivePtr<UnitMenu> create() { return eng::make<UnitMenu>(); }
    bool init() override;

    // Builds one icon per tower type of the catalogue.
    void fetch();
    // Selects the type and tells onSelectUnit; an unknown name selects none.
    void selectUnit(const std::string& name);
    const std::string& getSelected() const { return selected_; }
    const std::vector<std::string>& getUnits() const { return units_; }

    MenuCallback get_callback_by_description(const std::string& description) override;

    Observer<UnitMenu, void(const std::string&)> onSelectUnit;

private:
    std::string background(bool selected) const;

    std::vector<std::string> units_;
    std::string selected_;
};
