// ContentChecker: the layout format (nodes, their children, actions, events,
// parameters and property links) and the path vocabularies of the other
// kinds of files.
#include <algorithm>

#include "lint/ContentChecker.h"
#include "lint/vocabulary/Vocabularies.h"
#include "framework/xmlLoader.h"

namespace {

// Builds the path shown in warnings: {"a", "b"} becomes "a/b", and an empty path gives an empty
// string.
std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const auto& part : path) out += (out.empty() ? "" : "/") + part;
    return out;
}

}  // namespace

// Whether a node of `type` reads the attribute: the loader's property table,
// then the layout vocabulary for every node and for the type.
bool ContentChecker::isNodeAttribute(const std::string& name, const std::string& type, std::string* kind) const {
    const Vocabulary& nodes = lintVocabulary::layoutNodes();
    // The shared "*" rule is asked before the type's own, so where both know a name the reference
    // kind comes from the shared one.
    const Vocabulary::Rule* any = nodes.find({"*"});
    if (any && Vocabulary::knows(*any, name, kind)) return true;
    if (!type.empty()) {
        const Vocabulary::Rule* own = nodes.find({type});
        // A lookup may hand back a rule for another path than the one asked for (checkSchema
        // counts on that), so the path must be exactly this type before its attributes are
        // accepted.
        if (own && own->path.size() == 1 && own->path[0] == type && Vocabulary::knows(*own, name, kind)) return true;
    }
    // Names from the property table carry no reference kind. Clearing drops whatever the failed
    // lookups left behind, and callers take an empty kind as nothing to follow.
    if (kind) kind->clear();
    return name == "template" || xmlLoader::strToPropertyType(name) != xmlLoader::kUnknown;
}

// An element a class of that type reads from its layout node (a rule
// "type/element" of the layout vocabulary).
bool ContentChecker::isNodeElement(const std::string& name, const std::string& type) const {
    // An untyped node has no "type/element" path to look up.
    if (type.empty()) return false;
    const Vocabulary::Rule* rule = lintVocabulary::layoutNodes().find({type, name});
    // The rule must begin with both parts. A rule for the type alone does not make the element
    // known.
    return rule && rule->path.size() >= 2 && rule->path[0] == type && rule->path[1] == name;
}

// The type a template file builds and the property links it declares,
// following its own templates.
const ContentChecker::TemplateInfo& ContentChecker::templateInfo(const std::string& name) {
    // Results are kept per template name, including the empty result for a file that cannot be
    // located or parsed, so a template used by many nodes is read once.
    auto cached = templates_.find(name);
    if (cached != templates_.end()) return cached->second;
    TemplateInfo info;
    // A loop is reported by the loop check; here it only ends the walk.
    if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end()) return templates_[name] = info;
    const std::string file = index_.locate(name);
    const LintSource* src = file.empty() ? nullptr : source(file);
    if (src && src->ok()) {
        const pugi::xml_node root = src->root();
        for (auto link : root.child("propertylinks").children()) info.links.insert(link.attribute("name").value());
        info.type = root.attribute("type").value();
        bool resolved = true;
        const std::string inner = expand(root.attribute("template").value(), &resolved);
        // A template name that still holds an undefined macro cannot be followed, so the walk ends
        // with what this file declares itself.
        if (!inner.empty() && resolved) {
            templateChain_.push_back(name);
            const TemplateInfo next = templateInfo(inner);
            templateChain_.pop_back();
            // The outer file's type wins and the inner one fills the gap, while links add up. A
            // template without a type that builds on one of type "button" is therefore a "button"
            // with the links of both.
            if (info.type.empty()) info.type = next.type;
            info.links.insert(next.links.begin(), next.links.end());
        }
    }
    // In a loop the inner walk has already stored an empty entry under this name, and this
    // assignment replaces it. References into a std::map survive later insertions, so a caller may
    // keep the result while other templates are added.
    return templates_[name] = info;
}

// The type is settled first because the later checks depend on it: the element's own "type", then
// rootType, then the type its template builds. Attributes and children are then judged against
// that type. Values with a reference kind go to checkReference, and nested nodes come back here
// through checkNodeChildren or checkSchema.
void ContentChecker::checkNode(const LintSource& src, const pugi::xml_node& element, bool unit,
                               const std::string& rootType) {
    bool resolved = true;
    const std::string templateName = expand(element.attribute("template").value(), &resolved);
    std::string type = element.attribute("type").value();
    if (type.empty()) type = rootType;
    std::set<std::string> links;
    // A template that is missing or unresolved contributes neither a type nor links, and the node
    // is judged by what it says itself.
    if (!templateName.empty() && resolved && index_.exists(templateName)) {
        const TemplateInfo& info = templateInfo(templateName);
        if (type.empty()) type = info.type;
        links = info.links;
    }
    // A property link turns its name into an attribute the node may set. If the template declares
    // a link named "title", a node using that template may write title="..." without a warning.
    for (auto link : element.child("propertylinks").children()) links.insert(link.attribute("name").value());

    // The empty path is the root rule of the unit vocabulary. It widens the accepted attributes
    // for the unit's own element and not for the nodes nested in it, which are checked with unit
    // set to false.
    const Vocabulary::Rule* unitRoot = unit ? lintVocabulary::units().find({}) : nullptr;
    for (auto attribute : element.attributes()) {
        const std::string name = attribute.name();
        std::string kind;
        bool known = isNodeAttribute(name, type, &kind);
        if (!known && unitRoot) known = Vocabulary::knows(*unitRoot, name, &kind);
        if (!known) known = links.count(name) != 0;
        if (!known) {
            warning(src, src.lineOf(element, attribute.name()), "attribute [" + name + "] is not read by any class");
            continue;
        }
        if (!kind.empty()) checkReference(src, element, attribute.name(), kind, attribute.value());
    }

    for (auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        const int line = src.lineOf(child);
        if (name == "children" || name == "children_nonscissor") {
            checkNodeChildren(src, child, type);
        } else if (name == "items") {
            // Unlike "children", the elements here may have any name; each is checked as a full
            // node.
            for (auto item : child.children()) {
                if (item.type() == pugi::node_element) checkNode(src, item, false);
            }
        } else if (name == "actions") {
            for (auto action : child.children()) {
                if (action.type() != pugi::node_element) continue;
                for (auto attribute : action.attributes()) {
                    const std::string a = attribute.name();
                    if (a != "name" && a != "value")
                        warning(src, src.lineOf(action, attribute.name()), "attribute [" + a + "] of a named action is not read");
                }
                // A missing "value" arrives as an empty string, which checkReference lets pass.
                checkReference(src, action, "value", "action", action.attribute("value").value());
            }
        } else if (name == "events") {
            checkEvents(src, child);
        } else if (name == "paramcollection") {
            // Free keys: the element names are the parameter names.
        } else if (name == "propertylinks") {
            // The link's target is not followed, so the type of the node it points to is unknown.
            // The property is therefore looked up with an empty type, and one that just a single
            // type's rule knows draws the warning.
            for (auto link : child.children()) {
                if (link.type() != pugi::node_element) continue;
                for (auto attribute : link.attributes()) {
                    const std::string a = attribute.name();
                    if (a != "name" && a != "target" && a != "property")
                        warning(src, src.lineOf(link, attribute.name()), "attribute [" + a + "] of a property link is not read");
                }
                if (!isNodeAttribute(link.attribute("property").value(), "", nullptr))
                    warning(src, src.lineOf(link, "property"),
                            "property [" + std::string(link.attribute("property").value()) + "] is not in the property table");
            }
        } else if (const Vocabulary::Rule* own = lintVocabulary::layoutNodes().find({type, name});
                   !type.empty() && own && own->path == std::vector<std::string>{type, name}) {
            // An element a class reads itself ("boxitems" of the skill box).
            checkSchema(src, child, {type, name}, lintVocabulary::layoutNodes());
        } else if (unit && lintVocabulary::units().find({name})) {
            checkSchema(src, child, {name}, lintVocabulary::units());
        } else if (isNodeElement(name, type)) {
            // The exact "type/element" rule was taken further up, so what arrives here is a rule
            // whose path continues below this element.
            checkSchema(src, child, {type, name}, lintVocabulary::layoutNodes());
        } else {
            warning(src, line, "element [" + name + "] is not read by any class");
        }
    }
}

// "children": "node" elements (any element of a parallax node).
void ContentChecker::checkNodeChildren(const LintSource& src, const pugi::xml_node& list, const std::string& type) {
    for (auto child : list.children()) {
        if (child.type() != pugi::node_element) continue;
        // Here type is that of the owning node. A child <cloud> is checked as a node under
        // "paralax"; under another type it gets one warning and its subtree is skipped.
        if (type != "paralax" && std::string(child.name()) != "node") {
            warning(src, src.lineOf(child),
                    "element [" + std::string(child.name()) + "] in [" + list.name() + "] is not read (only \"node\")");
            continue;
        }
        // The child inherits nothing from its parent: its type comes from its own attribute or its
        // template.
        checkNode(src, child, false);
    }
}

// "events": named lists, each child of a list an event of that type.
void ContentChecker::checkEvents(const LintSource& src, const pugi::xml_node& events) {
    for (auto list : events.children()) {
        if (list.type() != pugi::node_element) continue;
        for (auto attribute : list.attributes()) {
            if (std::string(attribute.name()) != "name")
                warning(src, src.lineOf(list, attribute.name()),
                        "attribute [" + std::string(attribute.name()) + "] of an event list is not read");
        }
        for (auto event : list.children()) {
            if (event.type() == pugi::node_element) checkEvent(src, event);
        }
    }
}

// The element name is the event type. An unbooked type ends with a single error, so its attributes
// and children add no further messages.
void ContentChecker::checkEvent(const LintSource& src, const pugi::xml_node& event) {
    const std::string type = event.name();
    if (!booked_(type)) {
        error(src, src.lineOf(event), "event type [" + type + "] is not booked in the factory");
        return;
    }
    const Vocabulary& vocabulary = lintVocabulary::events();
    const Vocabulary::Rule* common = vocabulary.find({"*"});
    const Vocabulary::Rule* own = vocabulary.find({type});
    // A rule found for some other path counts as no description, which leaves the event unchecked
    // instead of judging it by foreign attributes.
    if (own && own->path != std::vector<std::string>{type}) own = nullptr;
    // An event class the vocabulary does not describe may read anything.
    if (!own) return;
    for (auto attribute : event.attributes()) {
        std::string kind;
        // The event's own rule is asked before the shared one, so its reference kind wins when
        // both know the attribute.
        if (Vocabulary::knows(*own, attribute.name(), &kind) || (common && Vocabulary::knows(*common, attribute.name(), &kind))) {
            if (!kind.empty()) checkReference(src, event, attribute.name(), kind, attribute.value());
        } else {
            warning(src, src.lineOf(event, attribute.name()),
                    "attribute [" + std::string(attribute.name()) + "] is not read by the event [" + type + "]");
        }
    }
    for (auto child : event.children()) {
        // Paths in the event vocabulary start at the event type, so the rule for a child is looked
        // up as "type/child".
        if (child.type() == pugi::node_element) checkSchema(src, child, {type, child.name()}, vocabulary);
    }
}

// An element of a file described by a path vocabulary.
void ContentChecker::checkSchema(const LintSource& src, const pugi::xml_node& element, std::vector<std::string> path,
                                 const Vocabulary& vocabulary) {
    const int line = src.lineOf(element);
    const Vocabulary::Rule* rule = vocabulary.find(path);
    // An unread element gives one warning and its subtree is left alone, otherwise everything
    // below it would be reported as well.
    if (!rule) {
        warning(src, line, "element [" + (path.empty() ? std::string(element.name()) : joined(path)) + "] is not read by any class");
        return;
    }
    // For example, a path of three parts answered by a rule of two means the rule describes an
    // ancestor, and neither attributes nor children are checked from here down.
    if (rule->path.size() < path.size()) return;  // inside a free subtree
    // From here on the element follows the layout format, so checkNode takes over its attributes
    // and children too.
    if (rule->node) {
        checkNode(src, element, false);
        return;
    }
    // Here the element's name is itself the reference. The null attribute makes checkReference
    // report the line of the element.
    if (!rule->elementKind.empty()) checkReference(src, element, nullptr, rule->elementKind, element.name());
    // An element marked as a unit also accepts the attributes of a unit's root and those of an
    // untyped layout node.
    const Vocabulary::Rule* unitRoot = rule->unit ? lintVocabulary::units().find({}) : nullptr;
    for (auto attribute : element.attributes()) {
        std::string kind;
        bool known = Vocabulary::knows(*rule, attribute.name(), &kind);
        if (!known && unitRoot)
            known = Vocabulary::knows(*unitRoot, attribute.name(), &kind) || isNodeAttribute(attribute.name(), "", &kind);
        if (!known) {
            warning(src, src.lineOf(element, attribute.name()),
                    "attribute [" + std::string(attribute.name()) + "] is not read by any class");
            continue;
        }
        if (!kind.empty()) checkReference(src, element, attribute.name(), kind, attribute.value());
    }
    for (auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (rule->nodes) checkNode(src, child, false);
        else if (rule->events) checkEvent(src, child);
        else {
            // The path is copied for each child, so that one sibling's name does not end up in the
            // path of the next.
            std::vector<std::string> inner = path;
            inner.push_back(child.name());
            checkSchema(src, child, inner, vocabulary);
        }
    }
}
