/*
 * Converts and stores the three area attributes and passes other names on to EventBase, so area
 * events still accept the common ones.
 */
#include "battle/AreaEvent.h"

#include "framework/ValueConvert.h"

void AreaEvent::setParam(const std::string& name, const std::string& value) {
    if (name == "radius") {
        radius_ = strToFloat(value);
    } else if (name == "sector") {
        sector_ = strToFloat(value);
    } else if (name == "asunittype") {
        asUnitType_ = strToUnitType(value);
    } else {
        EventBase::setParam(name, value);
    }
}
