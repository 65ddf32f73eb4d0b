/*
 * Drives a director frame by frame. Each pass applies the script commands due, waits for texture
 * decodes and then runs one main loop step, so a frame sees its own input. The frame number and
 * the place in the script outlive a call to run; the real-time clock starts afresh in each.
 */
#include "engine/HeadlessRuntime.h"

#include "engine/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Director.h"

namespace eng {

HeadlessRuntime::HeadlessRuntime() : HeadlessRuntime(Director::getInstance()) {}
HeadlessRuntime::HeadlessRuntime(Director& director) : director_(director) {}

void HeadlessRuntime::setFrameTime(float seconds) {
    if (seconds > 0) frameTime_ = seconds;
}

void HeadlessRuntime::feed() {
    const auto& commands = script_.commands();
    // Commands for frames already past (a script set late) are dropped.
    while (nextCommand_ < commands.size() && commands[nextCommand_].frame < frame_) ++nextCommand_;
    // The walk only goes forward, so commands must stand in frame order: listed as 20, 10, the
    // second would be dropped at frame 21.
    while (nextCommand_ < commands.size() && commands[nextCommand_].frame == frame_) {
        InputScript::apply(commands[nextCommand_], director_);
        ++nextCommand_;
    }
}

uint64_t HeadlessRuntime::run(uint64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frameTime_));
    auto last = Clock::now();
    auto nextTick = last + step;
    uint64_t ran = 0;
    while ((maxFrames == 0 || ran < maxFrames) && !director_.isEnded()) {
        feed();
        TextureCache::getInstance().waitForAsyncDecodes();
        float dt = frameTime_;
        if (realTime_) {
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
            // The first frame has no earlier one to measure from, so it takes the fixed step.
            if (ran == 0) dt = frameTime_;
            last = now;
        }
        director_.mainLoop(dt);
        ++frame_;
        ++ran;
        // Nothing left to run and nothing that could bring a scene back.
        if (maxFrames == 0 && !director_.getRunningScene() && director_.getSceneCount() == 0) break;
        if (realTime_) {
            std::this_thread::sleep_until(nextTick);
            // After a late frame the schedule moves up to now: missed ticks are skipped, not made
            // up one by one.
            nextTick = std::max(nextTick + step, Clock::now());
        }
    }
    return ran;
}

}  // namespace eng
