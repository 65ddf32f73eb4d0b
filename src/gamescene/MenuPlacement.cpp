#include "gamescene/MenuPlacement.h"

#include <algorithm>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/ScoresNode.h"

namespace {

constexpr float kGap = 8;

// The shift along one axis that takes [lo, hi] inside [0, size]; a box
// wider than the screen keeps its low side on the screen.
float intoRange(float lo, float hi, float size) {
    if (hi - lo >= size) return -lo;
    if (lo < 0) return -lo;
    if (hi > size) return size - hi;
    return 0;
}

eng::Rect moved(const eng::Rect& r, const eng::Vec2& by) { return eng::Rect(r.origin + by, r.size); }

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

eng::Vec2 placeMenuOnScreen(const eng::Rect& extent, const eng::Vec2& at, const eng::Size& screen,
                            const std::vector<eng::Rect>& keepClear) {
    std::vector<eng::Rect> clear;
    for (const eng::Rect& icon : keepClear)
        // A little air between the menu and an icon it steps off.
        clear.emplace_back(icon.origin - eng::Vec2(kGap, kGap), eng::Size(icon.size.width + 2 * kGap, icon.size.height + 2 * kGap));
    auto onScreen = [&](const eng::Vec2& p) { return p + shiftOntoScreen(moved(extent, p), screen); };
    auto blocker = [&](const eng::Vec2& p) -> const eng::Rect* {
        for (const eng::Rect& icon : clear)
            if (overlaps(moved(extent, p), icon)) return &icon;
        return nullptr;
    };
    // From the place's own spot, step off each icon in the way along any of
    // the four sides (two steps deep, for two icons side by side), keep
    // every spot on the screen, and take the free one nearest the place.
    const eng::Vec2 start = onScreen(at);
    std::vector<eng::Vec2> spots = {start};
    eng::Vec2 best = start;
    float bestDistance = -1;
    for (size_t i = 0; i < spots.size() && i < 21; ++i) {
        const eng::Vec2 p = spots[i];
        const eng::Rect* icon = blocker(p);
        if (!icon) {
            const float d = (p - at).lengthSquared();
            if (bestDistance < 0 || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
            continue;
        }
        const eng::Rect b = moved(extent, p);
        for (const eng::Vec2& step : {eng::Vec2(icon->maxX() - b.minX(), 0), eng::Vec2(icon->minX() - b.maxX(), 0),
                                      eng::Vec2(0, icon->maxY() - b.minY()), eng::Vec2(0, icon->minY() - b.maxY())})
            spots.push_back(onScreen(p + step));
    }
    return best;
}

eng::Vec2 shiftOntoScreen(const eng::Rect& box, const eng::Size& screen, float margin) {
    return eng::Vec2(intoRange(box.minX() - margin, box.maxX() - margin, screen.width - 2 * margin),
                     intoRange(box.minY() - margin, box.maxY() - margin, screen.height - 2 * margin));
}

eng::Rect childrenExtent(const eng::Node* node) {
    eng::Rect extent;
    bool first = true;
    if (!node) return extent;
    for (const auto& child : node->getChildren()) {
        if (dynamic_cast<const eng::Layer*>(child.get())) continue;
        eng::Rect box = child->getBoundingBox();
        for (const auto& grandchild : child->getChildren())
            box = box.unionWith(child->getNodeToParentTransform().applyToRect(grandchild->getBoundingBox()));
        extent = first ? box : extent.unionWith(box);
        first = false;
    }
    return extent;
}

std::vector<eng::Rect> battleHudBoxes(const GameLayer& layer) {
    std::vector<eng::Rect> boxes;
    auto add = [&boxes](const eng::Node* node) {
        if (node && node->isVisible() && node->getParent())
            boxes.push_back(node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox()));
    };
    for (const auto& icon : layer.getWaveIcons())
        if (icon->isVisible()) boxes.push_back(icon->getNodeToWorldTransform().applyToRect(childrenExtent(icon.get())));
    if (const eng::Node* commands = layer.getInterface() ? layer.getInterface()->getChildByName("menu") : nullptr)
        for (const auto& button : commands->getChildren()) add(button.get());
    // The skill box's button and, while it is open, its bonus items.
    if (const eng::Node* skills = layer.getChildByName("skills"))
        for (const auto& button : skills->getChildren())
            if (dynamic_cast<const eng::MenuItem*>(button.get())) add(button.get());
    if (GameScene* scene = GameScene::running())
        if (const ScoresNode* scores = scene->getScoresNode()) add(scores->getChildByName("bar"));
    return boxes;
}
