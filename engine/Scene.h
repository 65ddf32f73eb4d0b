#pragma once
// Scene: the root of a node tree that the director shows; it fills the
// visible area and ignores its anchor point.
#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    static IntrusivePtr<Scene> create();
    bool init() override;
};

}  // namespace eng
