#pragma once
// FireDrawing: how the fire of the board's fire event (EventWildFire) is
// drawn. The event says where fire burns; the battle screen draws it and
// installs both functions when its types are booked at start-up. Without
// them, as in the simulator, the fire is not drawn.
#include <functional>

namespace eng {
class Node;
}

struct FireDrawing {
    // Burning ground leading from `source` in a diagonal direction (45, 135,
    // 225 or 315), drawn in `layer`.
    static inline std::function<void(eng::Node* source, eng::Node* layer, int direction)> burningGround;
    // A fire burning on `node` itself.
    static inline std::function<void(eng::Node* node)> fireOn;
};
