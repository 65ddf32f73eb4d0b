/*
 * Finds nodes by walking one step at a time from a start node, by names and dots in a path or by a
 * list of child tags.
 */
#include "framework/NodePath.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

eng::Node* sceneOf(eng::Node* node) {
    eng::Node* top = node;
    while (top->getParent()) top = top->getParent();
    // A node outside any scene uses the running one, which can be null; the walk then returns
    // null.
    if (dynamic_cast<eng::Scene*>(top)) return top;
    return eng::Director::getInstance().getRunningScene();
}

}  // namespace

eng::Node* getNodeByPath(eng::Node* from, const std::string& path) {
    if (!from) return nullptr;
    eng::Node* node = from;
    size_t begin = 0;
    if (!path.empty() && path[0] == '/') {
        node = sceneOf(from);
        begin = 1;
    }
    // For "a/b", begin goes 0, 2, 4 and the loop ends past size 3.
    while (node && begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(begin, end - begin);
        if (step == "..") {
            node = node->getParent();
        } else if (step != "." && !(step.empty() && end == path.size())) {
            // An empty last step is skipped, so "a/" means "a" and "/" means the scene.
            node = node->getChildByName(step);
        }
        begin = end + 1;
    }
    return node;
}

eng::Node* getNodeByTags(eng::Node* from, const std::vector<int>& tags) {
    eng::Node* node = from;
    for (int tag : tags) {
        // Tested before each step, so a null start or a missing child ends the walk; an empty list
        // returns the start node.
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}
