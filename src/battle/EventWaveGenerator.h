#pragma once
// EventWaveGenerator: a unit's own wave, as a command of one of its event
// lists; a carrier can stop, unload its creeps on its remaining way and
// drive on. Booked in the factory as "wavegenerator".
//
//   <on_unload>
//     <wavegenerator command="generate" value="stop">
//       <wave name="goblin" count="4" delay="0.5" healthrate="1" score="5"
//             routeindex="0" routesubtype="random"/>
//     </wavegenerator>
//   </on_unload>
// "generate" starts releasing the wave every frame while the battle runs
// and the unit lives; with value "stop" the unit stops meanwhile and moves
// on once the wave is out. The creeps come through the board like those of
// the level's waves.
#include <string>

#include "battle/BoardEvents.h"
#include "battle/WaveInfo.h"
#include "framework/EventBase.h"

class EventWaveGenerator : public EventBase {
public:
    static eng::IntrusivePtr<EventWaveGenerator> create();

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string&) override { return std::string(); }
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;

    const std::string& getValue() const { return value_; }

private:
    std::string command_;
    std::string value_;
    WaveInfo wave_;
};
