/*
 * Runs the menu of a built unit from opening to closing. setUnit fills in the prices, the place on
 * the map and the description; appearance then shows the menu, listens to the battle money and
 * starts the update that keeps it in place each frame. disappearance ends all of this and lets the
 * unit go, so setUnit must come again before the next opening. An upgrade is made on the first
 * tap, while a sale first puts a confirm button over the sell button.
 */
#include "gamescene/MenuTower.h"

#include <algorithm>

#include "data/ScoreCounter.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "framework/AudioEngine.h"
#include "framework/Language.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "gamescene/GameLayer.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuPlacement.h"
#include "gamescene/RangeEllipse.h"

eng::IntrusivePtr<MenuTower> MenuTower::create() {
    auto menu = eng::make<MenuTower>();
    if (!menu) return nullptr;
    return menu;
}


// The layout must be loaded before the items are looked up. An item the layout lacks stays null,
// which is why the rest of the code tests each one before using it.
bool MenuTower::init() {
    if (!ScrollMenu::init() || !NodeExt::init()) return false;
    setContentSize(eng::Size());
    NodeExt::load("ini/gamescene", "menutower.xml");
    upgrade_ = getItemNamed("upgrade");
    upgradeUn_ = getItemNamed("upgrade_un");
    confirm_ = getItemNamed("confirm");
    confirmUn_ = getItemNamed("confirm_un");
    sell_ = getItemNamed("sell");
    lock_ = getItemNamed("lock");
    mode_ = getItemNamed("mode");
    if (upgrade_) upgrade_->setCallback([this](eng::Ref* s) { confirmUpgrade(s, true); });
    if (sell_) sell_->setCallback([this](eng::Ref* s) { activateSell(s, false); });
    if (lock_) lock_->setCallback([this](eng::Ref* s) { lockClick(s); });
    if (mode_) mode_->setCallback([this](eng::Ref* s) { cycleTargetMode(s); });
    desc_.bind(this);
    setVisible(false);
    setEnabled(false);
    return true;
}

// Asks the scroll menu's own items first, then the direct children. The result is null when
// neither has the name, or when the child found is not a menu item.
kxMenuItem* MenuTower::getItemNamed(const std::string& name) const {
    if (kxMenuItem* item = getItemByName(name)) return item;
    return dynamic_cast<kxMenuItem*>(getChildByName(name));
}

void MenuTower::hideConfirms() {
    if (confirm_) confirm_->setVisible(false);
    if (confirmUn_) confirmUn_->setVisible(false);
}

bool MenuTower::atMaxLevel() const { return unit_ && unit_->getLevel() >= unit_->getMaxLevel(); }

void MenuTower::setUnit(Unit* unit) {
    unit_ = unit;
    if (!unit_) return;
    auto& info = kxTowersInfo::shared();
    const std::string& family = unit_->getUnitFamilyName();
    const unsigned level = unit_->getLevel();
    // The label shows the price of the level to come: a tower at level 2 gets the cost of level 3.
    // The sell label below goes by the present level instead.
    const std::string next = toStr(int64_t(info.getCost(family, level + 1)));
    if (Text* t = costLabel(upgrade_.get())) t->setString(next);
    if (Text* t = costLabel(upgradeUn_.get())) t->setString(next);
    if (Text* t = costLabel(sell_.get())) t->setString(toStr(info.getSellCost(family, level)));
    checkUpgradeButtonPosition();
    eng::Size area;
    if (GameLayer* layer = GameLayer::getInstance()) area = layer->getGameArea();
    // Only the far edges are bounded here: on a map 1000 wide, a tower at x 950 opens its menu at
    // 850, while one at x 20 keeps 20. What this leaves off the screen is put right by update.
    home_ = eng::Vec2(std::min(unit_->getPositionX(), area.width - 150), std::min(unit_->getPositionY(), area.height - 150));
    setPosition(home_);
    buildDescription(std::min(level, unit_->getMaxLevel()));
    showTargetMode();
}

void MenuTower::showTargetMode() {
    if (!mode_) return;
    // The button is offered only to a tower whose board entry has a choice of targets; the base
    // and other towers leave it hidden and its text untouched.
    const bool choice = unit_ && unit_->getType() == UnitType::tower && GameBoard::hasTargetChoice(*unit_);
    mode_->setVisible(choice);
    if (!choice) return;
    if (auto* name = dynamic_cast<Text*>(mode_->getChildByName("name")))
        name->setString(Language::shared().string(std::string("targetmode_") + targetModeName(unit_->getTargetMode())));
}

void MenuTower::cycleTargetMode(eng::Ref*) {
    GameLayer* layer = GameLayer::getInstance();
    if (!layer || !unit_ || hidden_) return;
    // The label is written again only when the board has taken the new mode, so it keeps showing
    // the mode in force after a refusal.
    if (layer->getGameBoard().setTargetMode(unit_, nextTargetMode(unit_->getTargetMode()))) showTargetMode();
}

void MenuTower::buildDescription(unsigned level) {
    if (!unit_) return;
    desc_.show(unit_->getUnitFamilyName(), level);
}

void MenuTower::checkUpgradeButtonPosition() {
    if (!unit_) return;
    const ParamCollection& params = getParamCollection();
    // A place given for this unit's name wins over the default one. With neither, both buttons go
    // to the menu's origin.
    std::string value = params.get("posupgrade_" + unit_->getName(), "");
    if (value.empty()) value = params.get("posupgrade_default", "");
    const eng::Vec2 p = value.empty() ? eng::Vec2() : strToPoint(value);
    if (upgrade_) upgrade_->setPosition(p);
    if (upgradeUn_) upgradeUn_->setPosition(p);
}

void MenuTower::checkLockedUpgrade() {
    if (lock_) lock_->setVisible(false);
    // Hides both upgrade buttons at the top level. This must run after the price test in
    // onChangeMoney, which would otherwise show one of them again.
    if (atMaxLevel()) {
        if (upgrade_) upgrade_->setVisible(false);
        if (upgradeUn_) upgradeUn_->setVisible(false);
    }
}

void MenuTower::appearance() {
    if (!unit_ || unit_->currentStateName() == MachineUnit::kDeath) return;
    // Comes before the test of hidden_, so calling this on an open menu draws the range again and
    // changes nothing else.
    showRadius(unit_->getPosition(), unit_->getRadius());
    if (!hidden_) return;
    hidden_ = false;
    bool upgradeShown = strToBool(unit_->getParamCollection().get("showmenu_upgrade", "yes"));
    GameLayer* layer = GameLayer::getInstance();
    // On the first level the sell button is hidden by default; a unit's own "showmenu_sell"
    // parameter still overrides that.
    const bool firstLevel = layer && layer->getGameBoard().getCurrentLevelIndex() == 0;
    const bool sellShown = strToBool(unit_->getParamCollection().get("showmenu_sell", firstLevel ? "no" : "yes"));
    // A level that forbids selling offers no sell button.
    const bool noSell = layer && layer->getGameBoard().getChallenge().noSell;
    if (sell_) sell_->setVisible(sellShown && !noSell && unit_->getType() != UnitType::base);
    showTargetMode();
    setEnabled(true);
    setVisible(true);
    runEvent("appearance");
    runEvent(upgradeShown ? "show_upgradebutton" : "hide_upgradebutton");
    checkUpgradeButtonPosition();
    if (!moneyListener_.active())
        moneyListener_ = ScoreCounter::shared().observer(kScoreBattleMoney).subscribe(objectId(), [this](int v) { onChangeMoney(v); });
    // The number passed is ignored, as the handler reads the balance itself. The call sets the
    // upgrade buttons for the money at hand, without waiting for the next change.
    onChangeMoney(0);
    hideConfirms();
    // Scales and places the menu at once, ahead of its first scheduled update.
    update(0);
    scheduleUpdate();
}

void MenuTower::onChangeMoney(int) {
    if (!unit_) return;
    const int64_t money = ScoreCounter::shared().getMoney(kScoreBattleMoney);
    const int64_t price = kxTowersInfo::shared().getCost(unit_->getUnitFamilyName(), unit_->getLevel() + 1);
    // Exactly one of the pair passes the two tests: at a price of 100, a balance of 100 shows the
    // first and 99 the second.
    if (upgrade_) upgrade_->setVisible(price <= money);
    if (upgradeUn_) upgradeUn_->setVisible(money < price);
    checkLockedUpgrade();
}

void MenuTower::confirmUpgrade(eng::Ref*, bool ok) {
    GameLayer* layer = GameLayer::getInstance();
    if (!ok) {
        if (layer) layer->dispatchTutorial("level_haventgear_upgrade");
        return;
    }
    // Takes its own reference, because disappearance clears unit_ and the board still needs the
    // tower afterwards.
    eng::IntrusivePtr<Unit> unit = unit_;
    hideConfirms();
    disappearance();
    if (layer && unit && layer->getGameBoard().upgradeTower(unit)) AudioEngine::shared().playEffect("##sound_tower_upgrade##");
}

void MenuTower::activateSell(eng::Ref*, bool) {
    if (!confirm_ || !sell_) return;
    // The first tap on sell only arms the confirm button and lays it over the sell button, so a
    // second tap on the same spot sells.
    confirm_->setCallback([this](eng::Ref* s) { confirmSell(s, true); });
    if (confirmUn_) confirmUn_->setVisible(false);
    confirm_->setPosition(sell_->getPosition());
    confirm_->setVisible(true);
    // While this is set, update does not bring the range ellipse back after it is hidden here.
    sellConfirm_ = true;
    hideRadius();
}

void MenuTower::confirmSell(eng::Ref*, bool) {
    // Held past disappearance for the same reason as in confirmUpgrade: the board removes the
    // tower after the menu has let go of it.
    eng::IntrusivePtr<Unit> unit = unit_;
    if (confirm_) confirm_->setVisible(false);
    disappearance();
    if (GameLayer* layer = GameLayer::getInstance(); layer && unit) {
        layer->getGameBoard().removeTower(unit);
        AudioEngine::shared().playEffect("##sound_tower_sell##");
    }
}

void MenuTower::lockClick(eng::Ref*) { disappearance(); }

void MenuTower::disappearance() {
    if (hidden_) return;
    // Set before the rest, so a second call returns at the top and the closing steps run once for
    // each opening.
    hidden_ = true;
    setEnabled(false);
    runEvent("disappearance");
    unit_.reset();
    moneyListener_.reset();
    hideConfirms();
    sellConfirm_ = upgradeConfirm_ = false;
    hideRadius();
    unscheduleUpdate();
}

void MenuTower::update(float) {
    if (hidden_ || !unit_) return;
    if (radiusTowerIsHiden() && !sellConfirm_)
        showRadius(unit_->getPosition() - eng::Vec2(0, unit_->getTowerHeight()), unit_->getRadius());
    float product = 1;
    // Multiplies the scales of all ancestors and takes the inverse: under a map zoomed to 0.5 the
    // menu gets scale 2 and keeps its size on the screen. A product of zero or less leaves the
    // scale as it was.
    for (eng::Node* p = getParent(); p; p = p->getParent()) product *= p->getScale();
    if (product > 0) setScale(1 / product);
    desc_.placeBeside(this);
    // Kept at screen size, the menu's own box is its box on the screen:
    // it stays whole there (its panel too) and off the wave icons and the HUD.
    if (GameLayer* layer = GameLayer::getInstance()) {
        // Starts from home_ each frame, not from the present position, so earlier shifts do not
        // add up and the menu returns to its tower when there is room again. The spot is found in
        // screen space and turned back into map space below.
        const eng::Vec2 spot = placeMenuOnScreen(childrenExtent(this), layer->mapToScreen(home_),
                                                 eng::Director::getInstance().getVisibleSize(), battleHudBoxes(*layer));
        setPosition(layer->screenToMap(spot));
    }
}
