#pragma once
// Layer: a full-screen container node for one screen or dialog.
#include "engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static IntrusivePtr<Layer> create();
    bool init() override;
    // A layer that filled the old design area fills the new one.
    void onScreenSizeChanged(const Size& from, const Size& to) override;
};

}  // namespace eng
