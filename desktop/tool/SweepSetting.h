#pragma once
// SweepSetting: one --set of `palisade-tool sweep`, a number of a unit or
// level file stepped over a range:
//
//   towers/arrow1.xml:damage=8..14:2      ini/units/towers/arrow1.xml, 8 10 12 14
//   ini/maps/map0.xml:lives=10..20:5      a file under the data root
//   creep1.xml:unit/health=50..90         step 1 by default
//
// The file is relative to ini/units/ unless it starts with "ini/" (then it
// is relative to the data root). The attribute is named alone when exactly
// one element of the file has it; otherwise the element names before it
// pick the element whose path ends with them ("effects/positive/damage",
// "positive/damage"). The document is read as the game reads it (the
// overlay, then a container, then the plain file) and each value is
// written as the game would read it into an overlay folder.
#include <string>
#include <vector>

#include "documents/DocumentLoader.h"

class SweepSetting {
public:
    // Reads the argument and its file; false with `error` set when the
    // argument does not read, the range is empty or too long, the file is
    // missing or the attribute is missing or ambiguous.
    bool parse(const std::string& argument, std::string& error);

    // "ini/units/towers/arrow1.xml", the attribute as given, the values in order.
    const std::string& document() const { return document_; }
    const std::string& attribute() const { return attribute_; }
    const std::vector<double>& values() const { return values_; }
    // The value as a table and the file show it: 8, 0.5, 12.25.
    static std::string format(double value);

    // One value of a setting.
    struct Change {
        const SweepSetting* setting;
        double value;
    };
    // Writes each changed document into the overlay folder `overlay`, with
    // every change made to it (two settings may share a file), as a
    // container when the game reads one.
    static bool write(const std::string& overlay, const std::vector<Change>& changes, std::string& error);

private:
    bool findAttribute(std::string& error);

    std::string document_;
    std::string attribute_;
    std::vector<double> values_;
    DocPtr doc_;
    // Where the attribute sits: the element's child indexes from the root.
    std::vector<size_t> elementPath_;
    std::string attributeName_;
    bool inContainer_ = false;
};
