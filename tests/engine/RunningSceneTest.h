#pragma once
// A fixture with a running scene and frame stepping, for tests of things
// that only act inside a running scene (actions, input, menus).
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

struct RunningSceneTest : ::testing::Test {
    eng::IntrusivePtr<eng::Scene> scene;

    void SetUp() override {
        auto& director = eng::Director::getInstance();
        director.reset();
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
        ASSERT_TRUE(scene->isRunning());
    }
    // Resetting the director also drops every event listener.
    void TearDown() override { eng::Director::getInstance().reset(); }

    eng::IntrusivePtr<eng::Node> addNode() {
        auto n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
    static void frame(float dt) { eng::Director::getInstance().mainLoop(dt); }
};
