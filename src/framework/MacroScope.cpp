/*
 * Saves what a macro held before the scope changes it, and on destruction writes the saved values
 * back to xmlLoader's macros.
 */
#include "framework/MacroScope.h"

#include <algorithm>

#include "framework/xmlLoader.h"

MacroScope::MacroScope(std::initializer_list<std::pair<std::string, std::string>> values) {
    for (const auto& [name, value] : values) set(name, value);
}

MacroScope::~MacroScope() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) xmlLoader::macros::set(it->first, *it->second);
        else xmlLoader::macros::erase(it->first);
    }
}

void MacroScope::set(const std::string& name, const std::string& value) {
    // With "cost" at "5" outside, setting "7" and then "9" saves only "5".
    const bool known = std::any_of(saved_.begin(), saved_.end(), [&name](const auto& entry) { return entry.first == name; });
    if (!known) saved_.emplace_back(name, xmlLoader::macros::find(name));
    xmlLoader::macros::set(name, value);
}
