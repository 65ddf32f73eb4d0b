/*
 * Runs a menu of item buttons through three states: closed, open, and waiting for a place on the
 * map. The "boxitems" of the layout fill items_, and an item's button is the child of the same
 * name. Pressing a button stores the item in pending_ and starts the waiting; the next touch that
 * no button takes is turned into map coordinates and sent to the listeners. Stock is not taken at
 * that point but in itemWasCreated, which has to be called once the item exists.
 */
#include "gamescene/BoxMenu.h"

#include "data/DataBase.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "framework/Text.h"
#include "framework/ValueConvert.h"
#include "gamescene/GameLayer.h"
#include "gamescene/TutorialManager.h"

namespace {

// Lets tempDisable find and stop the action it started earlier.
constexpr int kTempDisableTag = 0x5b0c;
constexpr float kTempDisableTime = 0.5f;

}  // namespace

eng::IntrusivePtr<BoxMenu> BoxMenu::create(const std::string& path) { return eng::make<BoxMenu>(path); }

bool BoxMenu::init(const std::string& path) {
    if (!eng::Menu::init() || !NodeExt::init()) return false;
    buildMachine();
    // Loading fills items_ and the children, so it has to come before the calls and the loop
    // below, which go through both.
    NodeExt::load(path);
    // All buttons are disabled first; displayCountItems then starts the consumable ones that are
    // in stock. The others wait for activate().
    deactivate();
    displayCountItems();
    UserData& user = UserData::shared();
    const DataBase& data = DataBase::shared();
    for (const auto& [name, item] : items_) {
        MenuItemCooldown* button = getButton(name);
        if (!button) continue;
        const int level = user.get("BonusItemLevel" + name, 0);
        // The sign is tested before the cast, since -1 as size_t would be an enormous index. A
        // button whose level has no cooldown in the data keeps the duration it has.
        if (level >= 0 && data.isExist(name, "cooldown", size_t(level)))
            button->setDuration(data.get<float>(name, "cooldown", size_t(level)));
    }
    return true;
}

// The box starts closed without running the closing: nothing was open.
void BoxMenu::buildMachine() {
    // Relies on the event numbers being consecutive from kEventOpen to kEventBack.
    for (int e = kEventOpen; e <= kEventBack; ++e) add_event(e);
    add_state(kStateClose).add_transition(kEventOpen, kStateOpen);
    add_state(kStateOpen).add_transition(kEventClose, kStateClose).add_transition(kEventChoose, kStateWait);
    add_state(kStateWait).add_transition(kEventClose, kStateClose).add_transition(kEventBack, kStateOpen);
    // Starting before the callbacks are attached is what keeps close() from running here, with its
    // event, its tutorial message and its short disabling.
    start(kStateClose);
    state(kStateClose).add_onActivateCallBack([this] { close(); });
    // Leaving the closed state happens only on a real opening, whereas open() also runs on the way
    // back from waiting.
    state(kStateClose).add_onDeactivateCallBack([this] { close_deactivate(); });
    state(kStateOpen).add_onActivateCallBack([this] { open(); });
}

int BoxMenu::getStateId() const { return current_state() ? current_state()->get_name() : -1; }

MenuItemCooldown* BoxMenu::getButton(const std::string& name) const {
    return dynamic_cast<MenuItemCooldown*>(getChildByName(name));
}

// An item is named by its "name" attribute or else by its tag, and is not consumable unless the
// layout says so. A repeated name replaces the earlier entry.
bool BoxMenu::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name != "boxitems") return NodeExt::loadXmlEntity(name, element);
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string item = child.attribute("name") ? child.attribute("name").as_string() : child.name();
        items_[item] = Item{strToBool(child.attribute("consumable").as_string("no"))};
    }
    return true;
}

MenuCallback BoxMenu::get_callback_by_description(const std::string& name) {
    if (name == "close") return [this](eng::Ref*) { push_event(kEventClose); };
    if (name == "open") return [this](eng::Ref*) { push_event(kEventOpen); };
    // The battle screen opens the item shop over the battle.
    // The battle layer opens the shop over the battle; it is asked when the
    // button is pressed, so a box without a battle has a button that does
    // nothing.
    if (name == "itemshop")
        return [name](eng::Ref* sender) {
            GameLayer* layer = GameLayer::getInstance();
            if (!layer) return;
            if (MenuCallback open = layer->get_callback_by_description(name)) open(sender);
        };
    // items_ is consulted now, not at the press, so "boxitems" must have been read before a button
    // asks for its callback. An item called "open", "close" or "itemshop" would never get this
    // far.
    if (items_.count(name)) return [this, name](eng::Ref* sender) { choose(sender, name); };
    return NodeExt::get_callback_by_description(name);
}

void BoxMenu::onEnter() {
    eng::Menu::onEnter();
    // The stock may have changed while the box was off the scene.
    displayCountItems();
}

// --- the stock and the buttons -----------------------------------------------------------

bool BoxMenu::isItemActive(const std::string& name) const {
    // Items that are unknown or not consumable have no stock to run out of, so they count as
    // active.
    auto it = items_.find(name);
    if (it == items_.end() || !it->second.consumable) return true;
    return UserData::shared().bonusitem_count(name) > 0;
}

void BoxMenu::consume(const std::string& name) {
    auto it = items_.find(name);
    if (it != items_.end() && it->second.consumable) UserData::shared().bonusitem_sub(name, 1);
}

void BoxMenu::deactivate() {
    for (const auto& entry : items_)
        if (MenuItemCooldown* button = getButton(entry.first)) button->setEnabled(false);
}

void BoxMenu::activate() {
    for (const auto& entry : items_) {
        MenuItemCooldown* button = getButton(entry.first);
        // An item out of stock is skipped and its button stays as it is.
        if (!button || !isItemActive(entry.first)) continue;
        if (button->getStateId() == MenuItemCooldown::kStateDisabled) {
            button->run();
        } else {
            button->push_event(MenuItemCooldown::kEventEnable);
            button->push_event(MenuItemCooldown::kEventRun);
            button->push_event(MenuItemCooldown::kEventFilled);
        }
    }
}

// A button counts as not enabled only in its disabled state: one that is
// filling keeps its cooldown.
void BoxMenu::displayCountItems() {
    UserData& user = UserData::shared();
    for (const auto& [name, item] : items_) {
        if (!item.consumable) continue;
        if (auto* count = dynamic_cast<eng::Label*>(getChildByPath(name + "/count"))) {
            // A stock is a number: a change of language must not put the
            // layout's "0" back.
            if (auto* text = dynamic_cast<Text*>(count)) text->useLocation(false);
            count->setString(toStr(user.bonusitem_count(name)));
        }
        MenuItemCooldown* button = getButton(name);
        if (button && button->getStateId() == MenuItemCooldown::kStateDisabled && isItemActive(name)) {
            button->setEnabled(true);
            button->run();
        }
    }
}

void BoxMenu::itemWasCreated(const std::string& name) {
    // The stock goes down first, so the count and the test below see the new number: from 2 to 1
    // the button runs again, from 1 to 0 it is disabled.
    consume(name);
    displayCountItems();
    MenuItemCooldown* button = getButton(name);
    if (!button) return;
    if (isItemActive(name)) {
        button->run();
    } else {
        button->setEnabled(false);
    }
}

void BoxMenu::tempDisable() {
    // Stops an earlier wait, which would otherwise end this one too soon: for calls at 0 and 0.3
    // seconds the menu comes back at 0.8, not at 0.5.
    stopActionByTag(kTempDisableTag);
    eng::Menu::setEnabled(false);
    auto again = eng::Sequence::create(eng::DelayTime::create(kTempDisableTime),
                                       eng::CallFunc::create([this] { eng::Menu::setEnabled(true); }));
    again->setTag(kTempDisableTag);
    runAction(again);
}

bool BoxMenu::autoclose() const { return strToBool(getParamCollection().get("autoclose", "false")); }

// --- states -----------------------------------------------------------------------------

void BoxMenu::open() {
    runEvent("open2");
    // Forgets the chosen item on each return to the open state, so pressing the same button again
    // counts as a new choice.
    pending_.clear();
}

void BoxMenu::close_deactivate() {
    runEvent("open");
    TutorialManager::shared().dispatch("boxmenu_did_open");
}

void BoxMenu::close() {
    if (selected_) selected_->unselect();
    selected_.reset();
    runEvent("close");
    TutorialManager::shared().dispatch("boxmenu_did_close");
    tempDisable();
}

// Pressing item A stores it and starts the waiting; pressing A again cancels and goes back to
// open. Pressing B instead only replaces the pending item, as the waiting state has no transition
// for kEventChoose. The reference held in keep protects the box while process() and the handlers
// run.
void BoxMenu::choose(eng::Ref* sender, const std::string& name) {
    eng::IntrusivePtr<BoxMenu> keep(this);
    if (selected_) selected_->unselect();
    selected_ = dynamic_cast<MenuItemCooldown*>(sender);
    if (pending_ == name) {
        push_event(kEventBack);
        selected_.reset();
    } else {
        if (selected_) selected_->select();
        pending_ = name;
        push_event(kEventChoose);
        TutorialManager::shared().dispatch("boxmenu_item_did_selected");
    }
    process();
}

// --- touches ----------------------------------------------------------------------------

bool BoxMenu::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!isEnabled()) return false;
    switch (getStateId()) {
        case kStateOpen: {
            const bool taken = eng::Menu::onTouchBegan(touch, event);
            // A touch beside the buttons may close the box, but it is still returned as not taken.
            if (!taken && autoclose()) push_event(kEventClose);
            return taken;
        }
        case kStateWait: {
            // Buttons come first, so another item can be chosen while waiting.
            if (eng::Menu::onTouchBegan(touch, event)) return true;
            GameLayer* layer = GameLayer::getInstance();
            // createItem stands last because it notifies the listeners, which must not happen
            // without a started game.
            if (!layer || !layer->getGameBoard().isGameStarted() || !createItem(touch->getLocation())) return false;
            if (selected_) selected_->unselect();
            push_event(autoclose() ? kEventClose : kEventBack);
            TutorialManager::shared().dispatch("boxmenu_item_did_created");
            return false;
        }
        default: return eng::Menu::onTouchBegan(touch, event);
    }
}

// True means that the listeners were told, not that an item was made. Without a battle layer the
// point is passed on unconverted.
bool BoxMenu::createItem(const eng::Vec2& point) {
    if (pending_.empty() || !items_.count(pending_)) return false;
    GameLayer* layer = GameLayer::getInstance();
    const eng::Vec2 onMap = layer ? layer->screenToMap(point) : point;
    eng::IntrusivePtr<BoxMenu> keep(this);
    listeners.pushevent(this, pending_, onMap);
    return true;
}
