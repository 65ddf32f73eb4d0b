/*
 * Shows the running scene's node tree as text over the game and outlines the node under the mouse.
 * The toggle puts the viewer on the director's overlay or takes it off. Mouse moves record the
 * pointer and make the next update refresh; otherwise a timer does. A refresh lists the tree anew,
 * picks the hovered node and redraws text, panels and outline. Node pointers are gathered and used
 * within one refresh, so nodes may be destroyed between two of them.
 */
#include "app/NodeViewer.h"

#include <algorithm>
#include <cmath>

#include "app/SceneDump.h"
#include "engine/Director.h"

namespace {

// The viewer is found again by this name, so current and toggle must use the same one.
const char* const kViewerName = "nodeviewer";
const char* const kFont = "fonts/DejaVuSans.ttf";
constexpr float kFontSize = 17;
constexpr float kPanelWidth = 760;
constexpr float kRefreshSeconds = 0.25f;
// Deeper trees are cut off, as in the scene dumps.
constexpr int kMaxDepth = 100;

// Rounding NaN or infinity to an integer has no defined result, so both are shown as 0. Halves
// round away from zero: 12.5 gives 13.
std::string number(float value) { return std::isfinite(value) ? std::to_string(long(std::lround(value))) : "0"; }

// The node's box in design points: its content's four corners.
std::vector<eng::Vec2> corners(const eng::Node& node) {
    // All four corners are transformed because a rotated node is no longer an upright box. They go
    // round the edge in order, so they can be drawn as a closed polygon.
    const eng::Size s = node.getContentSize();
    const eng::AffineTransform t = node.getNodeToWorldTransform();
    return {t.apply(eng::Vec2(0, 0)), t.apply(eng::Vec2(s.width, 0)), t.apply(eng::Vec2(s.width, s.height)),
            t.apply(eng::Vec2(0, s.height))};
}

// Needs at least one point, as the first one seeds the limits. A square of side 100 turned by 45
// degrees gives bounds of about 141x141.
eng::Rect boundsOf(const std::vector<eng::Vec2>& points) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Children in drawing order (local z, then arrival), without touching the
// node's own order.
std::vector<eng::Node*> drawOrder(const eng::Node& node) {
    std::vector<eng::Node*> kids;
    for (const auto& c : node.getChildren()) kids.push_back(c.get());
    // The sort works on a list of its own, and nodes equal in both keys keep their stored order.
    std::stable_sort(kids.begin(), kids.end(), [](const eng::Node* a, const eng::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return kids;
}

// Later finds overwrite earlier ones during the walk, so each field ends up with the topmost
// candidate of its kind. Keeping two stops a full-screen layer on top from hiding the smaller
// nodes below it.
struct Pick {
    eng::Node* small = nullptr;  // the last drawn smaller than the screen
    eng::Node* large = nullptr;  // the last drawn screen-filling one
};

// Walks the tree in drawing order: children with negative z, the node itself, then its other
// children. An invisible node rules out its whole subtree.
void pick(eng::Node* node, const eng::Vec2& point, float screenArea, int depth, Pick& found) {
    if (!node->isVisible() || depth > kMaxDepth) return;
    const auto kids = drawOrder(*node);
    auto visitKids = [&](bool behind) {
        for (eng::Node* kid : kids)
            if ((kid->getLocalZOrder() < 0) == behind) pick(kid, point, screenArea, depth + 1, found);
    };
    visitKids(true);
    const eng::Size s = node->getContentSize();
    // A node without an area cannot be picked itself, but its children are still visited.
    if (s.width > 0 && s.height > 0) {
        // The test uses the upright bounds, so a rotated node is also hit in the empty corners
        // around it.
        const eng::Rect box = boundsOf(corners(*node));
        if (box.containsPoint(point)) {
            // On a 1920x1080 view the limit is 1,866,240 square points: a box of 1800x1040 counts
            // as large, one of 1700x1080 as small.
            if (box.size.width * box.size.height >= 0.9f * screenArea) found.large = node;
            else found.small = node;
        }
    }
    visitKids(false);
}

// The node pointer is kept beside the text so that refresh can find the hovered node's line.
struct Line {
    const eng::Node* node;
    std::string text;
};

// Parents come before their children, indented two spaces a level, so depth 3 starts with six.
// Hidden nodes are listed too, and children keep their stored order, not the drawing order.
void listTree(const eng::Node& node, int depth, std::vector<Line>& lines) {
    if (depth > kMaxDepth) return;
    lines.push_back({&node, std::string(size_t(depth) * 2, ' ') + NodeViewer::describe(node)});
    for (const auto& child : node.getChildren()) listTree(*child, depth + 1, lines);
}

}  // namespace

// The overlay's child list is the sole record of whether the viewer is shown; no separate flag has
// to be kept in step.
NodeViewer* NodeViewer::current() {
    return dynamic_cast<NodeViewer*>(eng::Director::getInstance().getOverlay().getChildByName(kViewerName));
}

// The result tells whether the viewer is shown afterwards, so a failed creation gives false just
// as hiding does.
bool NodeViewer::toggle() {
    if (NodeViewer* shown = current()) {
        shown->removeFromParent();
        return false;
    }
    auto viewer = eng::make<NodeViewer>();
    if (!viewer) return false;
    eng::Director::getInstance().getOverlay().addChild(viewer, 5, kViewerName);
    return true;
}

bool NodeViewer::init() {
    if (!eng::Node::init()) return false;
    back_ = eng::DrawNode::create();
    outline_ = eng::DrawNode::create();
    outline_->setLineWidth(3);
    listing_ = eng::Label::createWithTTF("", kFont, kFontSize);
    footerLabel_ = eng::Label::createWithTTF("", kFont, kFontSize + 3);
    if (!back_ || !outline_ || !listing_ || !footerLabel_) return false;
    listing_->setAnchorPoint(eng::Vec2(0, 1));
    listing_->setTextColor(eng::Color4B(230, 240, 255, 255));
    footerLabel_->setAnchorPoint(eng::Vec2(0, 0));
    footerLabel_->setTextColor(eng::Color4B(255, 228, 138, 255));
    // Added before the panels and the texts, so that the outline is drawn beneath them and the
    // listing stays readable.
    addChild(outline_);
    addChild(back_);
    addChild(listing_);
    addChild(footerLabel_);
    mouse_ = eng::EventListenerMouse::create();
    // The callback captures this without owning it; onExit unregisters the listener before the
    // viewer leaves the tree.
    mouse_->onMouseMove = [this](eng::EventMouse* e) {
        pointer_ = e->getLocation();
        // Marks the listing as due instead of refreshing here, so several moves within one frame
        // cost one refresh.
        sinceRefresh_ = kRefreshSeconds;
    };
    return true;
}

void NodeViewer::onEnter() {
    eng::Node::onEnter();
    // Last of all listeners, and it never stops an event.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(mouse_, 1000);
    refresh();
    scheduleUpdate();
}

void NodeViewer::onExit() {
    eng::Director::getInstance().getEventDispatcher().removeEventListener(mouse_.get());
    unscheduleUpdate();
    eng::Node::onExit();
}

void NodeViewer::update(float dt) {
    // The battle's speed scales dt; the listing follows real frames closely enough.
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshSeconds) refresh();
}

// The root itself is not a candidate, just its descendants. A small node wins even over a large
// one drawn after it; the large one is returned if no small one was hit.
eng::Node* NodeViewer::nodeAt(eng::Node* root, const eng::Vec2& point) {
    if (!root) return nullptr;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    Pick found;
    for (eng::Node* kid : drawOrder(*root)) pick(kid, point, visible.width * visible.height, 1, found);
    return found.small ? found.small : found.large;
}

std::string NodeViewer::pathOf(const eng::Node* node) {
    std::string path;
    // Climbs from the node to the root and puts each name in front, so the path reads from the
    // root down. Unnamed nodes appear by class name, and the depth limit bounds the climb.
    for (int depth = 0; node && depth <= kMaxDepth; node = node->getParent(), ++depth)
        path = "/" + (node->getName().empty() ? nodeClassName(*node) : node->getName()) + path;
    return path;
}

std::string NodeViewer::describe(const eng::Node& node) {
    // A position is given in the parent's space, so the parent converts it; a node without a
    // parent is taken as it stands.
    const eng::Vec2 world =
        node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
    return (node.getName().empty() ? "-" : node.getName()) + " " + nodeClassName(node) + " at " + number(world.x) +
           "," + number(world.y) + " " + (node.isVisible() ? "visible" : "hidden");
}

std::string NodeViewer::getListing() const { return listing_ ? listing_->getString() : std::string(); }

void NodeViewer::refresh() {
    sinceRefresh_ = 0;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    std::vector<Line> lines;
    if (scene) listTree(*scene, 0, lines);
    // A negative x counts as no pointer, and nothing is hovered then.
    eng::Node* hovered = scene && pointer_.x >= 0 ? nodeAt(scene, pointer_) : nullptr;

    // The lines around the hovered node, or the top of the tree.
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].node == hovered) at = i;
    const size_t shown = std::min(lines.size(), size_t(kShownLines));
    size_t first = at > shown / 2 ? at - shown / 2 : 0;
    first = std::min(first, lines.size() - shown);
    std::string text = "Nodes (F3): " + std::to_string(lines.size()) + (first > 0 ? ", ..." : "") + "\n";
    for (size_t i = first; i < first + shown; ++i) text += (lines[i].node == hovered ? "> " : "   ") + lines[i].text + "\n";
    if (first + shown < lines.size()) text += "   ...\n";
    listing_->setString(text);
    listing_->setPosition(16, visible.height - 12);

    footer_ = hovered ? pathOf(hovered) + "   " + describe(*hovered) + "  " + number(hovered->getContentSize().width) +
                            "x" + number(hovered->getContentSize().height)
                      : std::string("(point at a node)");
    footerLabel_->setString(footer_);
    footerLabel_->setPosition(16, 14);

    // Measured after the new text is set, so the panel fits it. The width follows the text up to
    // the visible width, but does not go below kPanelWidth.
    const eng::Size list = listing_->getContentSize();
    const float width = std::max(kPanelWidth, std::min(list.width + 32, visible.width));
    back_->clear();
    back_->drawSolidRect(eng::Vec2(0, visible.height - list.height - 24), eng::Vec2(width, visible.height),
                         eng::Color4F(0.04f, 0.06f, 0.1f, 0.78f));
    const eng::Size foot = footerLabel_->getContentSize();
    back_->drawSolidRect(eng::Vec2(0, 0), eng::Vec2(std::min(foot.width + 32, visible.width), foot.height + 28),
                         eng::Color4F(0.04f, 0.06f, 0.1f, 0.85f));
    // Cleared even when nothing is hovered, or the last outline would stay on the screen.
    outline_->clear();
    if (hovered) {
        const auto box = corners(*hovered);
        outline_->drawPoly(box, true, eng::Color4F(1.0f, 0.3f, 0.25f, 1));
        // The dot marks the node's position, which need not be a corner or the centre of the
        // outlined box.
        outline_->drawDot(hovered->getParent() ? hovered->getParent()->convertToWorldSpace(hovered->getPosition())
                                               : hovered->getPosition(),
                          5, eng::Color4F(1.0f, 0.79f, 0.24f, 1));
    }
}
