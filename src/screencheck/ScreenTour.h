#pragma once
// ScreenTour: builds every screen and dialog of the game headless, in one
// language at one window size, and hands each to a visitor as a stop. It
// starts the game as GameApp does (macros, types, singletons, the language
// chosen through the Language API, the design size of the window), walks
// from the title to the map and on, and opens each dialog through the
// callback its button calls:
//
//   title, map, the map's dialogs (gear shop, both item shops, records,
//   settings, credits, exit question, launch window, a locked level's
//   question, daily award), the
//   inventory; the loading screen, the battle (its tutorial bubbles), the
//   build menu on the lowest and the highest place and with a tower picked,
//   a tower's menu, the skill box, pause, victory (the level won with every
//   life), defeat (a second battle lost); then the map of a player who won
//   that level and played part way (its quest plates, a quest window done,
//   records with progress, the launch window in both modes) and the map
//   with every level open.
//
// The save lives in the file utilities' writable folder: give the tour an
// empty scratch folder, since the tour plays on it (it opens every level,
// builds towers, takes the daily award).
//
//   ScreenTour tour("ru", {2560, 1080});
//   tour.run([](const ScreenStop& stop) { for (auto& f : checkScreen(stop)) ...; });
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "screencheck/ScreenStop.h"

namespace eng {
class Layer;
class Node;
class Scene;
}

class ScreenTour {
public:
    using Visit = std::function<void(const ScreenStop&)>;

    ScreenTour(std::string language, eng::Size window);
    void run(const Visit& visit);

    // Screens the tour could not reach ("battle: level 0 did not start").
    const std::vector<std::string>& problems() const { return problems_; }
    // The design size the window gives.
    eng::Size design() const { return design_; }

private:
    void stop(const std::string& screen, const std::string& file, const eng::Node* root);
    // Calls a callback of the map's layer and visits the dialog it opens.
    void mapDialog(const std::string& callback, const std::string& screen, const std::string& file);
    // Visits the layers pushed on the running scene since `before`, then
    // closes them.
    void visitPushed(const std::vector<const eng::Node*>& before, const std::string& screen, const std::string& file,
                     bool close);
    void title();
    void map();
    void inventory();
    void quests();
    // Starts a level (0 unless told, with one of its challenges when told)
    // through its loading screen; the first time the loading screen and the
    // battle are visited.
    bool battle(bool first, int level = 0, const std::string& challenge = std::string());
    void battleMenus();
    void battleWindows();
    // Loses the running battle and visits the window it ends in.
    void lostBattle(const std::string& screen = "defeat", const std::string& file = "ini/gamescene/defeat.xml");
    // Wins the running battle, a challenge, and visits its end window.
    void wonChallenge();
    // The endless level, whose end window is its own.
    static constexpr int kEndlessLevel = 100;
    // The map of a player who won the first level, part way in the game.
    void wonMap();
    bool framesUntil(int most, const std::function<bool()>& reached);

    std::string language_;
    eng::Size window_;
    eng::Size design_;
    Visit visit_;
    std::vector<std::string> pictures_;  // missing pictures logged since the last stop
    std::vector<std::string> problems_;
};
