#pragma once
// Layer: a full-screen container node for one screen or dialog.
#include "engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static IntrusivePtr<Layer> create();
    bool init() override;
};

}  // namespace eng
