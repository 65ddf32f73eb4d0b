// The battle screen's keys and mouse on a desktop. Every key reaches what
// the tap on its button does, by pressing that button: a hidden, disabled
// or missing button means the key does nothing, as a tap would. The keys
// come from the key table (ini/keys.xml).
#include <algorithm>
#include <string>

#include "battle/Unit.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Menu.h"
#include "framework/KeyTable.h"
#include "framework/ValueConvert.h"
#include "gamescene/GameLayer.h"
#include "gamescene/RangeEllipse.h"

namespace {

// A finger down and up on the item, without the finger: the same press
// look, sound, callback and observers.
bool press(eng::MenuItem* item) {
    if (!item || !item->isEnabled() || !item->isRunning()) return false;
    for (eng::Node* n = item; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (auto* menu = dynamic_cast<eng::Menu*>(item->getParent()); menu && !menu->isEnabled()) return false;
    eng::IntrusivePtr<eng::MenuItem> keep(item);
    item->selected();
    item->unselected();
    item->activate();
    return true;
}

bool shownOnScreen(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Whether the point lies in the item's touch area.
bool under(const eng::MenuItem* item, const eng::Vec2& screenPoint) {
    if (!item || !item->getParent() || !shownOnScreen(item)) return false;
    return item->rect().containsPoint(item->getParent()->convertToNodeSpace(screenPoint));
}

}  // namespace

void GameLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    if (finishedFlag_) return;
    const KeyTable& keys = KeyTable::shared();
    const unsigned mods = KeyTable::modifiersOf(event);
    auto pressPath = [this](const std::string& path) { return press(dynamic_cast<eng::MenuItem*>(getChildByPath(path))); };

    // A replay is watched at x1, x2 or x4.
    if (playbackSpeed_ && mods == 0 && (key == eng::KeyCode::Digit1 || key == eng::KeyCode::Digit2 || key == eng::KeyCode::Digit4)) {
        playbackSpeed_(key == eng::KeyCode::Digit1 ? 1.f : key == eng::KeyCode::Digit2 ? 2.f : 4.f);
        return;
    }
    // A bonus item waiting to be dropped takes its key first.
    if (keys.is("cancel_drop", key, mods) && cancelPendingDrop()) return;

    if (buildMenu_ && !buildMenu_->isHidden()) {
        if (const int n = keys.towerIndex(key, mods)) {
            const auto items = buildMenu_->getTowerItemsInOrder();
            if (n > int(items.size())) return;
            const std::string tower = items[size_t(n - 1)]->getName();
            // The picked tower's confirm stands where its item was: the key
            // pressed again confirms, as a second tap there would.
            if (buildMenu_->getCurrentTower() == tower && (press(buildMenu_->getConfirm()) || press(buildMenu_->getConfirmUn())))
                return;
            if (!press(items[size_t(n - 1)])) press(buildMenu_->getItem(tower + "_un"));
            return;
        }
        if (keys.is("confirm", key, mods)) {
            if (!press(buildMenu_->getConfirm())) press(buildMenu_->getConfirmUn());
            return;
        }
    }
    if (keys.is("target_mode", key, mods) && towerMenu_ && !towerMenu_->isHidden()) {
        press(towerMenu_->getItemNamed("mode"));
        return;
    }
    // The back key closes an open tower menu, as a tap beside it does.
    if (keys.is("back", key, mods)) {
        const bool building = buildMenu_ && !buildMenu_->isHidden();
        const bool upgrading = towerMenu_ && !towerMenu_->isHidden();
        const bool digging = digMenu_ && digMenu_->isVisible();
        if (building || upgrading || digging) {
            // A menu still opening ignores a close, as it ignores a tap.
            if (building && buildMenu_->isAnimating()) return;
            if (towerMenu_) towerMenu_->disappearance();
            if (digMenu_) digMenu_->disappearance();
            selectedUnit_.reset();
            markTowerPlaceOnLocation(eng::Vec2(-9999, -9999));
            return;
        }
    }
    if (keys.is("wave", key, mods)) {
        for (auto& icon : std::vector<eng::IntrusivePtr<WaveIcon>>(waveIcons_))
            if (press(icon->getIcon())) return;
        return;
    }
    if (keys.is("pause", key, mods)) {
        pressPath("interface/menu/pause");
        return;
    }
    if (keys.is("speed_normal", key, mods)) {
        // Its button goes on to x3 when allowed; the key always means x1.
        eng::Node* norm = getChildByPath("interface/menu/timenorm");
        if (norm && norm->isVisible()) setGameTimeRate(1.0f);
        return;
    }
    if (keys.is("speed_fast", key, mods)) {
        pressPath("interface/menu/timefast");
        return;
    }
    if (keys.is("skillbox", key, mods)) {
        // The skill box's own button: "open" while it is closed, "close" while open.
        eng::Node* open = getChildByPath("skills/open");
        pressPath(open && open->isVisible() ? "skills/open" : "skills/close");
    }
}

void GameLayer::onMouseDown(eng::EventMouse* event) {
    if (event && event->getMouseButton() == eng::EventMouse::Button::Right) cancelPendingDrop();
}

void GameLayer::onMouseMoved(const eng::Vec2& screenPoint) {
    if (finishedFlag_) return;
    // A priced button of the build menu: its tower's description and range.
    std::string item;
    if (buildMenu_ && !buildMenu_->isHidden()) {
        for (kxMenuItem* tower : buildMenu_->getTowerItemsInOrder()) {
            // A tower the campaign has not opened only closes the menu when tapped.
            if (UserData::shared().tower_upgradeLevel(tower->getName()) == 0) continue;
            kxMenuItem* twin = buildMenu_->getItem(tower->getName() + "_un");
            if (under(tower, screenPoint) || under(twin, screenPoint)) item = tower->getName();
        }
    }
    // The upgrade button of a tower's menu: the next level's.
    Unit* menuUnit = towerMenu_ && !towerMenu_->isHidden() ? towerMenu_->getUnit() : nullptr;
    if (item.empty() && menuUnit && !towerMenu_->isSellConfirmationShown() &&
        (under(towerMenu_->getItemNamed("upgrade"), screenPoint) || under(towerMenu_->getItemNamed("upgrade_un"), screenPoint)))
        item = "upgrade";
    if (item != hoveredItem_) {
        if (item == "upgrade" || hoveredItem_ == "upgrade") {
            auto& info = kxTowersInfo::shared();
            const std::string& family = menuUnit ? menuUnit->getUnitFamilyName() : std::string();
            const unsigned level = menuUnit ? menuUnit->getLevel() : 0;
            const unsigned shown = item == "upgrade" ? std::min(level + 1, menuUnit->getMaxLevel()) : level;
            if (menuUnit) {
                towerMenu_->buildDescription(shown);
                const float now = info.radiusInPixels(family, level);
                const float scale = now > 0 ? menuUnit->getRadius() / now : 1;
                showRadius(menuUnit->getPosition() - eng::Vec2(0, menuUnit->getTowerHeight()),
                           info.radiusInPixels(family, shown) * scale);
            }
        }
        if (item != "upgrade" && buildMenu_ && !buildMenu_->isHidden()) buildMenu_->preview(item);
        hoveredItem_ = item;
    }

    // A tower on the map, while no menu holds the range ellipse: its range.
    const bool menusOpen = (buildMenu_ && !buildMenu_->isHidden()) || menuUnit;
    Unit* unit = menusOpen || !scroller_ ? nullptr : getUnitInLocation(screenToMap(screenPoint));
    if (unit && unit->getType() != UnitType::tower) unit = nullptr;
    if (unit) {
        showRadius(unit->getPosition() - eng::Vec2(0, unit->getTowerHeight()), unit->getRadius());
        hoverRadius_ = true;
    } else if (hoverRadius_) {
        if (!menusOpen) hideRadius();
        hoverRadius_ = false;
    }
}
