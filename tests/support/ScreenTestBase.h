#pragma once
// ScreenTestBase: what every screen test stands on. A clean director with a
// 1920 x 1080 design, a data root of the fixture's choosing, a scratch save
// directory, an empty macro table, the fixture's singletons dropped before
// and after, and the engine log kept in `log` (or dropped). Everything it
// changes is put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/DataRootSwap.h"
#include "support/ScratchDir.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

class ScreenTestBase : public ::testing::Test {
protected:
    enum class Log { keep, drop };
    explicit ScreenTestBase(std::string dataRoot, Log keepLog = Log::keep)
        : dataRoot_(std::move(dataRoot)), keepLog_(keepLog == Log::keep) {}

    // The singletons the screens under test create; dropped so that each
    // test reads its tables and save afresh.
    virtual void dropSingletons() = 0;

    void SetUp() override {
        oldSink_ = keepLog_ ? eng::setLogSink([this](std::string_view line) { log.emplace_back(line); })
                            : eng::setLogSink([](std::string_view) {});
        auto& director = eng::Director::getInstance();
        director.reset();
        director.setFrameSize({1920, 1080});
        director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        rootSwap_.enter(dataRoot_);
        xmlLoader::macros::clear();
        dropSingletons();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        dropSingletons();
        rootSwap_.leave();
        xmlLoader::macros::clear();
        eng::setLogSink(oldSink_);
    }

    // Advances the director by frames of dt seconds.
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }
    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }
    const std::string& dataRoot() const { return dataRoot_; }

    ScratchDir scratch;  // the save directory
    std::vector<std::string> log;

private:
    std::string dataRoot_;
    bool keepLog_;
    eng::LogSink oldSink_;
    DataRootSwap rootSwap_;
};
