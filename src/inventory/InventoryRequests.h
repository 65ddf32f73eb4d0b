#pragma once
// InventoryRequests: what the models ask of the inventory screen. A quest's
// gear award that finds no room asks for more cells; the game's start-up
// (registerGameTypes) installs the inventory screen's answer, the question
// that offers to buy them. Without an answer a request goes nowhere.
#include <functional>

struct InventoryRequests {
    static inline std::function<void()> moreRoom;

    static void askForMoreRoom() {
        if (moreRoom) moreRoom();
    }
};
