/*
 * Reads a list of player moves from an XML file and plays them in file order. load() checks each
 * step's name and targeting mode and fills steps_; act(), called every frame, calls a waiting wave
 * and makes steps from next_ on. A step that is not due, or is refused for now, holds back all the
 * ones after it, while one judged impossible is noted in skipped_ and passed.
 */
#include "battle/sim/PlanPlayer.h"

#include <optional>
#include <pugixml.hpp>

#include "battle/Unit.h"

bool PlanPlayer::load(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = "cannot read plan [" + path + "]: " + parsed.description();
        return false;
    }
    // Cleared once the file has parsed, so an unreadable file leaves the earlier plan. After a bad
    // step steps_ holds just the steps before it, so a plan whose load failed must not be played.
    steps_.clear();
    for (pugi::xml_node e : doc.document_element().children()) {
        if (e.type() != pugi::node_element) continue;
        Step step;
        step.action = e.name();
        if (step.action != "build" && step.action != "upgrade" && step.action != "sell" && step.action != "dig" &&
            step.action != "bonus" && step.action != "mode") {
            error = "unknown plan step [" + step.action + "]";
            return false;
        }
        // A step without wave and time is due as soon as wave 1 starts.
        step.wave = e.attribute("wave").as_int(1);
        step.time = e.attribute("time").as_float(0);
        step.place = e.attribute("place").as_string();
        step.tower = e.attribute("tower").as_string();
        step.item = e.attribute("item").as_string();
        step.point = eng::Vec2(e.attribute("x").as_float(), e.attribute("y").as_float());
        if (step.action == "mode") {
            const std::string target = e.attribute("target").as_string();
            const std::optional<TargetMode> mode = targetModeFromName(target);
            if (!mode) {
                error = "unknown targeting mode [" + target + "] at plan line " + std::to_string(e.offset_debug());
                return false;
            }
            step.mode = *mode;
        }
        steps_.push_back(step);
    }
    next_ = 0;
    return true;
}

void PlanPlayer::act(BattleSim& sim) {
    sim.callWave();
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        // A step for wave 3 at 10 s waits for that moment in wave 3, but is due at once in wave 4.
        if (sim.waveNumber() < s.wave || (sim.waveNumber() == s.wave && sim.waveTime() < s.time)) return;
        bool done = false;
        bool impossible = false;
        if (s.action == "bonus") {
            done = sim.bonus(s.point, s.item);
            impossible = !done;  // off every route: it will never fit
        } else if (s.action == "build" || s.action == "dig") {
            BattleTowerPlace* place = sim.place(s.place);
            impossible = !place;
            if (place) done = s.action == "build" ? sim.build(place, s.tower) : sim.dig(place);
        } else {
            GameBoard::UnitPtr tower = sim.towerOn(s.place);
            impossible = !tower || (s.action == "upgrade" && tower->getLevel() >= tower->getMaxLevel());
            if (!impossible && s.action == "mode") {
                done = sim.setTargetMode(tower, s.mode);
                impossible = !done;  // no tower of the player's there
            } else if (!impossible) {
                done = s.action == "upgrade" ? sim.upgrade(tower) : sim.sell(tower);
            }
        }
        // A build or dig on a known place is tried again next frame, whatever refused it.
        if (!done && !impossible) return;  // not affordable yet
        if (impossible) skipped_.push_back(s.action + " " + s.place + s.item + " at wave " + std::to_string(s.wave));
        ++next_;
    }
}
