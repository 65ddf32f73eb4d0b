#pragma once
// MenuExt: the engine's menu with a node extension ("menuext").
#include "engine/Menu.h"
#include "framework/NodeExt.h"

class MenuExt : public eng::Menu, public NodeExt {
public:
    static eng::IntrusivePtr<MenuExt> create() { return eng::make<MenuExt>(); }
    bool init() override { return eng::Menu::init(); }
};
