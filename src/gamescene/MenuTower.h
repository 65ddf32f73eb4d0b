#pragma once
// MenuTower: the menu of a built tower (or the base): upgrade, sell with a
// confirmation, and a description panel. Its layout is
// "ini/gamescene/menutower.xml" with the items "upgrade", "upgrade_un",
// "sell", "confirm", "confirm_un", "lock" and "mode" (the targeting mode,
// for a tower that aims at fewer creeps than it may reach: a tap picks the
// next mode through the board, its text "name" shows the mode); the parameters
// "posupgrade_" + unit name (or "posupgrade_default") place the upgrade
// buttons. It sits on the map beside its tower (moved only as far as it
// must to stay whole on the screen and off the wave icons and the HUD) and
// keeps its screen size while the map zooms.
#include <string>

#include "battle/Unit.h"
#include "framework/NodeExt.h"
#include "framework/ObserverSubscription.h"
#include "framework/ScrollMenu.h"
#include "framework/Text.h"
#include "gamescene/TowerDescriptionPanel.h"

class MenuTower : public ScrollMenu, public NodeExt {
public:
    static eng::IntrusivePtr<MenuTower> create();
    // A menu dropped while shown (the battle left with it open) stops
    // hearing of the money, which outlives the battle.
    bool init() override;

    void setUnit(Unit* unit);
    Unit* getUnit() const { return unit_.get(); }
    void appearance();
    void disappearance();
    bool isHidden() const { return hidden_; }
    void onChangeMoney(int);
    void update(float dt) override;

    kxMenuItem* getSellButton() const { return sell_.get(); }
    kxMenuItem* getItemNamed(const std::string& name) const;
    void checkUpgradeButtonPosition();
    void checkLockedUpgrade();
    void buildDescription(unsigned level);
    bool isSellConfirmationShown() const { return sellConfirm_; }

    void confirmUpgrade(eng::Ref* sender, bool ok);
    void activateSell(eng::Ref* sender, bool);
    void confirmSell(eng::Ref* sender, bool);
    void lockClick(eng::Ref* sender);
    // The next targeting mode for the menu's tower.
    void cycleTargetMode(eng::Ref* sender);

private:
    void hideConfirms();
    void showTargetMode();
    bool atMaxLevel() const;

    eng::IntrusivePtr<Unit> unit_;
    eng::IntrusivePtr<kxMenuItem> upgrade_, upgradeUn_, sell_, confirm_, confirmUn_;
    eng::IntrusivePtr<kxMenuItem> spare_;
    eng::IntrusivePtr<kxMenuItem> lock_;
    eng::IntrusivePtr<kxMenuItem> mode_;
    bool sellConfirm_ = false;
    bool upgradeConfirm_ = false;
    TowerDescriptionPanel desc_;
    // Where the menu opens in map space (beside its tower, off the map's far
    // edges); it is drawn there or as near as it stays whole on the screen.
    eng::Vec2 home_;
    bool hidden_ = true;
    // The battle money, while the menu is open; dropped with the menu
    // whichever way it goes (a battle left with the menu open).
    ObserverSubscription moneyListener_;
};
