/*
 * Checks how a scene groups the layers pushed onto it: a modal push opens a new group over a
 * shadow and pauses what lies below, while a plain push joins the group on top. The fixture starts
 * with a running scene whose main layer forms the base group, so a group count of one means that
 * no dialog is open. Groups close when their layers leave through removeFromParent(), and the
 * tests then compare counts, z orders and running states. Frames are run where a fade or a scene
 * change needs time.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "framework/SmartScene.h"
#include "engine/Layer.h"

using eng::IntrusivePtr;
using eng::Layer;

namespace {

class SmartSceneTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        main_ = Layer::create();
        scene_ = SmartScene::create(main_);
        // A fatal failure here keeps the test body from running, while TearDown() still runs.
        ASSERT_TRUE(scene_);
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    void TearDown() override {
        main_.reset();
        scene_.reset();
        LayoutTest::TearDown();
    }
    // Counts the shadow nodes still attached, including one that is fading after its group has
    // closed. getShadowCount() drops at once, so the two can differ until the fade ends.
    size_t shadowsOnScene() const {
        size_t n = 0;
        for (const auto& child : scene_->getChildren()) n += child->getName() == "shadow";
        return n;
    }
    LogCapture log_;  // no shadow picture in the fixtures
    IntrusivePtr<Layer> main_;
    IntrusivePtr<SmartScene> scene_;
};

TEST_F(SmartSceneTest, TwoModalDialogsCloseOneGroupAtATime) {
    auto first = Layer::create(), second = Layer::create();
    scene_->pushLayer(first, true);
    EXPECT_FALSE(main_->isRunning());
    EXPECT_EQ(first->getLocalZOrder(), 2);
    scene_->pushLayer(second, true);
    // A pushed layer goes two z steps above the last one, which leaves the odd step for a shadow:
    // shadow 1, first 2, shadow 3, second 4.
    EXPECT_EQ(second->getLocalZOrder(), 4);
    EXPECT_FALSE(first->isRunning());  // darkened and paused by the second shadow
    EXPECT_EQ(scene_->getShadowCount(), 2u);
    for (const auto& child : scene_->getChildren()) {
        if (child->getName() == "shadow") {
            EXPECT_TRUE(child->getLocalZOrder() == 1 || child->getLocalZOrder() == 3);
        }
    }

    second->removeFromParent();
    EXPECT_EQ(scene_->getGroupCount(), 2u);
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(main_->isRunning());
    EXPECT_EQ(scene_->getShadowCount(), 1u);
    frames(30);  // the popped shadow fades out and removes itself
    EXPECT_EQ(shadowsOnScene(), 1u);

    first->removeFromParent();
    EXPECT_EQ(scene_->getGroupCount(), 1u);
    EXPECT_TRUE(main_->isRunning());
    frames(30);
    EXPECT_EQ(shadowsOnScene(), 0u);
}

TEST_F(SmartSceneTest, ClosingTheLastLayerOfAGroupClosesIt) {
    auto dialog = Layer::create(), extra = Layer::create();
    scene_->pushLayer(dialog, true);
    scene_->pushLayer(extra, false);  // joins the modal group
    // The step of two holds without a shadow as well: the dialog is at 2, and 3 stays empty.
    EXPECT_EQ(extra->getLocalZOrder(), 4);
    dialog->removeFromParent();  // not the last one: nothing changes
    EXPECT_EQ(scene_->getGroupCount(), 2u);
    EXPECT_FALSE(main_->isRunning());
    extra->removeFromParent();
    EXPECT_EQ(scene_->getGroupCount(), 1u);
    EXPECT_TRUE(main_->isRunning());
    // A null layer opens no group, even when pushed as modal.
    scene_->pushLayer(nullptr, true);
    EXPECT_EQ(scene_->getGroupCount(), 1u);
}

TEST_F(SmartSceneTest, CoveredSceneKeepsItsGroups) {
    auto dialog = Layer::create();
    scene_->pushLayer(dialog, true);
    eng::Director::getInstance().pushScene(eng::Scene::create());
    frames(1);
    EXPECT_FALSE(scene_->isActive());
    dialog->removeFromParent();
    EXPECT_EQ(scene_->getGroupCount(), 2u);
    eng::Director::getInstance().popScene();
    frames(1);
    EXPECT_TRUE(scene_->isActive());
    EXPECT_FALSE(main_->isRunning());  // the base group stays paused below the modal group
}

TEST_F(SmartSceneTest, ResetMainLayerKeepsOneGroup) {
    // With the base group these two pushes make three groups, so the reset has to drop two and
    // swap the layer of the third.
    scene_->pushLayer(Layer::create(), true);
    scene_->pushLayer(Layer::create(), true);
    auto fresh = Layer::create();
    scene_->resetMainLayer(fresh);
    EXPECT_EQ(scene_->getGroupCount(), 1u);
    EXPECT_EQ(scene_->getMainLayer(), fresh.get());
    EXPECT_EQ(main_->getParent(), nullptr);
    EXPECT_TRUE(fresh->isRunning());

    // Also while the scene is not shown, where removals close nothing.
    auto idle = SmartScene::create(Layer::create());
    idle->pushLayer(Layer::create(), true);
    idle->resetMainLayer(Layer::create());
    EXPECT_EQ(idle->getGroupCount(), 1u);
}

}  // namespace
