/*
 * Reads the placement of three status effects from one XML element and then only hands the values
 * out. load must run before the getters return anything but the defaults.
 */
#pragma once
// Extra: where the status visuals of a unit sit on it (the electro, fire and
// freezing effects), from the definition's "extraproperties" element:
//   <extraproperties electro_pos="0x40" electro_size="big" electro_scale="1"
//                    fire_pos="0x20" fire_scale="1.5" freezing_pos="0x0" freezing_scale="0.5"/>
#include <pugixml.hpp>
#include <string>

#include "engine/Geometry.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"

class Extra {
public:
    // Sets every field, so loading again replaces the whole set: a scale missing from the second
    // element returns to its default instead of keeping the earlier value.
    void load(const pugi::xml_node& element) {
        electroPos_ = strToPoint(element.attribute("electro_pos").as_string());
        electroSize_ = element.attribute("electro_size").as_string();
        electroScale_ = readFloat(element, "electro_scale", 1);
        firePos_ = strToPoint(element.attribute("fire_pos").as_string());
        fireScale_ = readFloat(element, "fire_scale", 1);
        freezingPos_ = strToPoint(element.attribute("freezing_pos").as_string());
        freezingScale_ = readFloat(element, "freezing_scale", 0.5f);
    }

    // The getters for points and text return references into this object, so they must not outlive
    // it, and a later load changes what they show.
    const eng::Vec2& getPositionElectro() const { return electroPos_; }
    const std::string& getSizeElectro() const { return electroSize_; }
    float getScaleElectro() const { return electroScale_; }
    const eng::Vec2& getPositionFire() const { return firePos_; }
    float getScaleFire() const { return fireScale_; }
    const eng::Vec2& getPositionFreezing() const { return freezingPos_; }
    float getScaleFreezing() const { return freezingScale_; }

private:
    // The default applies only when the attribute is absent; one that is present goes through
    // strToFloat, so an explicit fire_scale="0" stays 0.
    static float readFloat(const pugi::xml_node& element, const char* name, float defaultValue) {
        pugi::xml_attribute a = element.attribute(name);
        return a ? strToFloat(a.as_string()) : defaultValue;
    }

    eng::Vec2 electroPos_;
    std::string electroSize_;
    // The three scale defaults match those in load, so a unit without the element gets the same
    // scales as one whose element leaves them out. Change both places together.
    float electroScale_ = 1;
    eng::Vec2 firePos_;
    float fireScale_ = 1;
    eng::Vec2 freezingPos_;
    float freezingScale_ = 0.5f;
};
