/*
 * Releases a wave of creeps from a unit over many frames. Loading fills wave_ as a template;
 * execute copies it into a Release and schedules a tick that feeds the copy to WaveGenerator's
 * dispatch until it is empty. The tick ends itself, early if the board or the unit is gone.
 */
#include "battle/EventWaveGenerator.h"

#include <memory>

#include "battle/Unit.h"
#include "battle/UnitBoard.h"
#include "battle/WaveGenerator.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "framework/NodeExt.h"

namespace {

// One release in progress: its own copy of the wave, so the event can run
// again for the next unload.
struct Release {
    // Counted, so the tick can still ask the unit for its health and parent after it has left the
    // board.
    eng::IntrusivePtr<Unit> unit;
    WaveInfo wave;
    bool stopUnit = false;
};

const char* const kTickKey = "wavegenerator";

}  // namespace

eng::IntrusivePtr<EventWaveGenerator> EventWaveGenerator::create() {
    return eng::IntrusivePtr<EventWaveGenerator>(new EventWaveGenerator());
}

void EventWaveGenerator::setParam(const std::string& name, const std::string& value) {
    if (name == "command") command_ = value;
    else if (name == "value") value_ = value;
    else EventBase::setParam(name, value);
}

bool EventWaveGenerator::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name != "wave") return EventBase::loadXmlEntity(name, element);
    // Starts afresh, so a second wave element replaces the first instead of adding to it.
    wave_ = WaveInfo();
    WaveGenerator::shared().loadWave(wave_, element);
    return true;
}

void EventWaveGenerator::execute(NodeExt* context) {
    Unit* unit = context ? dynamic_cast<Unit*>(context->as_node_pointer()) : nullptr;
    if (!unit || command_ != "generate") return;
    auto release = std::make_shared<Release>();
    release->unit = unit;
    release->wave = wave_;
    release->stopUnit = value_ == "stop";
    WaveInfo& wave = release->wave;
    // Starts the countdown at the first entry's own delay; front() must not be called on an empty
    // wave, hence the 0.
    wave.timer = wave.currentDelay = wave.empty() ? 0.f : wave.front().delay;
    if (release->stopUnit) unit->stop();

    eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
    // The address of this Release is the key, so several releases, even of the same unit, run side
    // by side and each unschedules only itself.
    const void* key = release.get();
    scheduler.schedule(
        [release, key](float dt) {
            eng::Scheduler& s = eng::Director::getInstance().getScheduler();
            Unit* u = release->unit.get();
            if (!UnitBoard::current() || u->getCurrentHealth() <= 0 || !u->getParent()) {
                s.unschedule(kTickKey, key);
                return;
            }
            WaveGenerator::shared().dispatch(release->wave, dt);
            // An empty wave means everything is out; only then may a stopped unit drive on.
            if (!release->wave.empty()) return;
            if (release->stopUnit) {
                u->move();
                u->MoveState(true);
            }
            s.unschedule(kTickKey, key);
        },
        key, 0, false, kTickKey);
}
