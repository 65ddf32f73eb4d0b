#pragma once
// The tutorial manager over a data tree written by each test: a scratch
// data root holding "ini/tutorial/tutorials.xml" and the layouts, the
// screen set-up's scratch saves (a restart drops the singletons and reads
// the save again), and a running scene whose main layer "main" holds a node
// "spot".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScreenTestBase.h"
#include "framework/SmartScene.h"
#include "data/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/UserData.h"
#include "gamescene/TutorialManager.h"

// The data tree a tutorial test writes, made before the screen set-up that
// reads it. It holds no saves: those go to the set-up's scratch directory.
class TutorialDataDir {
public:
    TutorialDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-tutorial-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TutorialDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TutorialDataDir(const TutorialDataDir&) = delete;
    TutorialDataDir& operator=(const TutorialDataDir&) = delete;
    const std::string& dataPath() const { return path_; }

private:
    std::string path_;
};

class TutorialTest : private TutorialDataDir, public ScreenTestBase {
protected:
    TutorialTest() : ScreenTestBase(dataPath()) {}
    void dropSingletons() override {
        TutorialManager::destroy();
        WaveGenerator::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
    }

    // Writes a data file; call before the manager is first used.
    void put(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(dataPath()) / name;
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
};
