#pragma once
// The inventory screen headless on the built data tree, pushed over a
// plain base scene as the map would push it, with an empty save, a clock
// the test sets and the game's factory bookings. Questions are answered
// through the dialog the screen pushed.
#include "GearTestSupport.h"

#include "support/DataRootSwap.h"
#include "app/GameTypes.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/ValueSyntax.h"
#include "inventoryscreen/InventoryGearList.h"
#include "inventoryscreen/InventoryScene.h"
#include "inventoryscreen/UnitDetails.h"
#include "inventoryscreen/UnitMenu.h"
#include "dialogs/DialogConfirm.h"

class ScreenWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = eng::Director::getInstance();
        director.reset();
        director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        dataRoot_.enter(PALISADE_BUILD_DATA);
        oldSink_ = eng::setLogSink([](std::string_view) {});
        xmlLoader::macros::clear();
        WallClock::install(&clock);
        dropGearAndProgress();
        ImageManager::destroy();
        Language::destroy();
        registerGameTypes();
        Language::shared().set("en");
        base = SmartScene::create(eng::Layer::create());
        director.runWithScene(base);
        frames(1);
    }
    void TearDown() override {
        scene.reset();
        base.reset();
        eng::Director::getInstance().reset();
        dropGearAndProgress();
        ImageManager::destroy();
        Language::destroy();
        WallClock::install(nullptr);
        xmlLoader::macros::clear();
        dataRoot_.leave();
        eng::setLogSink(oldSink_);
    }

    // Pushes a new inventory scene over the base.
    void open() {
        scene = InventoryScene::create();
        ASSERT_TRUE(scene);
        scene->setOpacityShadowFade(0);
        eng::Director::getInstance().pushScene(scene);
        frames(1);
        ASSERT_EQ(eng::Director::getInstance().getRunningScene(), scene.get());
    }
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }

    InventoryLayer& layer() { return *scene->getInventoryLayer(); }
    InventoryGearList& list() { return *layer().getGearList(); }
    UnitDetails& details() { return *layer().getUnitDetails(); }
    static int gold() { return ScoreCounter::shared().getMoney(kScoreGold); }
    static void setGold(int amount) { ScoreCounter::shared().setMoney(kScoreGold, amount, false); }
    static GearsBase& tables() { return GearsBase::shared(); }

    // The question on top of the screen, or null.
    DialogConfirm* dialog() const {
        DialogConfirm* top = nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* d = dynamic_cast<DialogConfirm*>(child.get()); d && !d->isAnswered()) top = d;
        return top;
    }
    // Answers the question on top; false when there was none.
    bool answer(bool yes, bool tick = false) {
        DialogConfirm* d = dialog();
        if (!d) return false;
        if (tick) d->cb_dontask(nullptr);
        d->cb_select(nullptr, yes);
        frames(2);
        return true;
    }
    std::string text(eng::Node* node, const std::string& path) {
        auto* label = dynamic_cast<eng::Label*>(node->getChildByName(path) ? node->getChildByName(path) : nullptr);
        if (!label) {
            if (auto* ext = dynamic_cast<NodeExt*>(node)) label = dynamic_cast<eng::Label*>(ext->getChildByPath(path));
        }
        return label ? label->getString() : std::string("<none>");
    }
    // Advances the clock and ticks the timers.
    void tick(int64_t seconds) {
        clock.time += seconds;
        InventoryGear::shared().update(1);
    }

    ManualClock clock;
    ScratchDir scratch;
    eng::IntrusivePtr<SmartScene> base;
    eng::IntrusivePtr<InventoryScene> scene;

private:
    DataRootSwap dataRoot_;
    eng::LogSink oldSink_;
};
