#pragma once
// SimObserver: what a simulated battle tells a watcher as it plays: each
// creep as it enters (with the health the wave gave it), dies or gets
// through, each tower built or upgraded, and each wave's start. Tools that
// survey a level (heat maps, wave charts) count from these; every call has
// an empty default, so a watcher takes only what it needs.
#include <string>

class Unit;

class SimObserver {
public:
    virtual ~SimObserver() = default;
    // `wave` is the wave running when it happens (from 1; 0 before the first).
    virtual void creepEntered(const Unit& creep, int wave) {}
    virtual void creepDied(const Unit& creep, int wave) {}
    // A creep that reached the end of its route, where it left.
    virtual void creepLeaked(const Unit& creep, int wave) {}
    // A tower that now stands on the place (a new one or an upgrade).
    virtual void towerBuilt(const Unit& tower, int wave) {}
    virtual void waveStarted(int wave) {}
};
