/*
 * Corrects the marks against the board on each update instead of reacting to events. Badges are
 * children of their towers and are found again by name, while a single ring is held here and moved
 * from target to target. A badge that still fits is left alone, and the ring is hidden, not
 * destroyed, while there is nothing to aim at.
 */
#include "gamescene/TargetModeMarks.h"

#include <string>

#include "battle/GameBoard.h"
#include "battle/Unit.h"
#include "framework/ImageManager.h"

namespace {

constexpr const char* kBadge = "targetmode_badge";
constexpr const char* kRing = "targetmode_ring";
// Beside the foot of the tower, right of its place, where no tower's
// picture reaches down.
const eng::Vec2 kBadgeOffset(44, 6);

}  // namespace

void TargetModeMarks::showBadge(Unit& tower) const {
    const TargetMode mode = tower.getTargetMode();
    eng::Node* badge = tower.getChildByName(kBadge);
    // The tag holds the mode the badge was made for, so the picture is replaced only when the mode
    // differs.
    if (badge && badge->getTag() == int(mode)) return;
    if (badge) tower.removeChildByName(kBadge);
    // By now an outdated badge is gone, so a return to standard leaves the tower bare.
    if (mode == TargetMode::standard) return;
    auto sprite = ImageManager::shared().sprite(std::string("images::gamescene/target_badge_") + targetModeName(mode) + ".png");
    if (!sprite) return;
    sprite->setTag(int(mode));
    sprite->setPosition(kBadgeOffset);
    tower.addChild(sprite, 50, kBadge);
}

void TargetModeMarks::update(const GameBoard& board, const Unit* selected, eng::Node* objects) {
    for (const auto& unit : board.getUnits())
        if (unit->getType() == UnitType::tower) showBadge(*unit);

    const Unit* target = nullptr;
    if (selected && selected->getType() == UnitType::tower && !selected->getTargets().empty())
        target = selected->getTargets().front().get();
    if (!target || !objects) {
        if (ring_) ring_->setVisible(false);
        return;
    }
    // A ring under another node is taken out and made anew, so none stays behind in the former
    // parent.
    if (!ring_ || ring_->getParent() != objects) {
        if (ring_) ring_->removeFromParent();
        ring_ = ImageManager::shared().sprite("images::gamescene/target_mark.png");
        if (!ring_) return;
        objects->addChild(ring_, 0, kRing);
    }
    ring_->setPosition(target->getPosition());
    // On the ground: drawn just before its creep, so the creep stands in it.
    ring_->setLocalZOrder(target->getLocalZOrder() - 1);
    ring_->setVisible(true);
}
