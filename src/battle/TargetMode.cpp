/*
 * Converts target modes to names and back, steps through them in kTargetModes order, and turns a
 * preference into a number of which the lowest wins.
 */
#include "battle/TargetMode.h"

#include <cmath>
#include <limits>

#include "battle/TargetIndex.h"
#include "battle/Unit.h"

const char* targetModeName(TargetMode mode) {
    switch (mode) {
        case TargetMode::standard: return "standard";
        case TargetMode::first: return "first";
        case TargetMode::last: return "last";
        case TargetMode::strongest: return "strongest";
        case TargetMode::weakest: return "weakest";
        case TargetMode::closest: return "closest";
    }
    return "standard";
}

std::optional<TargetMode> targetModeFromName(std::string_view name) {
    for (TargetMode mode : kTargetModes)
        if (name == targetModeName(mode)) return mode;
    return std::nullopt;
}

TargetMode nextTargetMode(TargetMode mode) {
    // The remainder closes the cycle: closest at index 5 gives (5 + 1) % 6 = 0, which is standard.
    for (size_t i = 0; i < kTargetModes.size(); ++i)
        if (kTargetModes[i] == mode) return kTargetModes[(i + 1) % kTargetModes.size()];
    return TargetMode::standard;
}

float wayLeft(const Unit& creep) { return creep.getMover().getWayLeft(); }

float targetRank(TargetMode mode, const Unit& candidate, const Unit& attacker) {
    float rank = 0;
    switch (mode) {
        case TargetMode::standard: rank = 0; break;
        case TargetMode::first: rank = wayLeft(candidate); break;
        case TargetMode::last: rank = -wayLeft(candidate); break;
        // Negated because lower ranks win: 80 health ranks -80, ahead of 30 health at -30.
        case TargetMode::strongest: rank = -candidate.getCurrentHealth(); break;
        case TargetMode::weakest: rank = candidate.getCurrentHealth(); break;
        case TargetMode::closest: {
            const eng::Vec2 aim = aimPoint(candidate);
            const float dx = aim.x - attacker.getPosition().x;
            // Vertical distance counts 1.5 times: 10 across ranks 100, 10 up ranks 225. The root
            // is left out since it would not change the order.
            const float dy = 1.5f * (aim.y - attacker.getPosition().y);
            rank = dx * dx + dy * dy;
            break;
        }
    }
    // NaN compares false with everything and would upset an ordering.
    return std::isnan(rank) ? std::numeric_limits<float>::infinity() : rank;
}
