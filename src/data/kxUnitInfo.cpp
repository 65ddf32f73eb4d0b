#include "data/kxUnitInfo.h"

#include "documents/DocumentLoader.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

#include <algorithm>
#include <vector>

namespace {

// Follows the "template" chain of `unit`, giving it every attribute of its
// templates that it does not set itself. The unit's own values win, as they
// do when the unit is built from the same file.
void inheritTemplates(pugi::xml_node unit, const std::string& file) {
    std::vector<std::string> chain{file};
    for (pugi::xml_attribute link = unit.attribute("template"); link; link = unit.attribute("template")) {
        const std::string next = xmlLoader::macros::parse(link.as_string());
        unit.remove_attribute(link);
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
            std::string names;
            for (const std::string& name : chain) names += name + " -> ";
            eng::logf("kxUnitInfo: template loop [%s%s]", names.c_str(), next.c_str());
            return;
        }
        chain.push_back(next);
        DocPtr templ = loadDoc(next);
        for (pugi::xml_attribute a : templ->document_element().attributes())
            if (!unit.attribute(a.name())) unit.append_attribute(a.name()) = a.value();
    }
}

}  // namespace

kxUnitInfo::Info kxUnitInfo::info(const std::string& name) {
    auto it = units_.find(name);
    if (it != units_.end()) return it->second;

    const std::string file = "ini/units/" + name + ".xml";
    DocPtr doc = loadDoc(file);
    pugi::xml_node unit = doc->document_element();
    inheritTemplates(unit, file);

    Info info;
    info.layer = strToUnitLayer(unit.attribute("unitlayer").as_string());
    info.type = strToUnitType(unit.attribute("unittype").as_string());
    info.radius = unit.attribute("radius").as_float(0);
    info.health = unit.attribute("health").as_float(0);
    info.velocity = unit.attribute("velocity").as_float(0);
    info.lifeCost = unit.attribute("lifecost").as_int(0);
    info.allowTargets = unit.attribute("allowtargets").as_string();
    units_[name] = info;
    return info;
}
