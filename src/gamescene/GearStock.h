#pragma once
// GearStock: the player's gear inventory as a tutorial's "addgears" gift
// sees it. The inventory answers these four; the tutorial manager is given
// one at start-up (TutorialManager::setGearStock), and without one a gift
// gives nothing.
#include <string>

class ParamCollection;

class GearStock {
public:
    virtual ~GearStock() = default;
    virtual bool isFreeSpace() const = 0;
    // Whether an idle item of that name and level is there whose cell takes
    // a new one.
    virtual bool isExistEqual(const std::string& name, int level) const = 0;
    virtual void capacityAdd(int cells) = 0;
    virtual void add(const std::string& name, int level) = 0;
};

// Gives the gear of a parameter list "name:count,...", in key order, each
// item at level 1. Whenever the inventory is full and has no cell the next
// item could join, it first grows by the items still to come, so the whole
// gift fits. Counts
// below 1 give nothing; a count is at most kMaxGearGift.
constexpr int kMaxGearGift = 1000;
void addGears(const ParamCollection& gears, GearStock& stock);
