#pragma once
// MenuCreateTower: the build menu of a selected tower place. Its layout
// "ini/gamescene/menucreatetower.xml" holds, in "content/menu", one item per
// tower named after it and an unaffordable twin named tower + "_un", and
// optionally the confirm buttons "confirm" and "confirm_un"; the panel
// "desc" shows the tapped tower's name, text and ratings. While shown it
// follows the battle money and swaps each tower's item and twin live. A
// tower the campaign has not opened shows the menu's "image_lock" picture
// and only closes the menu. It never changes money itself: confirming asks
// the board to build. It opens on its place, moved aside as far as it must
// to stay whole on the screen and off the wave icons and the HUD
// (MenuPlacement.h).
#include <map>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "framework/ObserverSubscription.h"
#include "framework/Text.h"
#include "framework/kxMenuItem.h"
#include "gamescene/TowerDescriptionPanel.h"

class MenuCreateTower : public eng::Node, public NodeExt {
public:
    static eng::IntrusivePtr<MenuCreateTower> create();
    // A menu dropped while shown (the battle left with it open) stops
    // hearing of the money, which outlives the battle.
    bool init() override;

    void appearance();
    void disappearance();
    bool isHidden() const { return hidden_; }
    void onChangeMoney(int);
    void update(float dt) override;

    void setClickPoint(const eng::Vec2& point) { clickPoint_ = point; }
    const eng::Vec2& getClickPoint() const { return clickPoint_; }
    void setExcludedTowers(const std::vector<std::string>& names);
    void addExludedTower(const std::string& name);
    void removeExludedTower(const std::string& name);
    void hideConfirmButton();
    void setActived(bool) {}
    void lock() { animating_ = true; }
    void unlock() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    float getAnimationTime() const { return animationTime_; }

    // Taps, as the items' callbacks make them.
    void onActivate(eng::Ref* sender, bool affordable);
    void confirmSelect(eng::Ref* sender, bool ok);
    void onBlocked(eng::Ref* sender);

    // Shows what tapping the tower's item would show, its description and
    // range, without picking it (the pointer over it). An empty name goes
    // back to the tower picked by a tap, or hides both when none is.
    void preview(const std::string& tower);
    // One affordable-look item per tower, in reading order on the screen
    // (top row first, left to right): the order the digit keys use.
    std::vector<kxMenuItem*> getTowerItemsInOrder() const;

    kxMenuItem* getItem(const std::string& name) const;
    kxMenuItem* getConfirm() const { return confirm_.get(); }
    kxMenuItem* getConfirmUn() const { return confirmUn_.get(); }
    const std::string& getCurrentTower() const { return currentTower_; }

private:
    void changeCost();
    void refreshLocks();
    void buildDescription();
    void describe(const std::string& tower);
    bool isConfirming() const;
    void showSelectedAgain();

    bool hidden_ = false;
    std::string currentTower_;
    eng::IntrusivePtr<eng::Node> itemMenu_;
    eng::IntrusivePtr<kxMenuItem> confirm_, confirmUn_;
    eng::IntrusivePtr<kxMenuItem> selected_;
    TowerDescriptionPanel desc_;
    std::map<std::string, eng::IntrusivePtr<kxMenuItem>> available_, unavailable_;
    std::map<std::string, std::pair<std::string, std::string>> images_;  // a tower's own pictures
    std::vector<std::string> excluded_;
    eng::Vec2 clickPoint_;
    // The buttons' box around the menu's origin: the menu stands where it
    // is whole on the screen and clear of the wave icons and the HUD.
    eng::Rect extent_;
    float animationTime_ = 0.5f;
    bool animating_ = false;
    // The battle money, while the menu is open; dropped with the menu
    // whichever way it goes (a battle left with the menu open).
    ObserverSubscription moneyListener_;
};

// The cost text child of an item, when it has one.
Text* costLabel(eng::Node* item);
