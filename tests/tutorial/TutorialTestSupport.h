#pragma once
// The tutorial manager over a data tree written by each test: a scratch
// data root holding "ini/tutorial/tutorials.xml" and the layouts, a scratch
// save directory (a restart drops the singletons and reads the save
// again), and a running scene whose main layer "main" holds a node "spot".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/SmartScene.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"
#include "gamescene/TutorialManager.h"

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = eng::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        auto& director = eng::Director::getInstance();
        director.reset();
        director.setFrameSize({1920, 1080});
        director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        oldWritable_ = files.getWritablePath();
        data_ = tempDir();
        save_ = tempDir();
        files.setDataRoot(data_);
        files.setSearchPaths({""});
        files.setWritablePath(save_);
        xmlLoader::macros::clear();
        dropSingletons();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        dropSingletons();
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
        files.setWritablePath(oldWritable_);
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
        std::filesystem::remove_all(save_, ec);
        xmlLoader::macros::clear();
        eng::setLogSink(oldSink_);
    }
    static void dropSingletons() {
        TutorialManager::destroy();
        WaveGenerator::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
    }

    // Writes a data file; call before the manager is first used.
    void put(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(data_) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The tutorials file from its three parts.
    void tutorials(const std::string& list, const std::string& run, const std::string& close = {}) const {
        put("ini/tutorial/tutorials.xml", "<tutorials><data><list>" + list + "</list><events><run>" + run +
                                              "</run><close>" + close + "</close></events></data></tutorials>");
    }
    // "ini/tutorial/NAME.xml" holding a tutorial layout with these attributes.
    void layout(const std::string& name, const std::string& attributes = "parent=\"main\"",
                const std::string& inside = {}) const {
        put("ini/tutorial/" + name + ".xml", "<tutorial " + attributes + ">" + inside + "</tutorial>");
    }

    // A running scene: main layer "main" with a child "spot" at (100, 50).
    SmartScene* runScene() {
        auto main = eng::Layer::create();
        main->setName("main");
        auto spot = eng::Node::create();
        spot->setName("spot");
        spot->setPosition(100, 50);
        main->addChild(spot);
        auto scene = SmartScene::create(main);
        eng::Director::getInstance().runWithScene(scene);
        frames(1);
        return scene.get();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(1.0f / 60);
    }

    static TutorialManager& manager() { return TutorialManager::shared(); }
    static int count(const std::string& name) { return UserData::shared().get("tutorial" + name, 0); }
    static std::string current() {
        Tutorial* tutorial = manager().getCurrent();
        return tutorial ? tutorial->getName() : std::string();
    }
    // The game ends and starts again: only the save remains.
    static void restart() {
        TutorialManager::destroy();
        UserData::destroy();
    }

    std::vector<std::string> log;

private:
    static std::string tempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-tutorial-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }

    eng::LogSink oldSink_;
    std::string oldRoot_, oldWritable_, data_, save_;
    std::vector<std::string> oldPaths_;
};
