#pragma once
// A battle on the real battle screen over the built data tree: a scratch
// save directory, fresh tables, the game's factory types, a 1920 x 1080
// design, and frames run through the director.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameTypes.h"
#include "battle/Collection.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/Language.h"
#include "framework/xmlLoader.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/TutorialManager.h"

class BattleScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = eng::setLogSink([](std::string_view) {});
        auto& director = eng::Director::getInstance();
        director.reset();
        director.setFrameSize({1920, 1080});
        director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        oldWritable_ = files.getWritablePath();
        files.setDataRoot(PALISADE_BUILD_DATA);
        files.setSearchPaths({""});
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-battle-XXXXXX").string();
        scratch_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        files.setWritablePath(scratch_);
        xmlLoader::macros::clear();
        dropTables();
        registerGameTypes();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        GameScene::setBattleSeed(std::nullopt);
        dropTables();
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
        files.setWritablePath(oldWritable_);
        std::error_code ec;
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
        xmlLoader::macros::clear();
        eng::setLogSink(oldSink_);
    }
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
        for (auto& entry : std::filesystem::directory_iterator(scratch_, ec)) std::filesystem::remove_all(entry.path(), ec);
    }
    // Starts a battle and runs its first frame.
    GameLayer* start(int level, unsigned seed = 1) {
        GameScene::setBattleSeed(seed);
        scene_ = GameScene::create(level, kGameModeNormal);
        if (!scene_) return nullptr;
        eng::Director::getInstance().runWithScene(scene_);
        frames(1);
        return GameLayer::getInstance();
    }
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }
    static void setMoney(int amount) { ScoreCounter::shared().setMoney(kScoreBattleMoney, amount, false); }
    static int money() { return ScoreCounter::shared().getMoney(kScoreBattleMoney); }
    // Where a node is on the screen (the design equals the frame here).
    static eng::Vec2 onScreen(const eng::Node* node) {
        return node->getParent() ? node->getParent()->getNodeToWorldTransform().apply(node->getPosition())
                                 : node->getPosition();
    }

    eng::IntrusivePtr<GameScene> scene_;

private:
    eng::LogSink oldSink_;
    std::string oldRoot_, oldWritable_, scratch_;
    std::vector<std::string> oldPaths_;
};
