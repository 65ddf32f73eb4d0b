/*
 * Runs the build menu from a tap on a tower item to the request that the board build it. init
 * sorts the layout's items into available_ and unavailable_, both keyed by plain tower name, and
 * onChangeMoney shows one of each pair. A tap goes to onActivate, which puts a confirm button in
 * the item's place, and confirmSelect then asks the board and closes the menu. hidden_ and
 * animating_ gate opening and closing: both calls return early while animating_ is set, and taps
 * do nothing while hidden_ is.
 */
#include "gamescene/MenuCreateTower.h"

#include <algorithm>
#include <cmath>

#include "data/ScoreCounter.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "framework/ImageManager.h"
#include "framework/ValueConvert.h"
#include "gamescene/GameLayer.h"
#include "gamescene/TutorialManager.h"
#include "gamescene/MenuPlacement.h"
#include "gamescene/RangeEllipse.h"

namespace {
// The highest cost printed as it is: 998 shows as 998, while 999 and 5000 both show as 999.
constexpr int kCostShownMax = 998;
}

Text* costLabel(eng::Node* item) {
    // A null item and an item with no Text child named "cost" both give null, so callers test the
    // result.
    auto* label = item ? dynamic_cast<Text*>(item->getChildByName("cost")) : nullptr;
    // A price is a number: a change of language must not put "0" back.
    if (label) label->useLocation(false);
    return label;
}

eng::IntrusivePtr<MenuCreateTower> MenuCreateTower::create() {
    auto menu = eng::make<MenuCreateTower>();
    if (!menu) return nullptr;
    return menu;
}


bool MenuCreateTower::init() {
    if (!eng::Node::init() || !NodeExt::init()) return false;
    NodeExt::load("ini/gamescene", "menucreatetower.xml");
    eng::Node* content = getChildByName("content");
    itemMenu_ = content ? content->getChildByName("menu") : nullptr;
    if (itemMenu_) {
        std::vector<eng::IntrusivePtr<eng::Node>> items = itemMenu_->getChildren();
        for (auto& node : items) {
            auto* item = dynamic_cast<kxMenuItem*>(node.get());
            if (!item) continue;
            if (item->getName() == "confirm") {
                confirm_ = item;
                item->setVisible(false);
                item->setCallback([this](eng::Ref* s) { confirmSelect(s, true); });
            } else if (item->getName() == "confirm_un") {
                confirmUn_ = item;
                item->setVisible(false);
                item->setCallback([this](eng::Ref* s) { confirmSelect(s, false); });
            }
        }
        // A second pass, run once both confirm buttons are recorded, so that neither is filed as a
        // tower whatever the order of the children.
        for (auto& node : items) {
            auto* item = dynamic_cast<kxMenuItem*>(node.get());
            if (!item || item == confirm_.get() || item == confirmUn_.get()) continue;
            const std::string name = item->getName();
            if (name.find("_un") != std::string::npos && name.size() > 3) {
                // "ice_un" is filed under "ice", the key of its affordable twin, which lets one
                // tower name find both. The length test above keeps the key from coming out empty.
                unavailable_[name.substr(0, name.size() - 3)] = item;
                item->setCallback([this](eng::Ref* s) { onActivate(s, false); });
            } else {
                available_[name] = item;
                // Recorded before refreshLocks can put the lock picture on the item, so the
                // tower's own pair can return once it is opened.
                images_[name] = {item->getImageNormal(), item->getImageSelected()};
            }
        }
    }
    // Also gives the affordable items their callbacks, which the loop above left unset.
    refreshLocks();
    // The buttons' box, before a tutorial attaches itself to the menu.
    extent_ = childrenExtent(itemMenu_.get());
    desc_.bind(this);
    // Without a timed "appearance" action of positive length, animationTime_ keeps its default of
    // half a second.
    if (auto action = getAction("appearance")) {
        if (auto* timed = dynamic_cast<eng::FiniteTimeAction*>(action.get()))
            if (timed->getDuration() > 0) animationTime_ = timed->getDuration();
    }
    return true;
}

// The exact name is tried among the affordable items first; only then is "ice_un" cut to "ice" and
// looked up among the twins. An unknown name gives null.
kxMenuItem* MenuCreateTower::getItem(const std::string& name) const {
    auto a = available_.find(name);
    if (a != available_.end()) return a->second.get();
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_un") == 0) {
        auto u = unavailable_.find(name.substr(0, name.size() - 3));
        if (u != unavailable_.end()) return u->second.get();
    }
    return nullptr;
}

void MenuCreateTower::refreshLocks() {
    const std::string lockImage = getParamCollection().get("image_lock", "");
    for (auto& [name, item] : available_) {
        // Upgrade level 0 means locked. The callback is set again on each run, so an item that was
        // locked at the last opening becomes tappable once its level rises.
        const bool locked = UserData::shared().tower_upgradeLevel(name) == 0;
        if (locked) {
            item->setCallback([this](eng::Ref* s) { onBlocked(s); });
        } else {
            item->setCallback([this](eng::Ref* s) { onActivate(s, true); });
        }
        const auto& own = images_[name];
        // With no "image_lock" parameter a locked tower keeps its own pictures and differs only in
        // its callback.
        const std::string& normal = locked && !lockImage.empty() ? lockImage : own.first;
        const std::string& selected = locked && !lockImage.empty() ? lockImage : own.second;
        if (item->getImageNormal() != normal) item->setImageNormal(normal);
        if (!selected.empty() && item->getImageSelected() != selected) item->setImageSelected(selected);
    }
}

void MenuCreateTower::showSelectedAgain() {
    if (selected_) selected_->setVisible(true);
}

void MenuCreateTower::hideConfirmButton() {
    if (confirm_) confirm_->setVisible(false);
    if (confirmUn_) confirmUn_->setVisible(false);
}

// hidden_ starts out false, so a new menu has to go through disappearance once before this has any
// effect. animating_ then blocks both calls until the delay has run out.
void MenuCreateTower::appearance() {
    if (animating_ || !hidden_) return;
    animating_ = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(animationTime_),
                                    eng::CallFunc::create([this] { animating_ = false; })));
    hidden_ = false;
    hideConfirmButton();
    showSelectedAgain();
    // A tower the campaign opened since the last time is offered now.
    refreshLocks();
    runEvent("appearance");
    // Subscribes only when no subscription is held; disappearance drops it, so each opening starts
    // a new one.
    if (!moneyListener_.active())
        moneyListener_ = ScoreCounter::shared().observer(kScoreBattleMoney).subscribe(objectId(), [this](int v) { onChangeMoney(v); });
    changeCost();
    onChangeMoney(0);
    // Places the menu at once instead of leaving it at its old position until the first scheduled
    // update.
    update(0);
    scheduleUpdate();
}

// A call made while the opening delay still runs, or after lock(), is dropped and the menu stays
// as it is.
void MenuCreateTower::disappearance() {
    if (animating_ || hidden_) return;
    animating_ = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(animationTime_),
                                    eng::CallFunc::create([this] { animating_ = false; })));
    hidden_ = true;
    hideConfirmButton();
    showSelectedAgain();
    runEvent("disappearance");
    hideRadius();
    moneyListener_.reset();
    unscheduleUpdate();
}

void MenuCreateTower::changeCost() {
    for (auto& [tower, item] : available_) {
        const unsigned cost = kxTowersInfo::shared().getCost(tower, 1);
        // Compared as unsigned before the cast, so a cost beyond the int range shows 999 and not a
        // negative number.
        const std::string text = toStr(int(cost > unsigned(kCostShownMax) ? 999u : cost));
        if (Text* label = costLabel(item.get())) label->setString(text);
        // The lookup adds a null entry for a tower that has no twin, so readers of unavailable_
        // must test the pointer as well as the key.
        auto& twin = unavailable_[tower];
        if (Text* label = costLabel(twin.get())) label->setString(text);
    }
}

// The argument is ignored and the money is read afresh, which is why other methods can call this
// with 0 just to refresh the items.
void MenuCreateTower::onChangeMoney(int) {
    const int money = ScoreCounter::shared().getMoney(kScoreBattleMoney);
    for (auto& [tower, item] : available_) {
        const bool excluded = std::find(excluded_.begin(), excluded_.end(), tower) != excluded_.end();
        // Both sides are widened to 64 bits because one is signed and the other is not. Money 70
        // against cost 70 is enough; an excluded tower counts as unaffordable at any price.
        const bool affordable = int64_t(money) >= int64_t(kxTowersInfo::shared().getCost(tower, 1)) && !excluded;
        item->setVisible(affordable);
        auto twin = unavailable_.find(tower);
        if (twin != unavailable_.end() && twin->second) twin->second->setVisible(!affordable);
    }
    if (confirm_ && confirmUn_ && confirmUn_->isVisible()) {
        // onActivate has renamed this button to the tapped tower, so its name serves as the key
        // for the price and the item.
        const std::string& tower = confirmUn_->getName();
        const bool excluded = std::find(excluded_.begin(), excluded_.end(), tower) != excluded_.end();
        if (!excluded && int64_t(kxTowersInfo::shared().getCost(tower, 1)) <= int64_t(money)) {
            confirmUn_->setVisible(false);
            confirm_->setVisible(true);
            confirm_->setPosition(confirmUn_->getPosition());
            // The tapped twin is now the affordable tower itself.
            auto item = available_.find(tower);
            if (item != available_.end()) selected_ = item->second;
        }
    }
    // A showing confirm button stands in for the tapped item.
    const bool confirming = (confirm_ && confirm_->isVisible()) || (confirmUn_ && confirmUn_->isVisible());
    // Needed because the loop above may just have made that item visible again under the button.
    if (confirming && selected_) selected_->setVisible(false);
}

void MenuCreateTower::setExcludedTowers(const std::vector<std::string>& names) {
    excluded_ = names;
    // A hidden menu needs no refresh here, since appearance applies the list when it opens.
    if (!hidden_) onChangeMoney(0);
}

void MenuCreateTower::addExludedTower(const std::string& name) {
    if (std::find(excluded_.begin(), excluded_.end(), name) == excluded_.end()) excluded_.push_back(name);
    onChangeMoney(0);
}

void MenuCreateTower::removeExludedTower(const std::string& name) {
    excluded_.erase(std::remove(excluded_.begin(), excluded_.end(), name), excluded_.end());
    onChangeMoney(0);
}

void MenuCreateTower::onActivate(eng::Ref* sender, bool affordable) {
    if (hidden_) return;
    hideConfirmButton();
    // Must come before selected_ is replaced, or the item tapped earlier would stay hidden behind
    // a confirm button that has moved away.
    showSelectedAgain();
    auto* item = dynamic_cast<kxMenuItem*>(sender);
    if (!item) return;
    selected_ = item;
    std::string name = item->getName();
    if (confirm_ && confirmUn_) {
        kxMenuItem* button = confirm_.get();
        if (!affordable) {
            if (name.size() >= 3) name = name.substr(0, name.size() - 3);
            // Leaves the plain tower name on the button for onChangeMoney, which swaps in the
            // affordable confirm button once the money suffices.
            confirmUn_->setName(name);
            button = confirmUn_.get();
        }
        button->setPosition(item->getPosition());
        button->setVisible(true);
        // The confirm button stands where the item stood.
        item->setVisible(false);
    } else if (!affordable && name.size() >= 3) {
        name = name.substr(0, name.size() - 3);
    }
    currentTower_ = name;
    runEvent("onclick");
    runEvent("onclickby_" + name);
    buildDescription();
    showRadius(clickPoint_, kxTowersInfo::shared().radiusInPixels(name, 1));
    // A layout lacking either confirm button has no second step, so the tap itself confirms.
    if (!confirm_ || !confirmUn_) confirmSelect(sender, affordable);
}

void MenuCreateTower::confirmSelect(eng::Ref*, bool ok) {
    if (hidden_) return;
    GameLayer* layer = GameLayer::getInstance();
    if (!ok) {
        // A tutorial that answers the short money takes the menu's place.
        if (TutorialManager::shared().dispatch("level_haventgear_build")) disappearance();
        return;
    }
    // selected_ may be the "_un" twin, so the suffix is cut before the name reaches the board:
    // "ice_un" builds "ice".
    std::string name = selected_ ? selected_->getName() : currentTower_;
    const size_t cut = name.find("_un");
    if (cut != std::string::npos) name = name.substr(0, cut);
    hideConfirmButton();
    showSelectedAgain();
    // Released only after the item has been shown again; later refreshes then have no tapped item
    // to hide.
    selected_.reset();
    runEvent("onconfirm");
    if (layer) layer->getGameBoard().createTower(name);
    disappearance();
    if (layer) layer->resetSelectedPlace();
}

void MenuCreateTower::onBlocked(eng::Ref*) {
    disappearance();
    if (GameLayer* layer = GameLayer::getInstance()) layer->markTowerPlaceOnLocation(eng::Vec2(-9999, -9999));
}

void MenuCreateTower::buildDescription() { describe(currentTower_); }

void MenuCreateTower::describe(const std::string& tower) { desc_.show(tower, 1); }

bool MenuCreateTower::isConfirming() const {
    return (confirm_ && confirm_->isVisible()) || (confirmUn_ && confirmUn_->isVisible());
}

void MenuCreateTower::preview(const std::string& tower) {
    if (hidden_) return;
    const bool back = tower.empty();
    const std::string& shown = back ? currentTower_ : tower;
    // currentTower_ outlives the tap, so a visible confirm button is what tells that the pick
    // still stands.
    if (back && (!isConfirming() || shown.empty())) {
        desc_.setVisible(false);
        hideRadius();
        return;
    }
    // An earlier preview with an empty name may have hidden the panel.
    desc_.setVisible(true);
    describe(shown);
    showRadius(clickPoint_, kxTowersInfo::shared().radiusInPixels(shown, 1));
}

std::vector<kxMenuItem*> MenuCreateTower::getTowerItemsInOrder() const {
    std::vector<kxMenuItem*> items;
    for (const auto& [name, item] : available_) items.push_back(item.get());
    std::stable_sort(items.begin(), items.end(), [](const kxMenuItem* a, const kxMenuItem* b) {
        const eng::Vec2 pa = a->getPosition(), pb = b->getPosition();
        // Heights within 1 of each other count as one row. Items at (60, 100.5), (10, 100) and
        // (10, 40) come out as (10, 100), (60, 100.5), (10, 40), as larger y comes first.
        if (std::fabs(pa.y - pb.y) > 1) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return items;
}

void MenuCreateTower::update(float) {
    if (hidden_) return;
    if (GameLayer* layer = GameLayer::getInstance()) {
        setPosition(placeMenuOnScreen(extent_, layer->mapToScreen(clickPoint_),
                                      eng::Director::getInstance().getVisibleSize(), battleHudBoxes(*layer)));
    }
    // Follows the menu's own move, so the panel is placed against the new position.
    desc_.placeBeside(this);
}
