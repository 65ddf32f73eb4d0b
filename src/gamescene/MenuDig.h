#pragma once
// MenuDig: the menu of a closed tower place: "dig" (or its unaffordable
// twin "dig_un") and then "confirm" (or "confirm_un") open the place for
// the digging price. Layout "ini/gamescene/menudig.xml". It follows its
// place on the screen while the map scrolls, pushed back inside the screen
// near an edge.
#include "framework/NodeExt.h"
#include "framework/ObserverSubscription.h"
#include "framework/ScrollMenu.h"

class TowerPlace;

class MenuDig : public ScrollMenu, public NodeExt {
public:
    static eng::IntrusivePtr<MenuDig> create();
    // A menu dropped while shown (the battle left with it open) stops
    // hearing of the money, which outlives the battle.
    bool init() override;

    void appearance();
    void disappearance();
    bool isShown() const { return shown_; }
    void onChangeMoney(int);
    void update(float dt) override;
    void setClickPoint(const eng::Vec2& point);
    // The place that opened the menu: the confirmation digs that place,
    // even when the place is raised so far that its own point misses it.
    void setPlace(TowerPlace* place);

    void activate(eng::Ref* sender, bool affordable);
    void confirmSelect(eng::Ref* sender, bool ok);
    kxMenuItem* getItemNamed(const std::string& name) const { return getItemByName(name); }

private:
    void hideAll();

    eng::IntrusivePtr<kxMenuItem> dig_, digUn_, confirm_, confirmUn_;
    eng::Vec2 clickPoint_;
    eng::Rect extent_;  // the buttons' box: the menu stays whole on the screen
    eng::IntrusivePtr<TowerPlace> place_;
    int price_ = 0;
    bool shown_ = false;
    // The battle money, while the menu is open; dropped with the menu
    // whichever way it goes (a battle left with the menu open).
    ObserverSubscription moneyListener_;
};
