/*
 * Feeds random input to a director's event dispatcher, one step per frame. A step either advances
 * the drag or pinch under way or, by chance, starts something new; the other kinds begin and
 * finish within a single step. The state of a running gesture lives in gesture_, where a frames
 * count above 0 means that fingers are down. The random draws share one seeded generator, so
 * adding, dropping or reordering a draw changes all the input that follows for a given seed.
 */
#include "engine/InputMonkey.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace eng {

namespace {

// How a new gesture is picked: weights out of their sum.
enum class Kind { Tap, Drag, Pinch, Wheel, Hover, RightClick, Key, Back };
struct Weighted {
    Kind kind;
    int weight;
};
// The weights add up to 100, so each reads as a percentage. startGesture sums them itself, so a
// new entry need not keep that total.
constexpr Weighted kKinds[] = {
    {Kind::Tap, 45},  {Kind::Drag, 14},      {Kind::Pinch, 4}, {Kind::Wheel, 5},
    {Kind::Hover, 8}, {Kind::RightClick, 4}, {Kind::Key, 19},  {Kind::Back, 1},
};

// Finger ids of the monkey's gestures; a tap uses finger 0 too.
constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

// Walks the tree with `menu` as the nearest Menu above the node, or null when that one is
// disabled. An invisible node hides its whole subtree. An item counts only when it is enabled and
// under an enabled menu; the centre of its rect is in its parent's space, hence the parent's
// conversion to world space.
void collectPressable(const Node& node, const Menu* menu, std::vector<Vec2>& out) {
    if (!node.isVisible()) return;
    if (auto* m = dynamic_cast<const Menu*>(&node)) menu = m->isEnabled() ? m : nullptr;
    if (auto* item = dynamic_cast<const MenuItem*>(&node)) {
        if (menu && item->isEnabled() && item->getParent()) {
            const Rect r = item->rect();
            out.push_back(item->getParent()->convertToWorldSpace({r.midX(), r.midY()}));
        }
    }
    for (const auto& child : node.getChildren()) collectPressable(*child, menu, out);
}

}  // namespace

InputMonkey::InputMonkey(uint32_t seed) : random_(seed) {}

std::vector<Vec2> InputMonkey::pressablePoints(const Node& root) {
    std::vector<Vec2> points;
    collectPressable(root, nullptr, points);
    return points;
}

// Both ends are included. The standard leaves the distributions' algorithms to the library, so one
// seed may give different input with another standard library.
int InputMonkey::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

bool InputMonkey::chance(double p) { return std::bernoulli_distribution(p)(random_); }

Vec2 InputMonkey::anywhere(const Director& director) {
    const Size design = director.getDesignResolutionSize();
    std::uniform_real_distribution<float> x(0, design.width), y(0, design.height);
    const float px = x(random_);
    return {px, y(random_)};
}

// Picks from a square of half-width radius, not a circle, then clamps to the design area: x = 100
// with an offset of -300 becomes 0, so points near a border often land right on it.
Vec2 InputMonkey::near(const Director& director, Vec2 point, float radius) {
    const Size design = director.getDesignResolutionSize();
    std::uniform_real_distribution<float> offset(-radius, radius);
    const float dx = offset(random_);
    const float dy = offset(random_);
    return {std::clamp(point.x + dx, 0.0f, design.width), std::clamp(point.y + dy, 0.0f, design.height)};
}

void InputMonkey::step(Director& director) {
    ++counts_.frames;
    // While a gesture runs nothing else starts, so a tap cannot reuse finger 0 and cancel the
    // drag.
    if (gesture_.frames > 0) {
        continueGesture(director);
        return;
    }
    if (chance(kActChance)) startGesture(director);
}

void InputMonkey::tap(Director& director, Vec2 point) {
    EventDispatcher& d = director.getEventDispatcher();
    d.dispatchTouchesBegan({{kFirstFinger, point}});
    d.dispatchTouchesEnded({{kFirstFinger, point}});
    ++counts_.taps;
}

// Modifiers go down before the key and up after it, because the dispatcher stamps each key event
// with those held at that moment. Without the releases, later keys would still carry them.
void InputMonkey::pressKey(Director& director, const KeyStroke& stroke) {
    EventDispatcher& d = director.getEventDispatcher();
    const std::pair<unsigned, KeyCode> modifiers[] = {
        {kModShift, KeyCode::Shift}, {kModCtrl, KeyCode::Ctrl}, {kModAlt, KeyCode::Alt}};
    for (const auto& [bit, key] : modifiers)
        if (stroke.modifiers & bit) d.dispatchKey(key, true);
    d.dispatchKey(stroke.key, true);
    d.dispatchKey(stroke.key, false);
    for (const auto& [bit, key] : modifiers)
        if (stroke.modifiers & bit) d.dispatchKey(key, false);
}

void InputMonkey::startGesture(Director& director) {
    int total = 0;
    for (const auto& k : kKinds) total += k.weight;
    int pick = between(0, total - 1);
    Kind kind = Kind::Tap;
    // Finds the slot that pick falls into by taking off the weights passed. A pick of 50 is not
    // below 45, leaves 5, and 5 is below 14: a Drag.
    for (const auto& k : kKinds) {
        if (pick < k.weight) {
            kind = k.kind;
            break;
        }
        pick -= k.weight;
    }
    EventDispatcher& d = director.getEventDispatcher();
    switch (kind) {
        case Kind::Tap: {
            std::vector<Vec2> items;
            if (const Scene* scene = director.getRunningScene()) items = pressablePoints(*scene);
            // With no scene or no pressable item, the tap goes anywhere, and the chance is not
            // even drawn.
            if (!items.empty() && chance(0.5)) {
                ++counts_.itemTaps;
                tap(director, items[size_t(between(0, int(items.size()) - 1))]);
            } else {
                tap(director, anywhere(director));
            }
            break;
        }
        case Kind::Drag:
        case Kind::Pinch: {
            gesture_ = {};
            gesture_.fingers = kind == Kind::Pinch ? 2 : 1;
            // length stays fixed as the divisor for the progress while frames counts down; the
            // lower bound of 2 keeps it from being zero.
            gesture_.length = gesture_.frames = between(2, 30);
            gesture_.from[0] = anywhere(director);
            gesture_.to[0] = near(director, gesture_.from[0], 600);
            if (kind == Kind::Pinch) {
                ++counts_.pinches;
                // The second finger mirrors the first around the screen's centre.
                const Size design = director.getDesignResolutionSize();
                const Vec2 centre(design.width / 2, design.height / 2);
                // With a design width of 1920, x = 300 mirrors to 1620. The first finger is
                // clamped to the design area, so its mirror image stays inside too.
                gesture_.from[1] = {2 * centre.x - gesture_.from[0].x, 2 * centre.y - gesture_.from[0].y};
                gesture_.to[1] = {2 * centre.x - gesture_.to[0].x, 2 * centre.y - gesture_.to[0].y};
                d.dispatchTouchesBegan({{kFirstFinger, gesture_.from[0]}, {kSecondFinger, gesture_.from[1]}});
            } else {
                ++counts_.drags;
                d.dispatchTouchesBegan({{kFirstFinger, gesture_.from[0]}});
            }
            break;
        }
        case Kind::Wheel: {
            ++counts_.wheels;
            const float amount = float(between(-3, 3));
            // A draw of 0 would not turn the wheel, so it becomes 1.
            d.dispatchMouseScroll(0, amount == 0 ? 1 : amount, anywhere(director));
            break;
        }
        case Kind::Hover:
            ++counts_.hovers;
            d.dispatchMouseMove(anywhere(director));
            break;
        case Kind::RightClick: {
            ++counts_.rightClicks;
            const Vec2 point = anywhere(director);
            d.dispatchMouseButton(EventMouse::Button::Right, true, point);
            d.dispatchMouseButton(EventMouse::Button::Right, false, point);
            break;
        }
        case Kind::Key:
            // With no keys to choose from, the frame passes without input and is not counted as a
            // key.
            if (keys_.empty()) break;
            ++counts_.keys;
            pressKey(director, keys_[size_t(between(0, int(keys_.size()) - 1))]);
            break;
        case Kind::Back:
            ++counts_.backs;
            pressKey(director, {KeyCode::Back, kModNone});
            break;
    }
}

void InputMonkey::continueGesture(Director& director) {
    EventDispatcher& d = director.getEventDispatcher();
    --gesture_.frames;
    // The count is lowered first, so progress runs from 1/length up to 1: with a length of 4 the
    // steps are 0.25, 0.5, 0.75 and 1. The last one moves the fingers to their targets, then lifts
    // them there.
    const float t = 1.0f - float(gesture_.frames) / float(gesture_.length);
    std::vector<TouchPoint> points;
    for (int f = 0; f < gesture_.fingers; ++f) {
        const Vec2 a = gesture_.from[f], b = gesture_.to[f];
        points.push_back({f == 0 ? kFirstFinger : kSecondFinger, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
    }
    d.dispatchTouchesMoved(points);
    if (gesture_.frames == 0) d.dispatchTouchesEnded(points);
}

// Ends a gesture early so that no finger stays down. With frames set to 1, the next step counts
// down to 0, jumps to the targets and sends the ended touches. Does nothing when no gesture is
// running.
void InputMonkey::release(Director& director) {
    if (gesture_.frames == 0) return;
    gesture_.frames = 1;
    continueGesture(director);
}

}  // namespace eng
