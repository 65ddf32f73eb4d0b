#pragma once
// Scene: the root of a node tree that the director shows; it fills the
// visible area and ignores its anchor point.
#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    static IntrusivePtr<Scene> create();
    bool init() override;
    // A scene that filled the old design area fills the new one.
    void onScreenSizeChanged(const Size& from, const Size& to) override;
};

}  // namespace eng
