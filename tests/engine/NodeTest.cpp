#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParallaxNode.h"

using namespace eng;

namespace {

struct NodeTest : ::testing::Test {
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }
};

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    const auto& kids = parent->getChildren();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0], b);
    EXPECT_EQ(kids[1], d);
    EXPECT_EQ(kids[2], a);
    EXPECT_EQ(kids[3], c);
    // Setting the z it has keeps a node's place among its equals (units
    // set their depth every step); reordering moves it behind them.
    a->setLocalZOrder(1);
    EXPECT_EQ(parent->getChildren()[2], a);
    parent->reorderChild(a.get(), 1);
    EXPECT_EQ(parent->getChildren()[3], a);
    d->setLocalZOrder(2);
    EXPECT_EQ(parent->getChildren()[3], d);
}

TEST_F(NodeTest, WorldConversionRoundTripsThroughRotationScaleAndSkew) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setRotation(90);  // clockwise on screen
    child->setPosition(10, 0);
    child->setScale(2, 3);
    child->setSkewX(15);
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    Vec2 world = parent->convertToWorldSpace({10, 0});
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 40, 1e-4);  // x axis turned to point down
    Vec2 p{3, 7};
    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // The anchor sits on the position.
    Vec2 anchorWorld = child->convertToWorldSpace({10, 5});
    Vec2 expected = parent->convertToWorldSpace({10, 0});
    EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3);
    EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorAndScale) {
    auto n = Node::create();
    n->setContentSize({10, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(2);
    EXPECT_EQ(n->getBoundingBox(), Rect(90, 80, 20, 40));
}

TEST_F(NodeTest, OpacityAndColorCascadeOnlyWhenEnabled) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    auto root = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    child->addChild(grandchild);
    root->addChild(child);
    root->onEnter();
    EXPECT_TRUE(grandchild->isRunning());
    auto late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
    root->onExit();
}

// A node never goes under itself: adding the node, its parent or a farther
// ancestor as a child is refused with a log line, and the tree stays as it was.
TEST_F(NodeTest, AddingAnAncestorAsAChildIsRefused) {
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    auto root = Node::create();
    auto parent = Node::create();
    auto node = Node::create();
    root->addChild(parent);
    parent->addChild(node);
    root->onEnter();

    node->addChild(node);
    node->addChild(parent);  // its parent, which has a parent itself
    node->addChild(root);    // the root of the tree
    auto parallax = ParallaxNode::create();
    node->addChild(parallax);
    parallax->addChild(root, 0, Vec2(1, 1), Vec2());
    setLogSink(old);

    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(parent->getParent(), root.get());
    EXPECT_EQ(node->getChildrenCount(), 1u);  // only the parallax node
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
    EXPECT_TRUE(root->isSelfOrAncestorOf(parallax.get()));
    EXPECT_FALSE(parallax->isSelfOrAncestorOf(root.get()));
    root->onExit();
}

}  // namespace
