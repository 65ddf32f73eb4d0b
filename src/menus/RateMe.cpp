/*
 * Loads the window's layout and carries out the three answers. Two of them leave a mark in the
 * player's data and save it, and all three end by playing the window's disappearance.
 */
#include "menus/RateMe.h"

#include "data/UserData.h"
#include "services/StorePage.h"

bool RateMe::init(const std::string& path, bool force) {
    // Without force the creation fails before anything is loaded.
    if (!force) return false;
    if (!LayerExt::init()) return false;
    NodeExt::load(path);
    if (eng::Node* button = getChildByPath("menu/rate")) button->setVisible(StorePage::isAvailable());
    return true;
}

void RateMe::rate() {
    // The answer is saved before the store page opens, so it is already kept when the player
    // leaves the game for it.
    UserData& user = UserData::shared();
    user.write("ratemealreadyrated", true);
    user.save();
    disappearance(true);
    StorePage::open();
}

void RateMe::later() { disappearance(true); }

void RateMe::never() {
    UserData& user = UserData::shared();
    user.write("ratemenever", true);
    user.save();
    disappearance(true);
}

MenuCallback RateMe::get_callback_by_description(const std::string& name) {
    if (name == "rate") return [this](eng::Ref*) { rate(); };
    if (name == "later") return [this](eng::Ref*) { later(); };
    if (name == "never") return [this](eng::Ref*) { never(); };
    return LayerExt::get_callback_by_description(name);
}
