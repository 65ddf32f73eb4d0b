/*
 * Keeps one lazily loaded sprite in a static pointer, which holds it while it is off the map.
 * Having a parent is what counts as shown.
 */
#include "gamescene/RangeEllipse.h"

#include "engine/Sprite.h"
#include "framework/ImageManager.h"
#include "gamescene/GameLayer.h"

namespace {

eng::IntrusivePtr<eng::Sprite>& ellipse() {
    static eng::IntrusivePtr<eng::Sprite> sprite;
    return sprite;
}

}  // namespace

void showRadius(const eng::Vec2& centre, float radius) {
    auto& sprite = ellipse();
    if (!sprite) sprite = ImageManager::shared().sprite("images::gamescene/circle.png");
    if (!sprite) return;
    const eng::Size size = sprite->getContentSize();
    // A 200 by 200 picture with radius 150 gets scale 1.5 across and 1.0 upward.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(radius / (size.width / 2), radius / (size.height / 2) / 1.5f);
    sprite->setPosition(centre);
    sprite->setLocalZOrder(-998);
    // Detached first, because the objects node may belong to a new battle.
    if (sprite->getParent()) sprite->removeFromParent();
    GameLayer* layer = GameLayer::getInstance();
    if (layer && layer->getObjects()) layer->getObjects()->addChild(sprite, -998);
}

void hideRadius() {
    auto& sprite = ellipse();
    if (sprite && sprite->getParent()) sprite->removeFromParent();
}

bool radiusTowerIsHiden() {
    auto& sprite = ellipse();
    return !sprite || !sprite->getParent();
}
