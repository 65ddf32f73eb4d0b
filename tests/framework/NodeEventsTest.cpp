/*
 * Runs named events on layers loaded from XML fixtures and checks what they leave behind: running
 * actions, node properties, new children, scene changes, sounds, statistics and log lines. The
 * first fixture loads events.xml into a layer that starts outside the scene, so a test that needs
 * entering or running actions adds it first. Sound, scene and statistics events go out through
 * static hooks, which tests fill with lambdas over their own locals. The second fixture builds a
 * scene around a main layer and checks how pushed layers open and close. Time passes only through
 * frames(), by default 1/60 s each.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "LayoutTestSupport.h"
#include "TestWidgets.h"
#include "framework/SmartScene.h"
#include "engine/KeyCode.h"
#include "engine/IntervalActions.h"
#include "framework/EventAction.h"
#include "framework/EventBase.h"
#include "framework/EventPlaySound.h"
#include "framework/EventScene.h"
#include "framework/EventStatisticAccumulate.h"
#include "framework/LayerExt.h"
#include "framework/NodeExt_.h"
#include "framework/NodePath.h"
#include "framework/ScrollMenu.h"
#include "framework/kxMenuItem.h"

using eng::IntrusivePtr;
using eng::Node;

namespace {

// Holds a running empty scene and the loaded but unattached layer. Attaching it is left to the
// tests, because entering the scene starts the appearance actions and would disturb their counts.
class NodeEventsTest : public LayoutTest {
protected:
    // The base set-up comes first, since it resets the director, points the data root at the
    // fixtures and clears the macros; the widgets are booked before the load. If the layer does
    // not load, the fatal assertion keeps the test body from running.
    void SetUp() override {
        LayoutTest::SetUp();
        bookTestWidgets();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
        layer_ = eng::dynamicPointerCast<LayerExt>(xmlLoader::load_node("events.xml"));
        ASSERT_TRUE(layer_);
    }
    // The hooks are static and their lambdas refer to locals of a finished test, so they are
    // cleared before anything else is torn down. The layer and scene references go before the base
    // class resets the director.
    void TearDown() override {
        EventPlaySound::PlayEffect = nullptr;
        EventPlaySound::StopEffect = nullptr;
        EventScene::GetScene = nullptr;
        EventStatisticAccumulate::Accumulate = nullptr;
        layer_.reset();
        scene_.reset();
        LayoutTest::TearDown();
    }
    // Looks the node up afresh on each call and returns a pointer that does not own it. After an
    // event renames the node, this path no longer finds it.
    Node* b() { return layer_->getChildByPath("a/b"); }

    IntrusivePtr<eng::Scene> scene_;
    IntrusivePtr<LayerExt> layer_;
};

TEST_F(NodeEventsTest, AppearanceRunsOnceWithBothActionsInTheSameFrame) {
    scene_->addChild(layer_);
    // Counted before any frame runs, so both actions must have started inside addChild itself.
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 2u);
    frames(30);
    EXPECT_GT(layer_->getRotation(), 0);
    EXPECT_GT(layer_->getPositionX(), 100);
    // Leaving and entering again does not repeat it.
    layer_->removeFromParent(false);
    // The layer was removed without cleanup, so old actions could survive the removal. Stopping
    // them makes the zero below mean that entering again started nothing new.
    layer_->stopAllActions();
    scene_->addChild(layer_);
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeEventsTest, RunTwiceStartsTwoCopiesAndOneStopStopsBoth) {
    scene_->addChild(layer_);
    // Clears the two appearance actions that addChild has just started, so the counts below cover
    // spin alone.
    layer_->stopAllActions();
    EXPECT_TRUE(layer_->runEvent("spin"));
    EXPECT_TRUE(layer_->runEvent("spin"));
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 2u);
    frames(6);
    layer_->runEvent("pause");  // an unknown state does nothing
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 2u);
    layer_->runEvent("stopspin");
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u);
    // The stored action itself never runs, so it can be started again.
    layer_->runEvent("spin");
    frames(70);
    // Two copies turn 90 degrees a second each for 6 frames, 0.1 s, which gives 2 * 9 = 18
    // degrees. The later single run has 70 frames to finish its 90, so the angle ends near 108.
    EXPECT_NEAR(layer_->getRotation(), 90 + 2 * 90 * 6 / 60.0f, 0.5f);
    layer_->runEvent("spin");
    layer_->runEvent("appearance");
    layer_->runEvent("stopall");
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u);
}

// Stored actions run under tags of their own range: stopping one leaves the
// actions the widgets run under their fixed tags alone, and back.
TEST_F(NodeEventsTest, StoredActionTagsStayClearOfTheWidgetsTags) {
    scene_->addChild(layer_);
    layer_->stopAllActions();
    layer_->runEvent("spin");
    ASSERT_EQ(layer_->getNumberOfRunningActions(), 1u);
    for (int fixed : {kxMenuItem::kScaleEffectTag, ScrollMenu::kSnapActionTag}) {
        auto widgetAction = eng::DelayTime::create(10);
        widgetAction->setTag(fixed);
        layer_->runAction(widgetAction);
    }
    auto spin = layer_->getAction("spin");
    ASSERT_TRUE(spin);
    EXPECT_GE(EventAction::tagFor(spin.get()), EventAction::kFirstStoredActionTag);
    // The tag is worked out from the stored action, and two different actions must not share one,
    // or stopping the first would stop the second too.
    EXPECT_NE(EventAction::tagFor(spin.get()), EventAction::tagFor(layer_->getAction("move").get()));
    layer_->runEvent("stopspin");
    // Three actions were running; stopping spin by its own tag leaves the two with fixed tags. The
    // second half checks the reverse, where only spin remains.
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 2u);
    layer_->runEvent("spin");
    layer_->stopAllActionsByTag(kxMenuItem::kScaleEffectTag);
    layer_->stopAllActionsByTag(ScrollMenu::kSnapActionTag);
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeEventsTest, TargetsByTagsAndByPath) {
    scene_->addChild(layer_);
    layer_->runEvent("spintags");
    EXPECT_EQ(b()->getNumberOfRunningActions(), 1u);
    layer_->runEvent("spinpath");
    // Both events reach the same node, one by tags and one by path, so the second adds to the
    // count of the first.
    EXPECT_EQ(b()->getNumberOfRunningActions(), 2u);
    layer_->runEvent("hide");
    EXPECT_FALSE(layer_->getChildByName("a")->isVisible());
}

TEST_F(NodeEventsTest, MissingTargetOrActionIsLogged) {
    LogCapture log;
    layer_->runEvent("missingtag");
    layer_->runEvent("missingaction");
    layer_->runEvent("missingboth");
    // The whole list is compared, so an extra line fails the test as well. The last event reports
    // its missing target and then its missing action: one failure does not hide the other. A
    // target sought by tag leaves the path empty in the message.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "EventAction::execute: cannot find target. context: [dialog], path: []",
                  "EventAction::execute: cannot find action. context: [dialog], action name: [nope]",
                  "EventAction::execute: cannot find target. context: [dialog], path: [a/zz]",
                  "EventAction::execute: cannot find action. context: [dialog], action name: [nope]"}));
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeEventsTest, SetPropertyReachesClassAttributesAndExpandsMacrosAgain) {
    // Loaded when "cap" was undefined, so the value is the bare word "cap";
    // with the macro defined now, applying it expands "cap" no further.
    Node* title = b();
    // This event changes the node's name, so the pointer was taken beforehand to show that a/cap
    // is the same node.
    layer_->runEvent("caption");
    EXPECT_EQ(layer_->getChildByPath("a/cap"), title);

    // Has to be set before the load, which is when the value turns from cap into Title.
    xmlLoader::macros::set("cap", "Title");
    auto layer = eng::dynamicPointerCast<LayerExt>(xmlLoader::load_node("events.xml"));
    // Both macros change after the load. The node still ends up named Title, so the stored value
    // neither follows the new cap nor takes the bare word Title for a macro.
    xmlLoader::macros::set("Title", "never");
    xmlLoader::macros::set("cap", "##later##");
    layer->runEvent("caption");
    EXPECT_TRUE(layer->getChildByPath("a/Title"));
    EXPECT_FALSE(layer->runEvent("no-such-event"));
}

// A node written inside the event is one object and can be placed only once, while a node named by
// file is loaded anew on each run.
TEST_F(NodeEventsTest, CreateNodePlacesPrebuiltNodesOnceAndFilesEveryTime) {
    Node* a = layer_->getChildByName("a");
    layer_->runEvent("spawn");
    Node* inline_ = a->getChildByName("inline");
    ASSERT_TRUE(inline_);
    EXPECT_EQ(inline_->getPosition(), eng::Vec2(110, 80));  // offset + own + extension's position
    EXPECT_EQ(inline_->getLocalZOrder(), 20);                // int(100 - 80)
    ASSERT_TRUE(a->getChildByName("n1"));
    EXPECT_EQ(a->getChildByName("n2")->getPosition(), eng::Vec2(115, 50));
    Node* spawned = a->getChildByName("spawned");
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->getPosition(), eng::Vec2(110, 70));
    // Same rule as for the inline node: int(100 - 70) = 30, so a node placed lower is drawn in
    // front.
    EXPECT_EQ(spawned->getLocalZOrder(), 30);
    // A file's callbacks reach the extension that ran the event.
    auto* button = dynamic_cast<TestButton*>(spawned->getChildByName("button"));
    ASSERT_TRUE(button && button->callback);
    button->callback(button);
    EXPECT_EQ(layer_->getTag(), 5);

    // Moved away on purpose: if the second run placed the node again, its position would change
    // back.
    inline_->setPosition(0, 0);
    layer_->runEvent("spawn");
    EXPECT_EQ(inline_->getPosition(), eng::Vec2(0, 0));  // already placed: untouched
    int spawnedCount = 0, inlineCount = 0;
    for (const auto& child : a->getChildren()) {
        spawnedCount += child->getName() == "spawned";
        inlineCount += child->getName() == "inline";
    }
    EXPECT_EQ(spawnedCount, 2);
    EXPECT_EQ(inlineCount, 1);

    layer_->runEvent("spawnasloaded");
    for (const auto& child : a->getChildren()) {
        // Picks out the copy just added by its x of 0, since the spawn event places its copies at
        // an offset.
        if (child->getName() == "spawned" && child->getPositionX() == 0) {
            EXPECT_EQ(child->getPositionY(), 20);
            EXPECT_EQ(child->getLocalZOrder(), -20);
        }
    }
    EXPECT_EQ(a->getChildrenCount(), 7u);  // b, inline, n1, n2, three spawned
    layer_->runEvent("spawnnowhere");       // no target: nothing
    EXPECT_EQ(a->getChildrenCount(), 7u);
}

// The layer is never added to the scene, so the sound's countdown must run on the director's
// frames and not on the layer's.
TEST_F(NodeEventsTest, LoopedSoundStopsItselfAfterItsDuration) {
    std::vector<std::tuple<std::string, bool, float>> played;
    std::vector<int> stopped;
    EventPlaySound::PlayEffect = [&](const std::string& path, bool looped, float pan) {
        played.emplace_back(path, looped, pan);
        // An arbitrary id; the stop hook must receive the same one.
        return 12;
    };
    EventPlaySound::StopEffect = [&](int id) { stopped.push_back(id); };
    // A new layer is loaded after this, because the fixture's own was loaded while snd was
    // undefined.
    xmlLoader::macros::set("snd", "boom.ogg");
    auto layer = eng::dynamicPointerCast<LayerExt>(xmlLoader::load_node("events.xml"));
    layer->runEvent("sound");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], std::make_tuple(std::string("boom.ogg"), true, 0.5f));
    frames(110);  // 1.83 s
    EXPECT_TRUE(stopped.empty());
    // Brings the total to 125 frames, about 2.08 s. The stop therefore falls between 1.83 s and
    // 2.08 s after the start.
    frames(15);
    EXPECT_EQ(stopped, (std::vector<int>{12}));
    // The event kept itself alive: the layer may go meanwhile.
    layer->runEvent("sound");
    layer.reset();
    frames(130);
    EXPECT_EQ(stopped.size(), 2u);
}

TEST_F(NodeEventsTest, PredelayedSoundStartsLaterAndOnlyOnce) {
    std::vector<std::string> played;
    EventPlaySound::PlayEffect = [&](const std::string& path, bool, float) {
        played.push_back(path);
        return -1;
    };
    layer_->runEvent("latesound");
    layer_->runEvent("latesound");  // already pending
    frames(50);
    EXPECT_TRUE(played.empty());
    // After 50 frames, 0.83 s, nothing has played; at 65 frames, 1.08 s, exactly one sound has,
    // although the event ran twice.
    frames(15);
    EXPECT_EQ(played, (std::vector<std::string>{"late.ogg"}));
    // Long enough for a second pending start to show itself, had the repeated run queued one.
    frames(100);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(NodeEventsTest, SceneEventsUseTheSceneBuilder) {
    // This reference keeps the scene alive after the pop, so the same object can serve the later
    // replace.
    IntrusivePtr<eng::Scene> map = eng::Scene::create();
    EventScene::GetScene = [&map](const std::string& name) { return name == "map" ? map : nullptr; };
    eng::Director& director = eng::Director::getInstance();
    layer_->runEvent("push");
    // The director switches scenes while running a frame, so each request is followed by one
    // before the result is checked.
    frames(1);
    EXPECT_EQ(director.getRunningScene(), map.get());
    EXPECT_EQ(director.getSceneCount(), 2u);
    layer_->runEvent("pop");
    frames(1);
    EXPECT_EQ(director.getRunningScene(), scene_.get());
    layer_->runEvent("pushunknown");  // wrong case: no scene, nothing changes
    frames(1);
    EXPECT_EQ(director.getRunningScene(), scene_.get());
    layer_->runEvent("replace");
    frames(1);
    EXPECT_EQ(director.getRunningScene(), map.get());
    // Push had raised the count to 2, whereas replace swaps the running scene and leaves it at 1.
    EXPECT_EQ(director.getSceneCount(), 1u);
    EventScene::GetScene = nullptr;
    layer_->runEvent("push");  // no builder installed: nothing
    frames(1);
    EXPECT_EQ(director.getRunningScene(), map.get());
}

TEST_F(NodeEventsTest, StatisticsReachTheCollector) {
    std::string event;
    ParamCollection params;
    bool push = false;
    // The values are copied out because the checks run after the call has returned.
    EventStatisticAccumulate::Accumulate = [&](const std::string& e, const ParamCollection& p, bool pu) {
        event = e;
        params = p;
        push = pu;
    };
    layer_->runEvent("stat");
    EXPECT_EQ(event, "level_started");
    EXPECT_EQ(params.string(), "level:3,mode:hard");
    EXPECT_TRUE(push);
}

TEST_F(NodeEventsTest, EventsAreBuiltOnlyFromEventTypes) {
    LogCapture log;
    // Returns nothing yet logs nothing: the single line expected below belongs to bogus, the type
    // the factory does not know.
    EXPECT_FALSE(EventBase::create("node"));
    EXPECT_FALSE(EventBase::create("bogus"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Factory say: type [bogus] not registred"}));
    auto event = EventBase::create("setproperty");
    ASSERT_TRUE(event);
    // The empty item between the commas is skipped, and setting targettags again appends to the
    // list: 1, 2 and then 3.
    event->setParam("targettags", "1,,2");
    event->setParam("targettags", "3");
    EXPECT_EQ(event->getTagsToTarget(), (std::vector<int>{1, 2, 3}));
    event->setParam("property", "visible");
    EXPECT_EQ(event->getParam("property"), "visible");
}

TEST_F(NodeEventsTest, NodePaths) {
    // The absolute path /dialog/a is resolved from the scene, so the layer has to be in it.
    scene_->addChild(layer_);
    Node* a = layer_->getChildByName("a");
    EXPECT_EQ(getNodeByPath(b(), ".."), a);
    EXPECT_EQ(getNodeByPath(b(), "../.."), layer_.get());
    EXPECT_EQ(getNodeByPath(b(), "./."), b());
    EXPECT_EQ(getNodeByPath(b(), ""), b());
    EXPECT_EQ(getNodeByPath(b(), "/dialog/a"), a);
    // From b, three steps up lead through a and the layer to the scene. The fourth finds no
    // parent, and the result is null instead of stopping at the top.
    EXPECT_EQ(getNodeByPath(b(), "../../../../.."), nullptr);
    EXPECT_EQ(getNodeByPath(b(), "../zz/b"), nullptr);
    // A path of numbers goes by tag, one level of children per entry: a has tag 3 and b has tag 7.
    // Tag 7 alone finds nothing, because b is not a direct child of the layer.
    EXPECT_EQ(layer_->getChildByPath(std::vector<int>{3, 7}), b());
    EXPECT_EQ(layer_->getChildByPath(std::vector<int>{7}), nullptr);
    // Outside any scene, "/" starts at the running scene.
    auto loose = NodeExt_::create();
    EXPECT_EQ(loose->getChildByPath("/dialog"), layer_.get());
    EXPECT_EQ(getNodeByPath(nullptr, "a"), nullptr);
}

// Starts from a scene whose only layer group is the main layer, so one pushed layer makes the
// group count 2.
class LayerExtTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        bookTestWidgets();
        main_ = LayerExt::create();
        scene_ = SmartScene::create(main_);
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    void TearDown() override {
        main_.reset();
        scene_.reset();
        LayoutTest::TearDown();
    }
    // Sends press and release straight to the dispatcher without running a frame, so a caller can
    // look at the state before and after the next one.
    static void backKey() {
        eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::Back, true);
        eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::Back, false);
    }
    // As a member it is built before SetUp and outlives TearDown, so it takes in the log of the
    // whole test. The tests do not compare its lines.
    LogCapture log_;  // the fixtures have no shadow picture
    IntrusivePtr<LayerExt> main_;
    IntrusivePtr<SmartScene> scene_;
};

TEST_F(LayerExtTest, BackKeyWithoutDisappearanceRemovesTheLayerNextFrame) {
    auto dialog = eng::dynamicPointerCast<LayerExt>(xmlLoader::load_node("dialog.xml"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getContentSize(), eng::Size(0, 0));
    // Takes the main layer out of the back key's reach, so that only the dialog answers it.
    main_->setDispatchKeyBack(false);
    scene_->pushLayer(dialog, true);
    frames(1);
    EXPECT_EQ(scene_->getGroupCount(), 2u);
    backKey();
    EXPECT_EQ(dialog->getParent(), scene_.get());  // not at once
    frames(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(scene_->getGroupCount(), 1u);
    EXPECT_EQ(main_->getParent(), scene_.get());
}

// The fixture's disappearance event sets tag 77, which serves as the sign that it ran. The layer
// stays in the scene, as the event takes the place of the removal.
TEST_F(LayerExtTest, DisappearanceEventReplacesTheRemoval) {
    auto closing = eng::dynamicPointerCast<LayerExt>(xmlLoader::load_node("closing.xml"));
    ASSERT_TRUE(closing);
    scene_->pushLayer(closing, true);
    closing->get_callback_by_description("close")(nullptr);
    frames(2);
    EXPECT_EQ(closing->getTag(), 77);
    EXPECT_EQ(closing->getParent(), scene_.get());

    closing->setDispatchKeyBack(false);
    // Clears the sign, so that a back key still getting through would show as 77 again.
    closing->setTag(0);
    backKey();
    frames(1);
    EXPECT_EQ(closing->getTag(), 0);

    // Not running: only a forced request counts.
    closing->removeFromParent();
    closing->disappearance(false);
    EXPECT_EQ(closing->getTag(), 0);
    closing->disappearance(true);
    EXPECT_EQ(closing->getTag(), 77);
}

TEST_F(LayerExtTest, PushLayerCallbackOpensAModalDialog) {
    EXPECT_EQ(main_->getSmartScene(), scene_.get());
    MenuCallback open = main_->get_callback_by_description("pushlayer:dialog.xml");
    ASSERT_TRUE(open);
    open(nullptr);
    EXPECT_EQ(scene_->getGroupCount(), 2u);
    ASSERT_TRUE(scene_->getChildByName("pushed"));
    // A callback is handed out even for a file that does not exist; the failure comes only when it
    // is called, and then no group is added.
    main_->get_callback_by_description("pushlayer:no-such-dialog.xml")(nullptr);
    EXPECT_EQ(scene_->getGroupCount(), 2u);
    // These two are only looked up, not called, so neither an event nor a link is started.
    EXPECT_TRUE(main_->get_callback_by_description("runevent:x"));
    EXPECT_TRUE(main_->get_callback_by_description("openurl:https://example.org"));
    // Names are matched whole: close is known, but closed does not pass for it and gives an empty
    // callback.
    EXPECT_FALSE(main_->get_callback_by_description("closed"));
}

}  // namespace
