#pragma once
// A battle on the real battle screen over the built data tree, with fresh
// tables and the game's factory types.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/ScreenTestBase.h"
#include "app/GameTypes.h"
#include "battle/Collection.h"
#include "data/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "framework/Language.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/TutorialManager.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"

class BattleScreenTest : public ScreenTestBase {
protected:
    BattleScreenTest() : ScreenTestBase(PALISADE_BUILD_DATA, Log::drop) {}
    void SetUp() override {
        ScreenTestBase::SetUp();
        registerGameTypes();
    }
    void TearDown() override {
        GameScene::setBattleSeed(std::nullopt);
        ScreenTestBase::TearDown();
    }
    void dropSingletons() override { dropTables(); }
    static void dropTables() {
        TutorialManager::destroy();
        WaveGenerator::destroy();
        Collection::destroy();
        Achievements::destroy();
        LevelParams::destroy();
        kxTowersInfo::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
        kxUnitInfo::destroy();
        DataBase::destroy();
        Language::destroy();
    }

    // Forgets the save: the next battle plays as the first one did (the
    // campaign record changes the waves).
    void freshSave() {
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(scratch.dir(), ec)) std::filesystem::remove_all(entry.path(), ec);
    }
    // Starts a battle and runs its first frame.
    GameLayer* start(int level, unsigned seed = 1, const std::string& challenge = std::string()) {
        GameScene::setBattleSeed(seed);
        scene_ = GameScene::create(level, kGameModeNormal, challenge);
        if (!scene_) return nullptr;
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
        return GameLayer::getInstance();
    }
    static void setMoney(int amount) { ScoreCounter::shared().setMoney(kScoreBattleMoney, amount, false); }
    static int money() { return ScoreCounter::shared().getMoney(kScoreBattleMoney); }
    // Where a node is on the screen (the design equals the frame here).
    static eng::Vec2 onScreen(const eng::Node* node) {
        return node->getParent() ? node->getParent()->getNodeToWorldTransform().apply(node->getPosition())
                                 : node->getPosition();
    }

    eng::IntrusivePtr<GameScene> scene_;
};

// A battle whose end windows and screens also reach the gear tables, which
// are dropped around each test as well.
class GearBattleTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        dropGear();
    }
    void TearDown() override {
        BattleScreenTest::TearDown();
        dropGear();
    }
    static void dropGear() {
        TowerEquipment::destroy();
        InventoryGear::destroy();
        GearsBase::destroy();
    }
};
