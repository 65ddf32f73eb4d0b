#pragma once
// LaunchGameLayer: the window between a map flag and the battle. It shows
// the level's best stars and the gold of a three-star win in the chosen
// mode, and lets the player switch to hard mode once the level has three
// stars in normal mode; tapped before, the switch says so in a dialog. The
// switch wears "images::launch/mode_normal.png", "mode_hard.png" or
// "mode_locked.png". "game" replaces the map by the level's loading scene.
//
// Its layout "ini/layers/gamemode.xml" must hold "stars/1" to "stars/3",
// the label "award", and the menu item "menu/mode" with the label
// "menu/mode/normal/text"; the macros "level_index" (1-based) and
// "map_index" are set while it loads. A bonus level shows its name on the
// ribbon and, in place of the name line, what is special about it: the
// endless rule with the best so far, or what its challenge forbids.
#include <string>

#include "battle/GameMode.h"
#include "framework/LayerExt.h"

class LaunchGameLayer : public LayerExt {
public:
    static eng::IntrusivePtr<LaunchGameLayer> create(int levelIndex) { return eng::make<LaunchGameLayer>(levelIndex); }
    using LayerExt::init;
    bool init(int levelIndex);

    void fetch();
    MenuCallback get_callback_by_description(const std::string& name) override;

    // Stars in normal mode that open a level's hard mode.
    static constexpr int kStarsForHardMode = 3;
    bool isHardModeLocked() const;

    int getLevelIndex() const { return level_; }
    // The line that tells a bonus level's rule; empty for other levels.
    static std::string bonusRule(int levelIndex);
    GameMode getMode() const { return mode_; }

private:
    void startGame();
    void showBonusRule();

    int level_ = 0;
    GameMode mode_ = kGameModeNormal;
};
