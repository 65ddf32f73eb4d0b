#pragma once
// Achievements: goals counted over the whole game ("kill 500 enemies"). The
// board reports events with counts; an achievement of that event adds them
// to its progress, kept in the user data under its name, and tells the
// callback once its target is reached.
//
// "ini/achievements.xml":
//   <achievements>
//     <item name="killer" desc="ach_killer" event="kill_enemies" value="500"
//           award="50" icon="killer.png" pos="100x200"/>
//   </achievements>
// gives "killer" the icon "images/achievements/killer.png" at (100, 200).
#include "engine/Geometry.h"
#include "framework/Observer.h"
#include "framework/Singlton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

class Achievements : public Singlton<Achievements> {
    friend class Singlton<Achievements>;

public:
    struct Info {
        std::string desc;
        std::string event;
        int32_t award = 0;
        int32_t value = 0;  // the target
        int32_t progress = 0;
        eng::Vec2 pos;
        std::string icon;
    };

    using Callback = std::function<void(const std::string& name)>;
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Told of every achievement reached, before the callback; the game
    // service listens here, whatever screen holds the callback.
    Observer<Achievements, void(const std::string& name)> obtained;

    // Adds `count` to every unfinished achievement of `event`, in name order.
    void process(const std::string& event, int count);
    void fetch(std::set<std::string>& names) const;
    // A copy; the empty Info for an unknown name.
    Info info(const std::string& name) const;
    // Drops the table and reads it again with the progress now stored.
    void clear();

protected:
    void onCreate() override;

private:
    Achievements() = default;

    std::map<std::string, Info> items_;
    Callback callback_;
};
