/*
 * Runs an input monkey inside the game's own frame loop. Starting it collects the keys it may
 * press and schedules one step per frame with the director's scheduler; stopping takes that step
 * out again and releases the input. The started_ flag ties the two together and tells the
 * destructor whether a callback is still registered.
 */
#include "desktop/MonkeyRun.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "framework/KeyTable.h"

namespace {

using Stroke = eng::InputMonkey::KeyStroke;

std::vector<Stroke> monkeyKeys() {
    // Escape is left to the monkey's own back key, which it presses less
    // often: on the map it opens the quit dialog.
    std::vector<Stroke> keys = {{eng::KeyCode::Space}, {eng::KeyCode::Enter}};
    // Counts up from Digit0, which relies on the ten digit codes being consecutive.
    for (int n = 0; n <= 9; ++n) keys.push_back({eng::KeyCode(int(eng::KeyCode::Digit0) + n)});
    for (const auto& binding : KeyTable::shared().bindings()) {
        if (binding.action == "screenshot" || binding.key == eng::KeyCode::None || binding.key == eng::KeyCode::Escape)
            continue;
        const Stroke stroke{binding.key, binding.modifiers};
        bool known = false;
        // Modifiers are part of the stroke. One equal to an entry already listed is dropped, so a
        // bound Space does not appear twice.
        for (const auto& k : keys) known = known || k == stroke;
        if (!known) keys.push_back(stroke);
    }
    return keys;
}

}  // namespace

MonkeyRun::MonkeyRun(uint32_t seed) : seed_(seed), monkey_(seed) {}

MonkeyRun::~MonkeyRun() {
    // The scheduled callback holds this, so it must be gone before the object is.
    if (started_) eng::Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void MonkeyRun::start(eng::Director& director) {
    monkey_.setKeys(monkeyKeys());
    // Before every other update, the bot's among them: input arrives first
    // in a frame, as the platform's events do.
    director.getScheduler().scheduleUpdate(this, INT_MIN, [this, &director](float) { monkey_.step(director); });
    started_ = true;
}

void MonkeyRun::stop(eng::Director& director) {
    // Makes a second stop, or one without a start, do nothing.
    if (!started_) return;
    director.getScheduler().unscheduleUpdate(this);
    // Unscheduled first, so no further step can press anything after the release.
    monkey_.release(director);
    started_ = false;
}

std::string MonkeyRun::summary(float frameSeconds) const {
    const auto& c = monkey_.counts();
    char line[400];
    // Game time is worked out from the frame count: 3000 frames of 1/60 second print as 50.0.
    std::snprintf(line, sizeof line,
                  "monkey: seed %u, %llu frames, %.1f game seconds, %llu taps (%llu on buttons), %llu drags, "
                  "%llu pinches, %llu wheel turns, %llu pointer moves, %llu right clicks, %llu keys, %llu backs\n",
                  seed_, (unsigned long long)c.frames, double(c.frames) * frameSeconds, (unsigned long long)c.taps,
                  (unsigned long long)c.itemTaps, (unsigned long long)c.drags, (unsigned long long)c.pinches,
                  (unsigned long long)c.wheels, (unsigned long long)c.hovers, (unsigned long long)c.rightClicks,
                  (unsigned long long)c.keys, (unsigned long long)c.backs);
    return line;
}
