/*
 * Implements the scene tree: ownership and order of children, transforms, inherited colour and
 * opacity, entering and leaving the stage, drawing and screen-size changes. A parent owns its
 * children through counted pointers, while a child points back with a plain pointer that is
 * cleared when the two part. Transforms and child order are computed lazily: setters mark them
 * stale, and the next reader rebuilds them. Actions and timers live in the Director's managers,
 * keyed by node, and follow the node's running state. Walks that call hooks mostly use a copy of
 * the child list, since a hook may change it.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace eng {

namespace {
// One counter serves all nodes and only grows, so arrival numbers are unique and settle the order
// of siblings with equal depth.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// 255 is neutral, and the division rounds down: 200 with 128 gives 25600 / 255 = 100.
uint8_t mix(uint8_t a, uint8_t b) { return uint8_t(unsigned(a) * unsigned(b) / 255u); }

Color3B mix(const Color3B& a, const Color3B& b) { return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)}; }
}  // namespace

Node::Node() = default;

Node::~Node() {
    auto& director = Director::getInstance();
    // The managers and the dispatcher know this node by its address, so each must drop it before
    // the memory goes.
    director.getScheduler().unscheduleAllForTarget(this);
    director.getActionManager().forgetTarget(this);
    director.getEventDispatcher().forgetNode(this);
    // A child held elsewhere outlives this node and must not keep a pointer to it.
    for (auto& child : children_) child->parent_ = nullptr;
}

IntrusivePtr<Node> Node::create() { return make<Node>(); }

Scheduler& Node::scheduler() const { return Director::getInstance().getScheduler(); }
ActionManager& Node::actionManager() const { return Director::getInstance().getActionManager(); }

// --- hierarchy -----------------------------------------------------------

void Node::addChild(const IntrusivePtr<Node>& child) {
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(const IntrusivePtr<Node>& child, int localZ, int tag) {
    if (!child) return;
    // Set before the add, so that onChildAdded and onEnter already see the tag.
    child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(const IntrusivePtr<Node>& child, int localZ, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZ);
}

void Node::addChild(const IntrusivePtr<Node>& child, int localZ) {
    if (!child) return;
    // A node under itself would make the tree a cycle: drawing, entering and
    // releasing it would never end.
    if (child->isSelfOrAncestorOf(this)) {
        logf("Node::addChild: node [%s] is this node or one of its parents; not added", child->name_.c_str());
        return;
    }
    // A node that already has a parent is left where it is, without a message; to move it, remove
    // it from the old parent first.
    if (child->parent_) return;
    insertChild(child, localZ);
    // The child may have been coloured while detached, so its displayed values are worked out
    // again from this parent.
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    onChildAdded(child.get());
    // Under a parent on stage the child enters at once; otherwise it waits for the parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool Node::isSelfOrAncestorOf(const Node* node) const {
    // Climbs from the given node to the root, so the cost is the depth of the tree, not its size.
    for (const Node* p = node; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void Node::insertChild(const IntrusivePtr<Node>& child, int localZ) {
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    children_.push_back(child);
    // Sorting waits until the order is asked for, so adding many children in a row costs one sort.
    childrenSorted_ = false;
}

void Node::detachChild(size_t index, bool cleanup) {
    // This reference keeps the child alive through the hooks and the erase, even if the list held
    // the last one.
    IntrusivePtr<Node> child = children_[index];
    if (running_) {
        // The exit hooks run while the child is still attached, so they can reach its parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers stay registered but paused by onExit, and they go on
    // when the node enters again.
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            // The list has changed by now, so the loop must not go on.
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<IntrusivePtr<Node>> old = children_;
    // Each child is looked up again, so one that a hook has already removed is skipped; children
    // that hooks add meanwhile stay.
    for (auto& child : old) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed nodes have an empty name; without this test an empty search would match the first of
    // them.
    if (name.empty()) return nullptr;
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::sortAllChildren() const {
    if (childrenSorted_) return;
    // Sorting changes only the order, not the set of children, so it is allowed from const
    // readers. Children given as (depth, arrival) (1, 5), (0, 7), (0, 6) end up as (0, 6), (0, 7),
    // (1, 5).
    auto& v = const_cast<std::vector<IntrusivePtr<Node>>&>(children_);
    std::stable_sort(v.begin(), v.end(), [](const IntrusivePtr<Node>& a, const IntrusivePtr<Node>& b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

// Returns the live list, not a copy; a caller that runs hooks while walking it should copy it
// first, as onEnter does.
const std::vector<IntrusivePtr<Node>>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZ;
    // A fresh number puts the child in front of its equals, even when the depth itself is
    // unchanged.
    child->arrival_ = nextArrival();
    childrenSorted_ = false;
}

void Node::setLocalZOrder(int z) {
    // Units set their depth every step; an unchanged depth keeps the node's
    // place among equals and spares the parent a sort.
    if (z == localZ_) return;
    if (parent_) parent_->reorderChild(this, z);
    else localZ_ = z;
}

// --- transform -----------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    // The anchor is a fraction of the content size, so a new size shifts the matrix too.
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool v) {
    ignoreAnchor_ = v;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

// Returns the cached matrix until a setter marks it stale; a new field that affects the matrix
// needs a setter that does the same.
AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // position * rotation * skew * scale * (-anchor); rotation is clockwise.
    Vec2 ap = getAnchorPointInPoints();
    // With the anchor ignored, an unscaled, unrotated node has its bottom left corner at the
    // position, while turning and scaling still pivot on the anchor point.
    Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
    // Most nodes neither turn nor lean: their trigonometry is skipped (the
    // values for 0 degrees are exact).
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        const float theta = -degToRad(rotation_);
        cs = std::cos(theta);
        sn = std::sin(theta);
    }
    AffineTransform rotate{cs, sn, -sn, cs, 0, 0};
    AffineTransform skew{1, skewY_ != 0 ? std::tan(degToRad(skewY_)) : 0.f, skewX_ != 0 ? std::tan(degToRad(skewX_)) : 0.f, 1, 0, 0};
    AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
    AffineTransform t = rotate * skew * scale;
    // Moves the anchor point onto the origin. For size 100x50, anchor (0.5, 0.5), scale 2 and
    // position (200, 100), the anchor is (50, 25), shifted is (-100, -50), and the translation
    // becomes (100, 50).
    Vec2 shifted = t.apply(-ap);
    t.tx = origin.x + shifted.x;
    t.ty = origin.y + shifted.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent is multiplied on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
    // In the parent's space and from this node's own content size; children that stick out are not
    // counted.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- colour and opacity -----------------------------------------------------

void Node::setColor(const Color3B& c) {
    color_ = c;
    // A parent that does not cascade counts as white, which leaves the node's own colour
    // unchanged.
    Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = mix(color_, parentColor);
    // The walk goes down until it meets a node that does not cascade; its children keep their own
    // colours.
    if (cascadeColor_)
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Opacity 128 under a parent shown at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = mix(opacity_, parentOpacity);
    if (cascadeOpacity_)
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool v) {
    if (cascadeColor_ == v) return;
    cascadeColor_ = v;
    if (v) {
        // Setting the same colour again recomputes this node and, with the flag now on, pushes the
        // result to the children.
        setColor(color_);
    } else {
        // Mixing with white takes this node's tint out of the children's displayed colours.
        for (auto& c : children_) c->updateDisplayedColor(Color3B::white());
    }
}

void Node::setCascadeOpacityEnabled(bool v) {
    if (cascadeOpacity_ == v) return;
    cascadeOpacity_ = v;
    if (v) {
        setOpacity(opacity_);
    } else {
        for (auto& c : children_) c->updateDisplayedOpacity(255);
    }
}

// --- life cycle ------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child that a hook adds here is entered by addChild.
    running_ = true;
    resume();
    std::vector<IntrusivePtr<Node>> kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    // Runs first, while the node still counts as running and its timers are not yet paused.
    if (onExitCallback_) onExitCallback_();
    pause();
    running_ = false;
    std::vector<IntrusivePtr<Node>> kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<IntrusivePtr<Node>> kids = children_;
    for (auto& c : kids) c->cleanup();
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(const IntrusivePtr<Action>& action) {
    if (!action) return nullptr;
    // Off stage the action is added paused, and the resume() in onEnter starts it; the schedule
    // calls below pass the same flag.
    actionManager().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- scheduling ----------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The callback captures a plain pointer to this node, which holds because the destructor
    // unschedules everything for it.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> cb, float interval, const std::string& key) {
    scheduler().schedule(std::move(cb), this, interval, !running_, key);
}

void Node::schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(cb), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key) {
    scheduler().schedule(std::move(cb), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Affects this node alone; onExit reaches the children by calling each child's own onExit.
void Node::pause() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- drawing ---------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Hiding a node hides its whole subtree.
    if (!visible_) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    const auto& kids = getChildren();
    size_t i = 0;
    // Needs the sorted list: with depths -1, 0 and 2, the child at -1 is drawn behind this node,
    // and those at 0 and 2 after it. The live list is walked, so draw() must leave the children as
    // they are.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

// --- screen size -----------------------------------------------------------

void Node::setScreenFollower(const std::string& key, ScreenFollower follower) {
    auto slot = std::find_if(screenFollowers_.begin(), screenFollowers_.end(),
                             [&key](const auto& entry) { return entry.first == key; });
    if (!follower) {
        if (slot != screenFollowers_.end()) screenFollowers_.erase(slot);
        return;
    }
    // A known key is replaced in place and keeps its turn in the running order; a new key goes
    // last.
    if (slot != screenFollowers_.end()) slot->second = std::move(follower);
    else screenFollowers_.emplace_back(key, std::move(follower));
}

void Node::followScreenSize(const Size& from, const Size& to) {
    // A hook may add or remove children; the ones present now are walked,
    // each kept alive while it is.
    onScreenSizeChanging(from, to);
    const std::vector<IntrusivePtr<Node>> children = children_;
    for (const auto& child : children) child->followScreenSize(from, to);
    // Runs after the children, so this hook sees them already adapted to the new size, while
    // onScreenSizeChanging runs before any of them.
    onScreenSizeChanged(from, to);
}

void Node::onScreenSizeChanged(const Size& from, const Size& to) {
    // A follower may set another key; it runs on a copy.
    const auto followers = screenFollowers_;
    for (const auto& entry : followers) entry.second(*this, from, to);
}

}  // namespace eng
