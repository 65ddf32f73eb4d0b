#pragma once
// WallClock: the calendar time that gear timers run on, in whole seconds
// since the epoch. The game reads the system clock; tests install a clock
// they can set and move.
//
//   int64_t now = 0;
//   if (WallClock::current().now(now)) ...
#include <cstdint>

class WallClock {
public:
    virtual ~WallClock() = default;
    // False when the clock cannot be read.
    virtual bool now(int64_t& seconds) const = 0;

    // The clock in use: the installed one, else the system clock.
    static const WallClock& current();
    // Installs a clock (null puts the system clock back). The caller keeps
    // it alive while it is installed.
    static void install(const WallClock* clock);
};

class SystemWallClock : public WallClock {
public:
    bool now(int64_t& seconds) const override;
};
