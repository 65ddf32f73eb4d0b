#pragma once
// Collection: the dynamic difficulty. It keeps the best star count reached
// on each level and scales the creeps of a normal game by how well the
// player has done so far.
//
// Stored in the user data as a parameter list "level:stars,...":
//   <Collection_levelsresults value="0:3,1:3,2:2,3:2"/>
// With those four levels passed complexityLevel(2) == 1.0 (10 / (4 * 2.5));
// on the newest level 4 after 15 smart replays it is 1.0 * 10 / 20 = 0.5,
// raised to the floor of 0.7.
#include <cstdint>
#include <map>

#include "framework/Singlton.h"

class Collection : public Singlton<Collection> {
    friend class Singlton<Collection>;

public:
    // Keeps the better of the stored and the new result, then stores the map.
    void levelResult(int32_t level, int32_t stars);
    float complexityLevel(int32_t level);
    // The stored result of a level; 0 when there is none.
    int32_t result(int32_t level) const;

protected:
    void onCreate() override;

private:
    Collection() = default;
    void flush();

    std::map<int32_t, int32_t> results_;
};
