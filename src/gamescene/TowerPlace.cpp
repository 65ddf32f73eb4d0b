/*
 * Builds a tower place from its level definition, shows its state through layout events, and
 * writes the current state back as a definition. Readiness and the fence flag both lead to
 * showFence, which runs an event only when both are set. Clicks are tested around a point raised
 * above the place by the tower height.
 */
#include "gamescene/TowerPlace.h"

#include <algorithm>
#include <cmath>

#include "battle/TargetIndex.h"
#include "framework/ValueSyntax.h"

eng::IntrusivePtr<TowerPlace> TowerPlace::create(const TowerPlaceDef& def) {
    eng::IntrusivePtr<TowerPlace> place(new TowerPlace());
    if (!place->init(def)) return nullptr;
    return place;
}

bool TowerPlace::init(const TowerPlaceDef& def) {
    if (!eng::Sprite::init() || !NodeExt::init()) return false;
    // Loaded before the first setReadyToBuild, since that call already runs events of this layout.
    NodeExt::load("ini/gamescene", "towerplace.xml");
    setReadyToBuild(false);
    if (def.readyToBuild) setReadyToBuild(true);
    rateRadius_ = def.rateRadius;
    // A negative height becomes 0 here; cast directly to unsigned, -1 would turn into a huge
    // number.
    towerHeight_ = unsigned(std::max(def.towerHeight, 0));
    fenceType_ = def.fenceType;
    drawFence_ = def.drawFence;
    setName(def.name);
    showFence();
    setPosition(def.position);
    // The text is kept beside the applied colour so that getDefinition returns it unchanged.
    color_ = def.color;
    setColor(strToColor3B(def.color));
    return true;
}

void TowerPlace::setReadyToBuild(bool ready) {
    // Stored before showFence runs, because showFence reads this flag.
    readyToBuild_ = ready;
    runEvent(ready ? "activate" : "deactivate");
    showFence();
}

void TowerPlace::setDrawFence(bool draw) {
    drawFence_ = draw;
    showFence();
}

void TowerPlace::showFence() {
    if (!drawFence_ || !readyToBuild_) return;
    if (fenceType_ == "wood")
        runEvent("buildWoodFence");
    else if (fenceType_ == "stone")
        runEvent("buildStoneFence");
    else
        runEvent("showfence");
}

TowerPlaceDef TowerPlace::getDefinition() const {
    TowerPlaceDef def;
    def.position = getPosition();
    def.readyToBuild = readyToBuild_;
    def.rateRadius = rateRadius_;
    def.towerHeight = int32_t(towerHeight_);
    def.color = color_;
    def.drawFence = drawFence_;
    def.fenceType = fenceType_;
    def.name = getName();
    return def;
}

// A place at (200, 100) with tower height 40 is clicked around (200, 140).
eng::Vec2 TowerPlace::getClickPoint() const { return getPosition() + eng::Vec2(0, float(towerHeight_)); }

bool TowerPlace::checkClick(const eng::Vec2& point, float& distance) const {
    const eng::Vec2 click = getClickPoint();
    // This is the straight-line distance, while the hit itself is decided by an ellipse.
    distance = point.distance(click);
    return isNodeEnabled() && isVisible() && checkRadiusByEllipse(point, click, kClickRadius);
}

void TowerPlace::selected() { runEvent("selected"); }
void TowerPlace::unselected() { runEvent("unselected"); }
