#pragma once
// Vocabulary: what one kind of content file may contain, as the classes
// that read it know it. Written as a small table, one element path a line,
// followed by the attributes read there:
//
//   # path                  attributes (name or name:reference kind)
//   .                       digcost
//   laboratory_upgrade      value
//   *                       name:tower
//   */desc                  value:textkey
//   decorations/*           <element>:decoration action color x y z name
//   waves/**
//
// A path is relative to the root element ("." is the root itself); "*" is
// any one element name and a final "**" any subtree below (read freely).
// The most specific path wins (exact names before "*"). Attribute tokens:
//   name            an attribute read as plain data
//   name:kind       an attribute that refers to something (kinds: see
//                   ContentChecker::checkReference)
//   <element>:kind  the element's own name is such a reference
//   *               any attribute is read
//   {node}          the element is a node in the layout format
//   {nodes}         every child element is such a node
//   {events}        every child element is a node event (type = its name)
//   {unit}          the element overrides a unit definition: the unit's
//                   keys are read too
// An attribute name ending in "*" stands for every name it begins
// ("bullet_params*" covers bullet_params0, bullet_params1 ...).
// Lines with the same path add up, so adding an attribute is adding a line.
#include <map>
#include <string>
#include <vector>

class Vocabulary {
public:
    struct Rule {
        std::vector<std::string> path;
        bool freeBelow = false;  // path ended with "**"
        bool anyAttribute = false;
        bool node = false;
        bool nodes = false;
        bool events = false;
        bool unit = false;
        std::string elementKind;                    // <element>:kind
        std::map<std::string, std::string> attributes;  // name -> kind ("" plain)
    };

    Vocabulary() = default;
    explicit Vocabulary(const std::string& table);

    // The rule for the element at `path` (names from below the root), or
    // null when the kind does not know such an element.
    const Rule* find(const std::vector<std::string>& path) const;
    // Whether the rule knows the attribute; its kind goes to `kind`.
    static bool knows(const Rule& rule, const std::string& attribute, std::string* kind = nullptr);

    const std::vector<Rule>& rules() const { return rules_; }

private:
    std::vector<Rule> rules_;
};
