#pragma once
// InventoryRequests: what the models ask of the inventory screen. A quest's
// gear award that finds no room asks for more cells; the inventory screen
// installs its answer (the question that offers to buy them) when its types
// are booked at start-up. Without an answer a request goes nowhere.
#include <functional>

struct InventoryRequests {
    static inline std::function<void()> moreRoom;

    static void askForMoreRoom() {
        if (moreRoom) moreRoom();
    }
};
