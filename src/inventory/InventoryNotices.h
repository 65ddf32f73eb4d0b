#pragma once
// InventoryNotices: what the inventory screens tell the rest of the game
// about the player's gear: the tutorial's named moments
// ("inventory_gearattached" ...) and the quests, which look at the
// equipment again after gear was attached. The tutorial and the quests
// install their handlers; without one a notice goes nowhere.
#include <functional>
#include <string>

struct InventoryNotices {
    static inline std::function<void(const std::string& event)> tutorial;
    static inline std::function<void()> rebuildQuests;

    static void dispatch(const std::string& event) {
        if (tutorial) tutorial(event);
    }
    static void questsChanged() {
        if (rebuildQuests) rebuildQuests();
    }
};
