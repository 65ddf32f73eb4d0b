#pragma once
// UnitInfo: the small button that shows up the first time a kind of unit
// enters the battle; tapping it ("showinfo") opens that unit's page
// "ini/unitinfo/" + name + ".xml". Its own look is
// "ini/unitinfo/unitinfoicon.xml", placed by the macros "infoicon_posx" and
// "infoicon_posy"; it is expected to remove itself at the end of its
// "disappearance".
#include <string>

#include "engine/Menu.h"
#include "framework/NodeExt.h"

class UnitInfo : public eng::Menu, public NodeExt {
public:
    static eng::IntrusivePtr<UnitInfo> create(const std::string& unitName);
    using eng::Menu::init;
    bool init(const std::string& unitName);

    void appearance() { runEvent("appearance"); }
    void disappearance() { runEvent("disappearance"); }
    MenuCallback get_callback_by_description(const std::string& name) override;
    void cb_click(eng::Ref* sender);

private:
    std::string page_;
};
