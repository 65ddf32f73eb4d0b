#pragma once
// Node paths: "a/b" is child "b" of child "a", ".." the parent, "." the node
// itself; a leading "/" starts at the node's scene (the running scene when
// the node is in none). The walk gives null as soon as a step fails.
//   getNodeByPath(button, "../../title")   the sibling "title" of the parent
#include <string>
#include <vector>

namespace eng {
class Node;
}

eng::Node* getNodeByPath(eng::Node* from, const std::string& path);
// Follows child tags in order from `from`.
eng::Node* getNodeByTags(eng::Node* from, const std::vector<int>& tags);
