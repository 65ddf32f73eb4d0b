/*
 * Turns the director's state into text with one walk down the node tree. dumpScene writes the
 * header lines, then hands the running scene and after it each overlay child to dumpNode, which
 * appends one line for its node and calls itself for the children. All of them write to the same
 * string stream, so the order of calls is the order of the lines.
 */
#include "app/SceneDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "framework/SmartScene.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// Deep trees are cut off rather than printed without end.
constexpr int kMaxDepth = 100;

// lround has no defined result for NaN or infinity, so those print as 0. Halves round away from
// zero: 2.5 gives 3, -2.5 gives -3.
std::string number(float value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(long(std::lround(value)));
}

// Texts of several lines stay on their node's line.
std::string oneLine(std::string text) {
    // The newline becomes two characters, a backslash and an n, so the search resumes two places
    // on: in "a", newline, "b" the break at 1 is replaced and the search goes on at 3.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.replace(at, 1, "\\n");
    return text;
}

void dumpNode(const eng::Node& node, int depth, std::ostringstream& out) {
    const std::string indent(size_t(depth) * 2, ' ');
    // The root has depth 0, so nodes at depth 100 are still printed; one at 101 leaves only "..."
    // and its children are not visited.
    if (depth > kMaxDepth) {
        out << indent << "...\n";
        return;
    }
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // is taken as it stands.
    const eng::Vec2 world =
        node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
    // The content's box as drawn: scaled and rotated with every parent.
    const eng::Size content = node.getContentSize();
    const eng::Rect box = node.getNodeToWorldTransform().applyToRect(eng::Rect(0, 0, content.width, content.height));
    out << indent << (node.getName().empty() ? "-" : node.getName()) << " " << nodeClassName(node) << " at "
        << number(world.x) << "," << number(world.y) << " size " << number(box.size.width) << "x"
        << number(box.size.height) << " " << (node.isVisible() ? "visible" : "hidden");
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) out << " text=\"" << oneLine(label->getString()) << "\"";
    else if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node))
        if (!sprite->getResourceName().empty()) out << " image=" << sprite->getResourceName();
    out << "\n";
    for (const auto& child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string nodeQualifiedClassName(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller owns, hence std::free as the
    // deleter. If demangling fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string nodeClassName(const eng::Node& node) {
    const std::string name = nodeQualifiedClassName(node);
    // Cuts after the last "::": in "eng::Sprite" it is at 3, so the name starts at 5.
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string dumpScene(const eng::Director& director) {
    std::ostringstream out;
    const eng::Size design = director.getDesignResolutionSize();
    out << "design: " << number(design.width) << "x" << number(design.height) << "\n";
    out << "scenes:";
    bool first = true;
    for (const auto& scene : director.getSceneStack()) {
        out << (first ? " " : " > ") << nodeClassName(*scene);
        first = false;
    }
    out << "\n";
    const eng::Scene* running = director.getRunningScene();
    if (const auto* smart = dynamic_cast<const SmartScene*>(running)) out << "groups: " << smart->getGroupCount() << "\n";
    if (running) dumpNode(*running, 0, out);
    // Notes and the node viewer, drawn above the scene.
    if (const eng::Node* overlay = director.findOverlay(); overlay && overlay->getChildrenCount() > 0) {
        out << "overlay:\n";
        for (const auto& child : overlay->getChildren()) dumpNode(*child, 0, out);
    }
    return out.str();
}
