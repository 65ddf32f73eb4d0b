/*
 * Shows a shop whose items come from its layout, and turns button presses into trades. Loading the
 * layout fills items_, which fetchShop and fetchUpgrade then walk to write counts, prices and
 * button states into the labels found by path. A press goes through the callback lookup to cb_buy
 * or cb_upgrade, BonusItemTrades carries out the trade, and the labels are refreshed when it
 * succeeds. activeItem_, set by the layout, decides which item an upgrade applies to and whether
 * closing leaves the shop.
 */
#include "dialogs/ItemShop.h"

#include <algorithm>
#include <optional>

#include "inventory/BonusItemTrades.h"
#include "data/ScoreCounter.h"
#include "framework/SmartScene.h"
#include "data/DataBase.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"
#include "dialogs/DialogConfirm.h"
#include "dialogs/MenuHelpers.h"
#include "dialogs/ScoreLayer.h"
#include "services/kxStatistic.h"

namespace {

const char* const kGiftKey = "ItemShop_award";
const char* const kUpgradeDialog = "dialog_bunusitem_upgrade";
const char* const kShopSection = "itemshop";
constexpr int kDefaultGift = 50;

int itemLevel(const std::string& item) { return BonusItemTrades::level(item); }

eng::Label* label(NodeExt& extension, const std::string& path) {
    return dynamic_cast<eng::Label*>(extension.getChildByPath(path));
}

// Does nothing without a layer or when the running scene is not a SmartScene.
void pushModal(const eng::IntrusivePtr<eng::Layer>& layer) {
    if (!layer) return;
    if (SmartScene* scene = runningSmartScene()) scene->pushLayer(layer, true);
}

}  // namespace

bool ItemShop::init(const std::string& path) {
    if (!LayerExt::init()) return false;
    // Must come before the fetches and the look at params_: the load fills items_ through
    // loadXmlEntity, and the labels exist only after it.
    NodeExt::load(path);
    fetchShop();
    fetchUpgrade();
    const std::string scores = params_.get("scorelayer", "");
    if (!scores.empty()) {
        if (auto bar = ScoreLayer::create(scores)) addChild(bar, 1);
    }
    initializeMacroses();
    return true;
}

std::vector<std::string> ItemShop::bonusItems() {
    // The shop's own list first, then every other item the content defines.
    DataBase& base = DataBase::shared();
    std::vector<std::string> items;
    for (std::size_t i = 0; i < base.max(kShopSection, "items"); ++i) {
        std::string item = base.get<std::string>(kShopSection, "items", i);
        // Keeps the first place of a repeated name and skips empty entries.
        if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
    }
    static const std::string kPrefix = "bonusitem_";
    for (const std::string& section : base.sections()) {
        if (section.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        if (std::find(items.begin(), items.end(), section) == items.end()) items.push_back(section);
    }
    return items;
}

// A stored gift of 0 is respected and a negative one counts as 0; the default applies only when
// the key is absent.
int ItemShop::startingGift() {
    DataBase& base = DataBase::shared();
    return base.isExist(kShopSection, "gift") ? std::max(0, base.get<int>(kShopSection, "gift")) : kDefaultGift;
}

// Integer division groups levels by three: level 3 gives 2 / 3 + 1 = 1, level 4 gives 3 / 3 + 1 =
// 2. An item still at level 0 counts as level 1.
int ItemShop::levelMacro(int level) { return (std::max(level, 1) - 1) / 3 + 1; }

void ItemShop::initializeMacroses() {
    UserData& user = UserData::shared();
    // Read before the flag is set below, or the gift would never be given. The flag and the gifts
    // then reach the disk in the same save, while the macros are refreshed on every call.
    const bool given = user.get(kGiftKey, false);
    user.write(kGiftKey, true);
    const int gift = startingGift();
    for (const std::string& item : bonusItems()) {
        xmlLoader::macros::set(item + "_level", toStr(levelMacro(itemLevel(item))));
        if (!given) user.bonusitem_add(item, gift);
    }
    if (!given) user.save();
}

int ItemShop::getCost(const std::string& name, int count) { return BonusItemTrades::packPrice(name, count); }

std::string ItemShop::goldText(int cost) const {
    // Tests that the parameter exists, not that it has text, so an empty "goldprefix" shows the
    // bare number.
    return (params_.isExist("goldprefix") ? params_.get("goldprefix") : std::string("@")) + toStr(cost);
}

void ItemShop::fetchShop() {
    UserData& user = UserData::shared();
    for (const auto& [item, info] : items_) {
        // Labels are optional: a layout may leave out any count or pack button.
        if (eng::Label* count = label(*this, "menu/" + item + "_count"); count && info.consumable)
            count->setString(toStr(user.bonusitem_count(item)));
        const std::pair<const char*, int> packs[] = {{"_buy", 1}, {"_buy5", 5}, {"_buy10", 10}};
        for (const auto& [suffix, size] : packs)
            if (eng::Label* cost = label(*this, "menu/" + item + suffix + "/normal/cost"))
                cost->setString(goldText(getCost(item, size)));
    }
}

void ItemShop::fetchUpgrade() {
    DataBase& base = DataBase::shared();
    for (const auto& entry : items_) {
        const std::string& item = entry.first;
        eng::Node* panel = getChildByPath(item + "/menu");
        // There is one button fewer than "maxlevel": a value of 4 gives buttons 1 to 3, and 1 or
        // less gives none.
        const int buttons = base.get<int>(item, "maxlevel", 0);
        if (!panel || buttons <= 1) continue;
        const int level = itemLevel(item);
        for (int k = 1; k < buttons; ++k) {
            auto* button = dynamic_cast<kxMenuItem*>(panel->getChildByName(toStr(k)));
            if (!button) continue;
            if (auto* cost = dynamic_cast<eng::Label*>(button->getChildByPath("normal/cost")))
                cost->setString(goldText(BonusItemTrades::levelPrice(item, k)));
            // Only levels already reached are disabled. At level 1 of 3, button 1 is off while 2
            // and 3 can be pressed; cb_upgrade then turns down the skipped step.
            const bool enabled = level < k;
            button->setEnabled(enabled);
            const ParamCollection& params = button->getParamCollection();
            button->setColor(enabled ? eng::Color3B(255, 255, 255) : strToColor3B(params.get("disablecolor", "FFFFFF")));
            // Clamped before the cast, as a value such as 300 would otherwise wrap round to 44.
            button->setOpacity(enabled ? 255 : uint8_t(std::clamp(strToInt(params.get("disableopacity", "255")), 0, 255)));
        }
    }
}

bool ItemShop::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == "boxitems") {
        for (pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string item = child.attribute("name").as_string();
            // An entry is named by its "name" attribute or, without one, by its element name.
            if (item.empty()) item = child.name();
            items_[item].consumable = child.attribute("consumable").as_bool(false);
        }
        return true;
    }
    return LayerExt::loadXmlEntity(name, element);
}

bool ItemShop::setProperty(const std::string& name, const std::string& value) {
    if (name == "activeitem") {
        activeItem_ = value;
        return true;
    }
    return LayerExt::setProperty(name, value);
}

MenuCallback ItemShop::get_callback_by_description(const std::string& name) {
    // Gives the text after the prefix, or nothing when the prefix differs. Each prefix includes
    // its colon, so "buy:" cannot match "buy5:..." and the order of the tests is free. The
    // handlers copy what they need, because `name` is only borrowed for this call.
    auto after = [&name](const std::string& prefix) -> std::optional<std::string> {
        if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        return name.substr(prefix.size());
    };
    if (auto item = after("buy:")) return [this, i = *item](eng::Ref* sender) { cb_buy(sender, i, 1); };
    if (auto item = after("buy5:")) return [this, i = *item](eng::Ref* sender) { cb_buy(sender, i, 5); };
    if (auto item = after("buy10:")) return [this, i = *item](eng::Ref* sender) { cb_buy(sender, i, 10); };
    if (auto level = after("upgrade:"))
        return [this, k = strToInt(*level)](eng::Ref* sender) { cb_upgrade(sender, k); };
    // Accepted with an empty handler, so the name is not passed on to the base class.
    if (after("info:")) return [](eng::Ref*) {};
    return LayerExt::get_callback_by_description(name);
}

// A forced close skips the return to the item list.
void ItemShop::disappearance(bool force) {
    if (!activeItem_.empty() && !force) {
        runEvent("show_select");
        return;
    }
    LayerExt::disappearance(force);
}

void ItemShop::cb_buy(eng::Ref*, const std::string& item, int count) {
    if (BonusItemTrades::pack(item, count).run()) fetchShop();
}

void ItemShop::cb_upgrade(eng::Ref*, int k) {
    if (activeItem_.empty()) return;
    const int level = itemLevel(activeItem_);
    // Levels are bought strictly in order: at level 2 only button 3 passes, and any other gets the
    // refusal window.
    if (k != level + 1) {
        pushModal(DialogConfirm::create("ini/dialogs/dialog_bunusitem_fail.xml", "dialog_bunusitem_fail", false));
        return;
    }
    if (DialogConfirm::isDontAsk(kUpgradeDialog)) {
        // A question the player has silenced takes the same path as a pressed Yes.
        cb_upgradeAnswer(DialogConfirm::Yes, k);
        return;
    }
    // Has to be alive while the dialog is created, because its layout is loaded inside create().
    MacroScope macros{{"cost", toStr(BonusItemTrades::levelPrice(activeItem_, k))}};
    auto dialog = DialogConfirm::create("ini/dialogs/dialog_bunusitem_upgrade.xml", kUpgradeDialog, true);
    if (dialog) {
        eng::IntrusivePtr<ItemShop> self(this);
        // The captured reference keeps the shop alive for as long as the dialog holds this
        // listener.
        dialog->listeners.add((long long)objectId(), [self, k](int answer) { return self->cb_upgradeAnswer(answer, k); });
        pushModal(dialog);
    }
}

// Tests the No bit, so a ticked No (6) is refused as well. Every path returns true, which lets the
// dialog close even when the trade fails.
bool ItemShop::cb_upgradeAnswer(int answer, int) {
    if (answer & DialogConfirm::No) return true;
    if (activeItem_.empty()) return true;
    if (BonusItemTrades::nextLevel(activeItem_).run()) fetchUpgrade();
    // A new level can move the item into the next macro group, as from 3 to 4.
    initializeMacroses();
    return true;
}
