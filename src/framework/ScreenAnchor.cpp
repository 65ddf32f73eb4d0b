/*
 * Applies layout values at the current design size and registers callbacks on the node that adjust
 * them when that size changes. Position and size callbacks add a difference, while reapply() runs
 * the caller's function again in full. A value that does not follow the screen clears its key, so
 * an earlier relative value stops acting.
 */
#include "framework/ScreenAnchor.h"

#include "engine/Director.h"

namespace screenAnchor {

namespace {

eng::Size designSize() { return eng::Director::getInstance().getDesignResolutionSize(); }

// How far the point moves when the design size goes from `from` to `to`.
eng::Vec2 shift(const ScreenPoint& point, const eng::Size& from, const eng::Size& to) {
    // Fixed offsets cancel out: a point at half the width moves 300 when the width goes from 1920
    // to 2520.
    return point.at(to) - point.at(from);
}

}  // namespace

void place(eng::Node& node, const ScreenPoint& point) {
    node.setPosition(point.at(designSize()));
    keep(node, point);
}

void keep(eng::Node& node, const ScreenPoint& point) {
    if (!point.followsScreen()) {
        node.setScreenFollower("pos", nullptr);
        return;
    }
    node.setScreenFollower("pos", [point](eng::Node& self, const eng::Size& from, const eng::Size& to) {
        self.setPosition(self.getPosition() + shift(point, from, to));
    });
}

void resize(eng::Node& node, const ScreenPoint& size) {
    const eng::Vec2 now = size.at(designSize());
    node.setContentSize(eng::Size(now.x, now.y));
    if (!size.followsScreen()) {
        node.setScreenFollower("size", nullptr);
        return;
    }
    node.setScreenFollower("size", [size](eng::Node& self, const eng::Size& from, const eng::Size& to) {
        const eng::Vec2 d = shift(size, from, to);
        const eng::Size& current = self.getContentSize();
        self.setContentSize(eng::Size(current.width + d.x, current.height + d.y));
    });
}

void reapply(eng::Node& node, const std::string& key, bool relative, const std::function<void(eng::Node&)>& apply) {
    apply(node);
    if (!relative) {
        node.setScreenFollower(key, nullptr);
        return;
    }
    // The function is copied into the node, so anything it captures by reference must outlive this
    // follower.
    node.setScreenFollower(key, [apply](eng::Node& self, const eng::Size&, const eng::Size&) { apply(self); });
}

}  // namespace screenAnchor
