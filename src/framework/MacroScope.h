#pragma once
// MacroScope: layout macros for the loads inside one block. set() gives a
// macro a value until the scope ends; then every macro it set is put back
// as it was before the scope (its old value, or undefined again), in every
// way the block can end, early returns included. So a screen's values never
// leak into the next layout, and a value set for the whole game that a
// screen shadows for one load comes back afterwards.
//   {
//       MacroScope macros;
//       macros.set("cost", toStr(cost));
//       auto price = xmlLoader::load_node("ini/layers/price.xml");  // reads ##cost##
//   }   // "cost" is what it was before the block
// Scopes nest: an inner one restores what the outer one had set.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MacroScope {
public:
    MacroScope() = default;
    MacroScope(std::initializer_list<std::pair<std::string, std::string>> values);
    ~MacroScope();
    MacroScope(const MacroScope&) = delete;
    MacroScope& operator=(const MacroScope&) = delete;

    void set(const std::string& name, const std::string& value);

private:
    // Each name once, with what it held before its first set().
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
