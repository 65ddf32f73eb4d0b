#pragma once
// PlanPlayer: a scripted player for the simulator. Every wave is called as
// soon as it is announced; the steps of the plan run in file order, each
// once the battle has reached its wave (from 1) and then its time (seconds
// after that wave's start). A step that cannot be done yet (not enough
// money) is tried again every frame and holds back the steps after it.
//
//   <plan>
//     <build wave="1" time="0" place="p3" tower="arrow"/>
//     <dig wave="2" place="p5"/>
//     <build wave="2" time="4" place="p5" tower="mortar"/>
//     <upgrade wave="4" place="p3"/>
//     <mode wave="4" time="1" place="p3" target="strongest"/>
//     <sell wave="6" time="10" place="p5"/>
//     <bonus wave="7" time="2" item="bonusitem_bomb" x="900" y="620"/>
//   </plan>
// A mode step sets the targeting mode of the tower on the place (standard,
// first, last, strongest, weakest, closest: TargetMode.h); an upgrade keeps
// it. A step whose place or tower is unknown is reported and skipped; a
// mode that is none of those makes the plan unreadable.
#include <string>
#include <vector>

#include "battle/sim/BattleSim.h"
#include "engine/Geometry.h"

class PlanPlayer : public SimPlayer {
public:
    struct Step {
        std::string action;  // build, upgrade, sell, dig, bonus, mode
        int wave = 1;
        float time = 0;
        std::string place;
        std::string tower;
        std::string item;
        eng::Vec2 point;
        TargetMode mode = TargetMode::standard;
    };

    // False, with the reason in `error`, when the file cannot be read.
    bool load(const std::string& path, std::string& error);
    void act(BattleSim& sim) override;

    const std::vector<Step>& steps() const { return steps_; }
    // Steps given up on (unknown place, or a step that can never work).
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<std::string> skipped_;
};
