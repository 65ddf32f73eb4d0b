#pragma once
// TourRun: the --bot tour run. It lets the campaign tour (CampaignTour)
// go round the levels every frame and prints the memory the process holds
// after each battle and each time round, for the soak
// (tests/desktop/soak.sh):
//
//   battle 16: level 1, rss 164240 kB, heap 98051 kB
//   tour 2: 30 battles, 370419 frames, rss 164556 kB, heap 98119 kB
#include <optional>

#include "app/CampaignTour.h"

namespace eng {
class Director;
}

class TourRun {
public:
    ~TourRun();
    // Starts going round, in the frame's updates beside the screen bot;
    // after the game's launch, which sets up the campaign table it reads.
    void start(eng::Director& director);

private:
    std::optional<CampaignTour> tour_;
    bool started_ = false;
};
