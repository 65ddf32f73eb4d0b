/*
 * Adds a ground shadow and a health bar frame to a unit as child nodes. Both are looked up before
 * they are made, so decorating the same unit again adds nothing twice, and a picture that can't be
 * had just leaves its part out.
 */
#include "gamescene/UnitDecor.h"

#include "battle/IndicatorNode.h"
#include "battle/Unit.h"
#include "engine/Sprite.h"
#include "framework/ImageManager.h"

namespace {

constexpr int kFrameTag = 0x5eed;

float shadowScale(UnitType type) {
    switch (type) {
        case UnitType::bullet: return 0.35f;
        case UnitType::creep: return 0.7f;
        case UnitType::tower: return 1.2f;
        // Zero means no shadow: decorateUnit() skips the types not listed here.
        default: return 0;
    }
}

}  // namespace

void decorateUnit(Unit* unit) {
    if (!unit) return;
    const float scale = shadowScale(unit->getType());
    if (scale > 0 && !unit->getChildByName("shadow") && !unit->getChildByName("screen_shadow")) {
        if (auto shadow = ImageManager::shared().sprite("effects::shadow.png")) {
            shadow->setName("screen_shadow");
            shadow->setScale(scale);
            // Bullets fly: their shadow lies lower on the ground.
            shadow->setPosition(unit->getType() == UnitType::bullet ? eng::Vec2(6, -18) : eng::Vec2(4, -2));
            shadow->setOpacity(150);
            unit->addChild(shadow, -10);
        }
    }
    IndicatorNode* bar = unit->getHealthIndicator();
    if (bar && !bar->getChildByTag(kFrameTag)) {
        if (auto frame = IndicatorNode::squareSprite()) {
            frame->setAnchorPoint(eng::Vec2(0, 0));
            frame->setPosition(-1.5f, -1.5f);
            // Three more than the bar in width and height, together with the shift of -1.5, leaves
            // a border of 1.5 on each side.
            frame->setScale(IndicatorNode::kWidth + 3, IndicatorNode::kHeight + 3);
            frame->setColor(eng::Color3B(59, 42, 31));
            bar->addChild(frame, -5, kFrameTag);
        }
    }
}
