/*
 * Puts process-wide state into a known condition before a widget test and hands it back
 * afterwards. SetUp() keeps the old writable path and log sink, redirects both, and only then
 * drops the services, so that a test begins without leftovers from the one before. A derived
 * fixture that overrides SetUp() or TearDown() has to call the base version, first in SetUp().
 * Time moves only when a test calls frames(), and input comes from the touch helpers.
 */
#pragma once
// Shared set-up of the widget tests: the widget fixtures as data root, a
// fresh writable folder for the user's save, a recording audio backend, a
// running scene, fresh language, image and audio services, and capture of
// the engine log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/DataRootSwap.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "framework/AudioEngine.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

class WidgetTest : public ::testing::Test {
protected:
    static std::string fixtures() { return std::string(PALISADE_FIXTURES) + "/widgets"; }

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-widgets-XXXXXX").string();
        // mkdtemp() replaces the XXXXXX inside the buffer itself, so the pattern has to be a
        // writable string. If it fails, scratch_ stays empty.
        scratch_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        auto& files = eng::FileUtils::getInstance();
        oldWritable_ = files.getWritablePath();
        files.setWritablePath(scratch_);
        dataRoot_.enter(fixtures());
        // The sink captures this fixture, so TearDown() must put the old one back before the
        // object dies. Each line is copied into a string, because a view need not outlive the
        // call.
        oldSink_ = eng::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        forgetServices();
        eng::AudioDevice::set(nullptr);
        xmlLoader::macros::clear();

        eng::Director& director = eng::Director::getInstance();
        director.reset();
        director.setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ShowAll);
        scene = eng::Scene::create();
        director.runWithScene(scene);
        frames(1);
    }

    void TearDown() override {
        // The scene and the services go while the capturing sink is still in place, so whatever
        // they log on the way out lands in this test's log.
        eng::Director::getInstance().reset();
        scene.reset();
        forgetServices();
        xmlLoader::macros::clear();
        eng::setLogSink(oldSink_);
        auto& files = eng::FileUtils::getInstance();
        dataRoot_.leave();
        files.setWritablePath(oldWritable_);
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, and the result is
        // ignored, so a leftover folder does not fail the test.
        std::filesystem::remove_all(scratch_, ec);
    }

    static void forgetServices() {
        Language::destroy();
        ImageManager::destroy();
        AudioEngine::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
        // These hooks are static and would outlast the engine object, so they are cleared
        // separately.
        AudioEngine::IsSoundEnabled = nullptr;
        AudioEngine::IsMusicEnabled = nullptr;
    }

    // Advances the running scene by frames of dt seconds.
    static void frames(int count, float dt = 1.0f / 60) {
        // With the default step frames(30) advances half a second, as does frames(10, 0.05f).
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }

    // Usable only while recording() returns a device, since the pointer is dereferenced directly.
    static eng::RecordingAudio& audio() { return *eng::AudioDevice::recording(); }

    // Writes a file below the scratch folder (for data roots made in a test).
    std::string put(const std::string& name, const std::string& text) const {
        // The name has to be relative, because joining an absolute path would discard the scratch
        // folder.
        std::filesystem::path path = std::filesystem::path(scratch_) / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    const std::string& scratch() const { return scratch_; }

    // Compares whole lines, so part of a message does not match. The log holds everything since
    // SetUp() unless a test clears it.
    bool logged(const std::string& line) const {
        for (const auto& l : log) {
            if (l == line) return true;
        }
        return false;
    }

    // One finger: down, moves, up, fed through the event dispatcher.
    static void touchDown(const eng::Vec2& p, int id = 1) {
        // Sends a list of one touch; a test can follow several fingers by giving each its own id
        // and keeping it from down to up.
        eng::Director::getInstance().getEventDispatcher().dispatchTouchesBegan({{id, p}});
    }
    static void touchMove(const eng::Vec2& p, int id = 1) {
        eng::Director::getInstance().getEventDispatcher().dispatchTouchesMoved({{id, p}});
    }
    static void touchUp(const eng::Vec2& p, int id = 1) {
        eng::Director::getInstance().getEventDispatcher().dispatchTouchesEnded({{id, p}});
    }

    eng::IntrusivePtr<eng::Scene> scene;
    std::vector<std::string> log;

private:
    std::string scratch_;
    std::string oldWritable_;
    DataRootSwap dataRoot_;
    eng::LogSink oldSink_;
};
