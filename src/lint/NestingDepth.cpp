#include "lint/NestingDepth.h"

pugi::xml_node firstTooDeep(const pugi::xml_node& root, int limit) {
    if (!root || root.type() != pugi::node_element) return {};
    if (limit < 1) return root;
    // A walk in document order: down to the first element child while the
    // level allows, else on to the next element sibling, climbing as needed.
    pugi::xml_node node = root;
    int level = 1;
    while (true) {
        pugi::xml_node child = node.first_child();
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        if (child) {
            if (level == limit) return child;
            node = child;
            ++level;
            continue;
        }
        while (true) {
            if (node == root) return {};
            pugi::xml_node next = node.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
            if (next) {
                node = next;
                break;
            }
            node = node.parent();
            --level;
        }
    }
}
