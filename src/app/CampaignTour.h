#pragma once
// CampaignTour: goes round the campaign with nobody at the controls, for
// long soak runs in which the screen bot plays the battles. When a battle
// has ended and its victory or defeat window is up, it leaves the window as
// the window's close button does (answering "no" when the window asks to
// expand a full inventory); on the map it starts the loading scene of the
// level after the last one played, as the launch window's play button
// does. After the campaign's last level it goes on with the first, and each
// time round is a tour.
//
//   CampaignTour tour;
//   tour.onTourDone = [](int tours) { ... };
//   every frame:  tour.tick();
#include <cstdint>
#include <functional>
#include <vector>

class VictoryMenu;

class CampaignTour {
public:
    // Frames a victory window or the map is left to itself before the tour
    // moves on: long enough for their opening animations and counters.
    static constexpr int kPatienceFrames = 120;

    CampaignTour();
    void tick();

    int tours() const { return tours_; }
    int battles() const { return battles_; }
    // Called on the map after each battle, with the level just played,
    // and after the campaign's last level each time round.
    std::function<void(int level)> onBattleDone;
    std::function<void(int tours)> onTourDone;

private:
    static VictoryMenu* findVictoryMenu();
    void leaveWindow(VictoryMenu& window);
    void startNextLevel();

    std::vector<uint64_t> levels_;
    int lastLevel_ = -1;
    uint64_t battleId_ = 0;
    int waited_ = 0;
    int tours_ = 0;
    int battles_ = 0;
};
