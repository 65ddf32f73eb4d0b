#pragma once
// HeadlessRuntime: the main loop without a window. It steps the director
// frame by frame, with a fixed frame time (1/60 s unless set) or with real
// time, and feeds an InputScript (see InputScript.h for the format) just
// before the frames it names:
//
//   frame 10 tap 960 540
//   frame 20 key escape
//
// It stops after the requested number of frames, when the director ends, or
// when there is no scene left to run.
#include <cstdint>
#include <functional>

#include "engine/InputScript.h"

namespace eng {

class Director;

class HeadlessRuntime {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    HeadlessRuntime();
    explicit HeadlessRuntime(Director& director);

    // The fixed step; values that are not positive keep the current one.
    void setFrameTime(float seconds);
    float getFrameTime() const { return frameTime_; }
    // Real time: each frame gets the time that really passed (at most a
    // quarter second) and the loop waits to keep to the frame time.
    void setRealTime(bool realTime) { realTime_ = realTime; }

    void setScript(InputScript script) { script_ = std::move(script); }

    // Runs up to maxFrames frames (0: no limit) and returns how many ran.
    // A second run continues the frame count and the script.
    uint64_t run(uint64_t maxFrames);
    uint64_t getFrame() const { return frame_; }

private:
    void feed();

    Director& director_;
    float frameTime_ = kDefaultFrameTime;
    bool realTime_ = false;
    InputScript script_;
    size_t nextCommand_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace eng
