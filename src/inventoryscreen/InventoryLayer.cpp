/*
 * Joins the parts of the inventory screen and runs its trades. prepare finds the gear list, the
 * tower menu and the details panel in the loaded tree and subscribes to the first two. The chosen
 * gear is kept in selected_ and selectedCount_, from which refreshButtons derives prices, button
 * states and the info panel; inventory and gold changes lead there too. Player actions check their
 * conditions, put a question through ask, and create the trade or change the tower's equipment
 * only once the answer is yes, since the inventory may have changed meanwhile.
 */
#include "inventoryscreen/InventoryLayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scheduler.h"
#include "framework/AudioEngine.h"
#include "framework/EventStatisticAccumulate.h"
#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"
#include "inventory/GearTrades.h"
#include "inventory/GearsBase.h"
#include "inventoryscreen/InventoryGearList.h"
#include "inventory/InventoryNotices.h"
#include "inventory/TowerEquipment.h"
#include "inventoryscreen/UnitDetails.h"
#include "inventoryscreen/UnitMenu.h"

namespace {

// Searches depth first: a child is tested before its own descendants, and its whole subtree before
// the next sibling. The starting node itself is not tested.
template <class T>
T* findChild(eng::Node* node) {
    for (const auto& child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
        if (T* deeper = findChild<T>(child.get())) return deeper;
    }
    return nullptr;
}

// "ini/inventory/dialog_sellgear.xml" -> "dialog_sellgear": the question's
// name for "don't ask again".
std::string dialogName(const std::string& path) {
    // For a path without a slash npos + 1 wraps to 0, so the whole name is kept before the part
    // from the first dot on is cut.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

// Null when the running scene is not a SmartScene; then there is nowhere to push a question.
SmartScene* runningScene() { return dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene()); }

void play(const std::string& sound) { AudioEngine::shared().playEffect(sound, false); }

const char* const kDidOpen = "InventoryLayer_didopened";

}  // namespace

InventoryLayer::~InventoryLayer() {
    const long long id = (long long)objectId();
    if (InventoryGear::isCreated()) InventoryGear::shared().observer.remove(id);
    if (ScoreCounter::isCreated()) ScoreCounter::shared().observer(kScoreGold).remove(id);
    // A layer closed within half a second of init must take its pending opening notice with it;
    // the key and target match those given to scheduleOnce.
    eng::Director::getInstance().getScheduler().unschedule(kDidOpen, this);
}

bool InventoryLayer::init() {
    if (!LayerExt::init()) return false;
    const long long id = (long long)objectId();
    InventoryGear::shared().observer.add(id, [this] { refreshButtons(); });
    ScoreCounter::shared().observer(kScoreGold).add(id, [this](int) { refreshButtons(); });
    eng::Director::getInstance().getScheduler().scheduleOnce(
        [](float) { InventoryNotices::dispatch("inventory_didopened"); }, this, 0.5f, kDidOpen);
    return true;
}

// Needs the layout's children in place, and is meant to run once: on a narrow screen a second call
// would shrink the children again. The handlers are added before the fetches so that they hear
// what the first filling selects.
void InventoryLayer::prepare() {
    prepared_ = true;
    fitToScreen();
    list_ = findChild<InventoryGearList>(this);
    units_ = findChild<UnitMenu>(this);
    details_ = findChild<UnitDetails>(this);
    const long long id = (long long)objectId();
    if (list_) {
        list_->onSelect.add(id, [this](const ItemPtr& item, int count) { onSelectGear(item, count); });
        list_->onDrop.add(id, [this](const eng::Vec2& at, const ItemPtr& item) {
            if (details_) details_->onThrowGear(at, item);
        });
        list_->fetch();
    }
    if (details_) details_->setOwner(this);
    if (units_) {
        units_->onSelectUnit.add(id, [this](const std::string& name) { onSelectUnit(name); });
        units_->fetch();
        // The first tower type is shown from the start.
        if (!units_->getUnits().empty()) units_->selectUnit(units_->getUnits().front());
    }
    // Starting without a chosen gear gives the buttons, the capacity text and the info panel their
    // first state.
    onSelectGear(nullptr, 0);
}

void InventoryLayer::fitToScreen() {
    const float width = params_.isExist("fitwidth") ? strToFloat(params_.get("fitwidth")) : 0.f;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    if (width <= 0 || visible.width >= width) return;
    // With "fitwidth" 1200 a screen 900 wide gives 0.75; a screen at least 1200 wide is left at
    // its own scale.
    fitScale_ = visible.width / width;
    scaleAbout(eng::Vec2(visible.width / 2, visible.height / 2), fitScale_);
}

void InventoryLayer::onScreenSizeChanging(const eng::Size& from, const eng::Size&) {
    if (fitScale_ == 1) return;
    // Undoes the shrinking about the old screen's centre while the old size still holds: a scale
    // of 0.75 is reversed by 1 / 0.75. The later fit then starts from the unscaled layout instead
    // of adding to the previous one.
    scaleAbout(eng::Vec2(from.width / 2, from.height / 2), 1 / fitScale_);
    fitScale_ = 1;
}

void InventoryLayer::onScreenSizeChanged(const eng::Size& from, const eng::Size& to) {
    LayerExt::onScreenSizeChanged(from, to);
    // Before prepare there is nothing to refit, as prepare does the first fit itself.
    if (prepared_) fitToScreen();
}

void InventoryLayer::scaleAbout(const eng::Vec2& centre, float scale) {
    std::set<std::string> kept;
    std::istringstream names(params_.get("fitexcept"));
    // The names are split at commas alone: "back,title" keeps two children unscaled, while a space
    // after a comma would become part of the name.
    for (std::string name; std::getline(names, name, ',');) kept.insert(name);
    for (const auto& child : getChildren()) {
        if (kept.count(child->getName())) continue;
        // A node placed by its corner (a layer, a list) scales about that
        // corner too, so a list whose size changes with its cells stays put.
        if (child->isIgnoreAnchorPointForPosition()) child->setAnchorPoint(eng::Vec2());
        // Whatever the node's pivot, its local origin must land where the
        // shrunk screen puts it.
        const eng::Vec2 origin = child->getNodeToParentTransform().apply(eng::Vec2());
        child->setScale(child->getScaleX() * scale, child->getScaleY() * scale);
        // With the centre at 450, an origin at 50 and scale 0.75 the target is 450 + (50 - 450) *
        // 0.75 = 150.
        const eng::Vec2 target = centre + (origin - centre) * scale;
        const eng::Vec2 now = child->getNodeToParentTransform().apply(eng::Vec2());
        // Scaling about the node's pivot may already have moved its origin, so only the remaining
        // difference is added. If the origin now lies at 90 and belongs at 150, the position moves
        // by 60.
        child->setPosition(child->getPosition() + (target - now));
    }
}

void InventoryLayer::onEnter() {
    // A layer shown without an earlier prepare call gets it here, before its base class enters.
    if (!prepared_) prepare();
    LayerExt::onEnter();
}

InventoryLayer* InventoryLayer::findOwner(eng::Node* node) {
    // The search begins with the node itself and climbs through the parents; null means that it is
    // not inside an inventory layer.
    for (; node; node = node->getParent()) {
        if (auto* layer = dynamic_cast<InventoryLayer*>(node)) return layer;
    }
    return nullptr;
}

bool InventoryLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "showdialogs") {
        showDialogs_ = strToBool(value);
        return true;
    }
    if (name == "dispatchkey") {
        setDispatchKeyBack(strToBool(value));
        return true;
    }
    return LayerExt::setProperty(name, value);
}

MenuCallback InventoryLayer::get_callback_by_description(const std::string& description) {
    if (description == "close") return [this](eng::Ref*) { disappearance(false); };
    if (description == "sell") return [this](eng::Ref*) { sell(); };
    if (description == "upgrade") return [this](eng::Ref*) { upgrade(); };
    if (description == "unitinfo") return [this](eng::Ref*) { unitInfo(); };
    if (description == "expand") return [](eng::Ref*) { expandInventory(false); };
    static const std::string kSlot = "slot:";
    if (description.compare(0, kSlot.size(), kSlot) == 0) {
        // "slot:radius" yields the kind "radius". details_ is read at the tap, not when the
        // callback is made, so a callback created before prepare works as well.
        const std::string kind = description.substr(kSlot.size());
        return [this, kind](eng::Ref*) {
            if (details_) details_->onSlot(kind);
        };
    }
    return LayerExt::get_callback_by_description(description);
}

void InventoryLayer::disappearance(bool) {
    eng::Director& director = eng::Director::getInstance();
    // The inventory is pushed over the map; with nothing below it stays.
    if (director.getSceneCount() > 1 && director.getRunningScene() == getSmartScene()) director.popScene();
}

// --- selection ----------------------------------------------------------------

void InventoryLayer::onSelectUnit(const std::string& name) {
    if (details_) details_->selectTower(name);
    // An empty name still reaches the details panel, but is no selection for the tutorial.
    if (!name.empty()) InventoryNotices::dispatch("inventory_unitselected");
}

void InventoryLayer::onSelectGear(const ItemPtr& item, int count) {
    selected_ = item;
    // Without an item the count is forced to 0, so the two fields agree.
    selectedCount_ = item ? count : 0;
    refreshButtons();
    if (item) InventoryNotices::dispatch("inventory_gearselected");
}

void InventoryLayer::setPrice(const std::string& button, const std::string& text, bool enabled) {
    // Both looks get the price, because enabling or disabling the button changes which one is
    // seen. For "sell" the label is at "gearbuttonsmenu/sell/normal/cost"; an empty text also
    // hides the coin.
    for (const char* look : {"normal", "disabled"}) {
        const std::string path = "gearbuttonsmenu/" + button + "/" + look;
        if (auto* label = dynamic_cast<eng::Label*>(getChildByPath(path + "/cost"))) label->setString(text);
        if (eng::Node* coin = getChildByPath(path + "/coin")) coin->setVisible(!text.empty());
    }
    if (auto* item = dynamic_cast<eng::MenuItem*>(getChildByPath("gearbuttonsmenu/" + button))) item->setEnabled(enabled);
}

void InventoryLayer::refreshButtons() {
    // A sold or merged item leaves the selection.
    if (selected_ && (InventoryGear::shared().get(selected_->getID()) != selected_ || selected_->isEquipped())) {
        selected_.reset();
        selectedCount_ = 0;
    }
    GearsBase& base = GearsBase::shared();
    InventoryGear& inventory = InventoryGear::shared();
    if (auto* capacity = dynamic_cast<eng::Label*>(getChildByPath("capacity")))
        capacity->setString(toStr(inventory.reservedSpace()) + " / " + toStr(inventory.capacity()));
    if (!selected_) {
        setPrice("sell", "", false);
        setPrice("upgrade", "", false);
    } else {
        // The price is shown even when the sale is refused; the refusal just disables the button.
        setPrice("sell", toStr(GearTrades::salePrice(selected_)), GearTrades::sale(selected_).check().accepted());
        const bool top = selected_->getLevel() >= base.maxLevel();
        // A merge that lacks a cell stays offered: the tap tells why it cannot be.
        const TradeRefusal merge = GearTrades::merge(selected_).check().refusal;
        const bool canMerge = merge == TradeRefusal::None || merge == TradeRefusal::NoRoom;
        setPrice("upgrade", top ? std::string() : toStr(GearTrades::mergePrice(selected_)), canMerge);
    }
    if (eng::Node* info = getChildByPath("gearinfo")) {
        info->setVisible(bool(selected_));
        if (selected_) {
            // The macro must exist while the texts are set. "value" is the level for the caption
            // and the level line, and is replaced below by the percentage for the effect line.
            MacroScope macros{{"value", toStr(selected_->getLevel())}};
            if (eng::Node* caption = info->getChildByName("caption"))
                xmlLoader::setProperty(caption, "text", "gear" + selected_->getName() + "_caption");
            if (eng::Node* level = info->getChildByName("level")) xmlLoader::setProperty(level, "text", "inventory_gear_level");
            const float power = base.power(selected_->getName(), selected_->getLevel());
            // Rounding matters because a float such as 0.29 times 100 lies just below 29; cutting
            // it off would show 28.
            macros.set("value", toStr(std::lround(double(power) * 100)));
            if (eng::Node* effect = info->getChildByName("effect"))
                xmlLoader::setProperty(effect, "text", "gear" + selected_->getName() + "_effect");
        }
    }
    if (details_) details_->fetch();
}

// --- questions ------------------------------------------------------------------

void InventoryLayer::ask(const std::string& path, const std::string& cost, std::function<void()> yes) {
    const std::string name = dialogName(path);
    // With questions switched off, or "don't ask again" ticked for this one, the action runs at
    // once, before ask returns.
    if (!showDialogs_ || DialogConfirm::isDontAsk(name)) {
        yes();
        return;
    }
    SmartScene* scene = runningScene();
    if (!scene) return;
    eng::IntrusivePtr<DialogConfirm> dialog;
    {
        // The macro has to be set while the dialog loads its texts; an empty cost sets none.
        MacroScope macros;
        if (!cost.empty()) macros.set("cost", cost);
        dialog = DialogConfirm::create(path, name, true);
    }
    if (!dialog) return;
    // The question can outlast the screen. This reference keeps the layer alive for as long as the
    // listener exists, and with it the bare this pointer that the callers' actions capture.
    eng::IntrusivePtr<InventoryLayer> self(this);
    dialog->listeners.add((long long)objectId(), [self, yes](int answer) {
        // The answer is tested as bits: whatever else is set, the No bit alone decides that
        // nothing is done.
        if ((answer & DialogConfirm::No) == 0) yes();
        return true;
    });
    scene->pushLayer(dialog, true);
}

void InventoryLayer::sell() {
    // The question is about this item, whatever is selected by the time it is answered.
    ItemPtr item = selected_;
    if (!GearTrades::sale(item).check()) return;
    ask("ini/inventory/dialog_sellgear.xml", toStr(GearTrades::salePrice(item)), [this, item] {
        // Only an item still there, free and idle is paid for.
        Trade sale = GearTrades::sale(item);
        if (!sale.check()) return;
        // The selection is emptied before the sale, so neither the list nor the buttons still
        // point at the item when it goes. A sale refused by the check above leaves the selection
        // as it was.
        if (list_) list_->select(nullptr);
        onSelectGear(nullptr, 0);
        if (sale.run()) play("##sell_gear##");
    });
}

void InventoryLayer::upgrade() {
    ItemPtr item = selected_;
    // Three equal items share one cell; merging two leaves one of the old level and one of the
    // next, which may need a second cell. That refusal gets its own dialog, while the other
    // refusals end the tap silently.
    const TradeAnswer offer = GearTrades::merge(item).check();
    if (offer.refusal == TradeRefusal::Unavailable) return;
    // Merging two of a bigger stack makes a cell more.
    if (offer.refusal == TradeRefusal::NoRoom) {
        if (SmartScene* scene = runningScene()) {
            if (auto failure = eng::dynamicPointerCast<eng::Layer>(
                    xmlLoader::load_node("ini/dialogs/dialog_failupgrade_gears.xml")))
                scene->pushLayer(failure, true);
        }
        return;
    }
    if (!offer) return;
    ask("ini/inventory/dialog_upgradegear.xml", toStr(offer.cost), [item] {
        if (GearTrades::merge(item).run()) play("##inventory_action##");
    });
}

void InventoryLayer::rateTime(const ItemPtr& item) {
    const TradeAnswer offer = GearTrades::timerFinish(item).check();
    if (!offer) return;
    // The quoted cost travels into the trade made at the answer, so it gets the same figure that
    // the question showed.
    ask("ini/inventory/dialog_ratetime.xml", toStr(offer.cost),
        [item, cost = offer.cost] { GearTrades::timerFinish(item, cost).run(); });
}

eng::IntrusivePtr<DialogConfirm> InventoryLayer::expandInventory(bool ask) {
    // Buys the next cells when the gold suffices; true when it did.
    auto expand = [] { return GearTrades::cellPurchase().run().accepted(); };
    const std::string path =
        ask ? "ini/inventory/dialog_expandinventoryrequest.xml" : "ini/inventory/dialog_expandinventory.xml";
    // The parameter decides both which layout is loaded and whether "don't ask again" is offered.
    // A null result means that no question was opened, not that nothing was bought: the ticked
    // case buys and returns null too.
    const std::string name = dialogName(path);
    // The request from outside the inventory (a full inventory at a level's
    // end) offers "don't ask again"; once ticked it buys without asking.
    if (ask && DialogConfirm::isDontAsk(name)) {
        expand();
        return nullptr;
    }
    SmartScene* scene = runningScene();
    if (!scene) return nullptr;
    // This figure fills the question's text; the purchase itself is made without it.
    const int cost = GearsBase::shared().costExpandInventory();
    eng::IntrusivePtr<DialogConfirm> dialog;
    {
        MacroScope macros{{"cost", toStr(cost)}};
        dialog = DialogConfirm::create(path, name, ask);
    }
    if (!dialog) return nullptr;
    // Listener 0 buys first, so other listeners of the question already see
    // the new cells.
    dialog->listeners.add(0, [expand](int answer) {
        if (!(answer & DialogConfirm::No)) expand();
        return true;
    });
    scene->pushLayer(dialog, true);
    return dialog;
}

void InventoryLayer::attachFlow(const std::string& tower, const ItemPtr& item) {
    // The item must be a free one with no timer running, and a tower must be chosen; otherwise
    // nothing happens and nothing is asked.
    if (tower.empty() || !item || item->isEquipped() || !item->isIdle()) return;
    TowerEquipment& equipment = TowerEquipment::shared();
    ItemPtr current = equipment.slot(tower, item->getName());
    // An item already being taken off does not have to be replaced, because the tower accepts a
    // new one of its kind beside it.
    const bool replace = current && current->getState() != GearItem::kExtracting;
    if (replace) {
        // The item taken off needs its cell back; the new one frees its own
        // when it was alone in it.
        InventoryGear& inventory = InventoryGear::shared();
        // Dragging selects the item, so its stack size is known here. In a full inventory a single
        // item gives up its cell, but one from a stack of 3 does not, and then the item coming off
        // must join an equal one.
        const bool freed = selected_ == item && selectedCount_ == 1;
        if (!inventory.isFreeSpace() && !freed && !inventory.isExistEqual(current->getName(), current->getLevel())) {
            // The flow ends with this offer; buying the cells does not resume the attaching.
            expandInventory(true);
            return;
        }
    }
    auto attach = [this, tower, item, current, replace] {
        TowerEquipment& slots = TowerEquipment::shared();
        // The old item has to start coming off first, since add refuses while one of the kind is
        // staying on. If that fails, the new item is not attached.
        if (replace && !slots.remove(tower, current)) return;
        if (!slots.add(tower, item)) return;
        if (details_) details_->fetchStats(tower);
        InventoryNotices::dispatch("inventory_gearattached");
        InventoryNotices::questsChanged();
        play("##inventory_action##");
    };
    if (replace) {
        ask("ini/inventory/dialog_replacegear.xml", {}, attach);
    } else {
        ask("ini/inventory/dialog_attachgear.xml", {}, attach);
    }
}

void InventoryLayer::extractFlow(const std::string& tower, const ItemPtr& item) {
    // An item already being taken off is not idle, so a repeated request does nothing.
    if (!item || !item->isEquipped() || !item->isIdle()) return;
    InventoryGear& inventory = InventoryGear::shared();
    // The item comes back to a cell of its own unless it joins an equal one.
    if (!inventory.isFreeSpace() && !inventory.isExistEqual(item->getName(), item->getLevel())) {
        expandInventory(true);
        return;
    }
    ask("ini/inventory/dialog_extractgear.xml", {}, [this, tower, item] {
        // The result is checked because the item may have changed while the question was open; the
        // stats and the sound follow only if the removal started.
        if (!TowerEquipment::shared().remove(tower, item)) return;
        if (details_) details_->fetchStats(tower);
        play("##inventory_action##");
    });
}

void InventoryLayer::unitInfo() {
    if (!units_ || units_->getSelected().empty()) return;
    const std::string page = "ini/unitinfo/" + units_->getSelected() + ".xml";
    // A tower "cannon" looks for "ini/unitinfo/cannon.xml"; a page without a root element counts
    // as absent, and nothing opens.
    if (!xmlLoader::getDoc(page)->document_element()) return;
    SmartScene* scene = runningScene();
    auto layer = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node(page));
    if (scene && layer) scene->pushLayer(layer, true);
}
