#pragma once
// Shared set-up of the layout tests: the fixtures folder as data root, a
// clean director and macro table, and capture of the engine log.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/DataRootSwap.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

// Collects every engine log line while it lives.
class LogCapture {
public:
    LogCapture() {
        old_ = eng::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { eng::setLogSink(old_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        eng::Director::getInstance().setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        dataRoot_.enter(std::string(PALISADE_FIXTURES) + "/framework");
        xmlLoader::macros::clear();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        dataRoot_.leave();
        xmlLoader::macros::clear();
    }

    // Advances the running scene by frames of dt seconds.
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance().mainLoop(dt);
    }

private:
    DataRootSwap dataRoot_;
};
