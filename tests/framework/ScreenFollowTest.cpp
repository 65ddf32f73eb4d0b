/*
 * Checks that nodes built from screen-anchored.xml keep following the design size when it changes
 * after loading. Each test calls show() first, which puts the layout in a running scene, then
 * changes the size through designSize() and reads positions, sizes and scales back through
 * child(). The expected numbers start from a design size of 1920 x 1080.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "TestWidgets.h"
#include "engine/Scene.h"
#include "framework/ScrollMenu.h"
#include "framework/xmlLoader.h"

using eng::IntrusivePtr;
using eng::Node;
using eng::Size;
using eng::Vec2;

namespace {

class ScreenFollowTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        bookTestWidgets();
    }
    // The layout in a running scene, built at the current design size.
    Node* show() {
        scene_ = eng::Scene::create();
        root_ = xmlLoader::load_node("screen-anchored.xml");
        // A failed load returns null, so the ASSERT_TRUE around show() ends the test before
        // child() dereferences root_.
        if (!root_) return nullptr;
        scene_->addChild(root_);
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
        return root_.get();
    }
    // The tests read results straight after this call with no frame in between, so nodes must have
    // moved by the time it returns.
    static void designSize(float width, float height) {
        eng::Director::getInstance().setDesignResolutionSize(width, height, eng::ResolutionPolicy::ShowAll);
    }
    // The name must exist in the layout, as the result is dereferenced unchecked.
    Node& child(const std::string& name) const { return *root_->getChildByName(name); }

    IntrusivePtr<eng::Scene> scene_;
    IntrusivePtr<Node> root_;
};

TEST_F(ScreenFollowTest, RelativeValuesFollowAResizeAndPlainOnesStay) {
    ASSERT_TRUE(show());
    // Moved by code after the layout placed it: the move is kept.
    child("corner").setPosition(child("corner").getPosition() + Vec2(5, -5));

    designSize(2520, 1080);
    // The corner was at 1840 + 5 = 1845; the screen grows by 600, giving 2445. The height is
    // unchanged, so y keeps only the -5.
    EXPECT_EQ(child("corner").getPosition(), Vec2(2520 - 80 + 5, 1000 - 5));
    EXPECT_EQ(child("centre").getPosition(), Vec2(1260, 580));
    EXPECT_EQ(child("plain").getPosition(), Vec2(100, 100));
    EXPECT_EQ(child("bar").getContentSize(), Size(2520, 90));
    EXPECT_FLOAT_EQ(child("cover").getScaleX(), 25.2f);  // covers 2520 x 1080
    EXPECT_FLOAT_EQ(child("fixed").getScaleX(), 2.0f);
    auto& list = dynamic_cast<ScrollMenu&>(child("list"));
    // The clip stays 200 narrower than the screen: 2520 - 200 here, 1440 - 200 below.
    EXPECT_EQ(list.getClippingRect(), eng::Rect(0, 0, 2320, 300));
    EXPECT_EQ(child("menu").getPosition(), Vec2(1260, 540));  // a menu left at the centre stays there
    EXPECT_EQ(scene_->getContentSize(), Size(2520, 1080));

    // Sizes in a row compose: each step moves by its own difference.
    designSize(1440, 1080);
    EXPECT_EQ(child("corner").getPosition(), Vec2(1440 - 80 + 5, 1000 - 5));
    EXPECT_EQ(child("bar").getContentSize(), Size(1440, 90));
    EXPECT_FLOAT_EQ(child("cover").getScaleX(), 21.6f);  // the height decides now
    EXPECT_EQ(list.getClippingRect(), eng::Rect(0, 0, 1240, 300));
}

TEST_F(ScreenFollowTest, APlainValueSetLaterDropsTheRelativeOne) {
    ASSERT_TRUE(show());
    // Swaps the two kinds: corner loses its tie to the edge, plain gains one and ends at 2520 -
    // 100 = 2420.
    xmlLoader::setProperty(&child("corner"), "pos", "300x300");
    xmlLoader::setProperty(&child("plain"), "pos", "right:-100x100");
    designSize(2520, 1080);
    EXPECT_EQ(child("corner").getPosition(), Vec2(300, 300));
    EXPECT_EQ(child("plain").getPosition(), Vec2(2420, 100));
}

TEST_F(ScreenFollowTest, RemovedNodesDropOutAndNewLayoutsUseTheNewSize) {
    ASSERT_TRUE(show());
    // This reference keeps the node alive once its parent lets go, so its position can still be
    // read.
    IntrusivePtr<Node> removed(&child("corner"));
    removed->removeFromParent();
    // A menu placed by code somewhere else than the centre stays there.
    child("menu").setPosition(0, 0);

    designSize(2520, 1080);
    EXPECT_EQ(removed->getPosition(), Vec2(1840, 1000));
    EXPECT_EQ(child("menu").getPosition(), Vec2(0, 0));

    IntrusivePtr<Node> fresh = xmlLoader::load_node("screen-anchored.xml");
    ASSERT_TRUE(fresh);
    // Placed directly for the new width, 2520 - 80, without any resize.
    EXPECT_EQ(fresh->getChildByName("corner")->getPosition(), Vec2(2440, 1000));
    EXPECT_EQ(fresh->getChildByName("bar")->getContentSize(), Size(2520, 90));
}

TEST_F(ScreenFollowTest, EverySceneOfTheStackFollowsAndTheSameSizeChangesNothing) {
    ASSERT_TRUE(show());
    auto top = eng::Scene::create();
    eng::Director::getInstance().pushScene(top);
    frames(1);
    ASSERT_EQ(eng::Director::getInstance().getRunningScene(), top.get());
    child("corner").setPosition(500, 500);

    designSize(1920, 1080);  // unchanged: nobody moves
    EXPECT_EQ(child("corner").getPosition(), Vec2(500, 500));

    designSize(2520, 1080);
    // 500 + 600: the covered scene follows too, by the difference in width from where code had put
    // the node.
    EXPECT_EQ(child("corner").getPosition(), Vec2(1100, 500));
    EXPECT_EQ(top->getContentSize(), Size(2520, 1080));
}

}  // namespace
