/*
 * Offers to open a closed tower place for a price and passes the confirmed choice to the board.
 * appearance subscribes to the battle money, and onChangeMoney keeps the buttons in step with it.
 * A tap reaches activate, which shows a confirm button, and confirmSelect closes the menu before
 * it digs or reports the short money to the tutorial. The enabled flag guards both taps, so they
 * count only between appearance and disappearance.
 */
#include "gamescene/MenuDig.h"

#include "data/ScoreCounter.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "framework/ValueConvert.h"
#include "gamescene/GameLayer.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuPlacement.h"
#include "gamescene/TowerPlace.h"

eng::IntrusivePtr<MenuDig> MenuDig::create() {
    auto menu = eng::make<MenuDig>();
    if (!menu) return nullptr;
    return menu;
}


bool MenuDig::init() {
    if (!ScrollMenu::init() || !NodeExt::init()) return false;
    NodeExt::load("ini/gamescene", "menudig.xml");
    dig_ = getItemByName("dig");
    digUn_ = getItemByName("dig_un");
    confirm_ = getItemByName("confirm");
    confirmUn_ = getItemByName("confirm_un");
    if (dig_) dig_->setCallback([this](eng::Ref* s) { activate(s, true); });
    if (digUn_) digUn_->setCallback([this](eng::Ref* s) { activate(s, false); });
    if (confirm_) confirm_->setCallback([this](eng::Ref* s) { confirmSelect(s, true); });
    if (confirmUn_) confirmUn_->setCallback([this](eng::Ref* s) { confirmSelect(s, false); });
    // Read once, so the label and the affordability test use the same price for the menu's whole
    // life.
    price_ = kxTowersInfo::shared().digCost();
    for (kxMenuItem* item : {dig_.get(), digUn_.get()})
        if (Text* t = costLabel(item)) t->setString(toStr(price_));
    extent_ = childrenExtent(this);
    setVisible(false);
    setEnabled(false);
    return true;
}

void MenuDig::hideAll() {
    for (kxMenuItem* item : {dig_.get(), digUn_.get(), confirm_.get(), confirmUn_.get()})
        if (item) item->setVisible(false);
}

void MenuDig::setClickPoint(const eng::Vec2& point) {
    clickPoint_ = point;
    // Moves the menu immediately, even while no update is scheduled.
    update(0);
}

void MenuDig::setPlace(TowerPlace* place) { place_ = place; }

void MenuDig::appearance() {
    setVisible(true);
    setEnabled(true);
    shown_ = true;
    runEvent("appearance");
    if (!moneyListener_.active())
        moneyListener_ = ScoreCounter::shared().observer(kScoreBattleMoney).subscribe(objectId(), [this](int v) { onChangeMoney(v); });
    // Clears the confirm buttons first, because onChangeMoney takes a visible one as a sign that a
    // confirmation is under way.
    hideAll();
    onChangeMoney(0);
    scheduleUpdate();
}

void MenuDig::onChangeMoney(int) {
    // The argument is unused. At price 50, money 50 shows "dig" and money 49 shows "dig_un".
    const bool affordable = price_ <= ScoreCounter::shared().getMoney(kScoreBattleMoney);
    const bool confirming = (confirm_ && confirm_->isVisible()) || (confirmUn_ && confirmUn_->isVisible());
    if (confirming) {
        // Unlike the dig pair, these change only after a tap has shown one of them, and they swap
        // both ways as money comes and goes.
        if (confirm_) confirm_->setVisible(affordable);
        if (confirmUn_) confirmUn_->setVisible(!affordable);
    }
    if (dig_) dig_->setVisible(affordable);
    if (digUn_) digUn_->setVisible(!affordable);
}

void MenuDig::activate(eng::Ref*, bool affordable) {
    if (!isEnabled()) return;
    if (affordable && confirm_) confirm_->setVisible(true);
    if (!affordable && confirmUn_) confirmUn_->setVisible(true);
    runEvent("onclick");
}

void MenuDig::confirmSelect(eng::Ref*, bool ok) {
    if (!isEnabled()) return;
    GameLayer* layer = GameLayer::getInstance();
    // Keeps its own reference, since disappearance resets place_ before the dig.
    eng::IntrusivePtr<TowerPlace> place = place_;
    disappearance();
    if (!layer) return;
    if (ok) {
        // With no place set, the click point decides which one is dug.
        if (!place) place = layer->getTowerPlaceInLocation(clickPoint_);
        if (place) layer->getGameBoard().activateTowerPlace(place.get());
        layer->resetSelectedPlace();
        if (place) place->unselected();
    } else {
        layer->dispatchTutorial("level_haventgear_dig");
    }
    runEvent("onconfirm");
}

void MenuDig::disappearance() {
    // A menu that is not shown is only made invisible: no event runs and there is no subscription
    // to drop.
    if (!shown_) {
        setVisible(false);
        return;
    }
    shown_ = false;
    setEnabled(false);
    moneyListener_.reset();
    runEvent("disappearance");
    hideAll();
    place_.reset();
    unscheduleUpdate();
}

void MenuDig::update(float) {
    if (GameLayer* layer = GameLayer::getInstance())
        setPosition(placeMenuOnScreen(extent_, layer->mapToScreen(clickPoint_),
                                      eng::Director::getInstance().getVisibleSize(), {}));
}
