#pragma once
// Node: the scene-graph element. Owns its children, carries a transform,
// colour and opacity (optionally cascading), and runs actions and scheduled
// updates while it is part of a running scene.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;
    static IntrusivePtr<Node> create();
    virtual bool init() { return true; }

    // --- hierarchy -------------------------------------------------------
    void addChild(const IntrusivePtr<Node>& child);
    void addChild(const IntrusivePtr<Node>& child, int localZ);
    void addChild(const IntrusivePtr<Node>& child, int localZ, int tag);
    void addChild(const IntrusivePtr<Node>& child, int localZ, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Virtual so containers with an inner content node can expose its children.
    virtual Node* getChildByName(const std::string& name) const;
    // Children ordered by local z-order, then by arrival.
    const std::vector<IntrusivePtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // True when this node is `node` or one of its parents, grandparents...
    bool isSelfOrAncestorOf(const Node* node) const;
    void reorderChild(Node* child, int localZ);
    void sortAllChildren() const;

    // --- identity --------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    uint64_t getOrderOfArrival() const { return arrival_; }

    // --- transform -------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& a);
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s);
    // Layers and scenes place their origin at the position, whatever the anchor.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool v);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    // Degrees, clockwise on screen.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look ------------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool v);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool v);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // --- life cycle ------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExitTransitionDidStart() {}
    virtual void onExit();
    // Stops every action and scheduled callback of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Called when this node leaves the running tree; used by scene stacks.
    void setOnExitCallback(std::function<void()> cb) { onExitCallback_ = std::move(cb); }

    // --- actions ---------------------------------------------------------
    Action* runAction(const IntrusivePtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------
    // Per-frame update(dt) with a priority (lower runs first).
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Interval callbacks by key; interval 0 means every frame.
    void schedule(std::function<void(float)> cb, float interval, const std::string& key);
    void schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses actions and callbacks of this node (not of its children).
    void pause();
    void resume();

    // --- drawing ---------------------------------------------------------
    // Visits this node and its children in drawing order.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node's own content; the transform maps content to world.
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {}

    // --- screen size -----------------------------------------------------
    // A layout value given relative to the design size, kept so it can follow
    // a change of that size: called with the node and the old and new size.
    using ScreenFollower = std::function<void(Node& node, const Size& from, const Size& to)>;
    // One follower per key (the layout property it keeps, such as "pos"):
    // setting a key again replaces it, an empty function drops it. A node
    // that leaves the tree takes its followers with it.
    void setScreenFollower(const std::string& key, ScreenFollower follower);
    // The design size changed from `from` to `to`: the node hears it before
    // its children (onScreenSizeChanging), they follow, then it hears it
    // again after them (onScreenSizeChanged). The director calls it on every
    // scene of its stack.
    void followScreenSize(const Size& from, const Size& to);
    // Before the children follow: for a screen that must undo what it did
    // to them at the old size (a shrink to fit) so they follow as laid out.
    virtual void onScreenSizeChanging(const Size& from, const Size& to) {}
    // What the node does when the design size changes. The default runs the
    // node's followers; screens that compute positions from the visible size
    // override it to lay themselves out again (and call the default).
    virtual void onScreenSizeChanged(const Size& from, const Size& to);

protected:
    // Hooks for subclasses that want to know about hierarchy changes.
    virtual void onChildAdded(Node* child) {}

    Scheduler& scheduler() const;
    ActionManager& actionManager() const;

private:
    void insertChild(const IntrusivePtr<Node>& child, int localZ);
    void detachChild(size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    std::vector<IntrusivePtr<Node>> children_;
    mutable bool childrenSorted_ = true;
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    Color3B color_, displayedColor_;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    bool cascadeColor_ = false, cascadeOpacity_ = false;

    bool running_ = false;
    std::function<void()> onExitCallback_;
    std::vector<std::pair<std::string, ScreenFollower>> screenFollowers_;
};

}  // namespace eng
