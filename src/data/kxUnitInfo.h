#pragma once
// kxUnitInfo: a summary of unit definition files (layer, type, radius and
// the root figures: health, speed, lives taken, target layers), read on
// first request per unit and kept, for code that needs to know a unit
// before any is built: wave icons, bonus item placement, the encyclopaedia.
//
// "ini/units/" + name + ".xml" is read; a root "template" names a file whose
// root attributes fill the ones the unit does not set itself, and that file
// may name a template in turn:
//   ini/units/bat.xml:        <unit template="ini/units/flyer.xml" radius="40"/>
//   ini/units/flyer.xml:      <unit template="ini/units/creep_base.xml" unitlayer="sky"/>
//   ini/units/creep_base.xml: <unit unittype="creep" unitlayer="earth" radius="20"/>
// info("bat") == {sky, creep, 40}. A chain that comes back to a file it has
// already read is logged with its names and followed no further.
#include "data/UnitLayer.h"
#include "data/UnitType.h"
#include "framework/Singlton.h"

#include <map>
#include <string>

class kxUnitInfo : public Singlton<kxUnitInfo> {
    friend class Singlton<kxUnitInfo>;

public:
    struct Info {
        UnitLayer layer = UnitLayer::earth;
        UnitType type = UnitType::other;
        float radius = 0;
        float health = 0;
        float velocity = 0;
        int lifeCost = 0;
        std::string allowTargets;  // "allowtargets": the layers it may aim at; empty: every layer
    };

    // The summary of a unit, read on the first request; a unit without a
    // file gives the all-zero Info.
    Info info(const std::string& name);

private:
    kxUnitInfo() = default;

    std::map<std::string, Info> units_;
};
