/*
 * Drives a campaign tour from the scheduler's frame updates and prints the memory figures from the
 * tour's callbacks. The update and both callbacks hold this object's address, so it has to stay
 * where it is once started.
 */
#include "desktop/TourRun.h"

#include <cstdio>

#include "desktop/ResidentMemory.h"
#include "engine/Director.h"

TourRun::~TourRun() {
    // Without this the scheduler would go on calling tick() on a destroyed tour_.
    if (started_) eng::Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void TourRun::start(eng::Director& director) {
    tour_.emplace();
    tour_->onBattleDone = [this](int level) {
        std::printf("battle %d: level %d, rss %llu kB, heap %llu kB\n", tour_->battles(), level + 1,
                    static_cast<unsigned long long>(residentKilobytes()),
                    static_cast<unsigned long long>(heapInUseKilobytes()));
    };
    tour_->onTourDone = [this, &director](int tours) {
        std::printf("tour %d: %d battles, %llu frames, rss %llu kB, heap %llu kB\n", tours, tour_->battles(),
                    static_cast<unsigned long long>(director.getTotalFrames()),
                    static_cast<unsigned long long>(residentKilobytes()),
                    static_cast<unsigned long long>(heapInUseKilobytes()));
        // Pushes the lines out once a round, even when stdout is a buffered pipe or file.
        std::fflush(stdout);
    };
    director.getScheduler().scheduleUpdate(this, -1, [this](float) { tour_->tick(); });
    started_ = true;
}
