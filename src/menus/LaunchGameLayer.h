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
//
// A campaign level's challenges (ChallengeRules.h) sit in the row
// "menu/challenge1" and "menu/challenge2", each with the label
// "normal/text" (the challenge's name) and the sprite "normal/badge" (shown
// once its badge is won),
// wearing "images::launch/challenge_open.png", "challenge_chosen.png" or,
// until the level is won in normal mode, "challenge_locked.png"; the label
// "challenge_rule" below them names the chosen one's rule. A tap chooses a
// challenge (normal mode) or, on the chosen one, goes back to no challenge;
// "game" then starts the battle with it. A level without challenges hides
// the row.
#include <string>
#include <vector>

#include "battle/ChallengeRules.h"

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

    // The challenges the level offers (the row shows the first two).
    static constexpr size_t kShownChallenges = 2;
    const std::vector<ChallengeRules>& getChallenges() const { return challenges_; }
    // Open once the level is won in normal mode.
    bool areChallengesLocked() const;
    // The chosen challenge's id; empty without one.
    const std::string& getChosenChallenge() const { return chosen_; }
    // Chooses the n-th challenge (from 0), or drops it when it is the
    // chosen one; refused (false) while they are locked.
    bool chooseChallenge(size_t n);
    // "No selling: towers built stay where they stand."; a towers rule
    // names the families allowed.
    static std::string challengeRule(const ChallengeRules& rules);

private:
    void startGame();
    void showBonusRule();
    void showChallenges();

    int level_ = 0;
    GameMode mode_ = kGameModeNormal;
    std::vector<ChallengeRules> challenges_;
    std::string chosen_;
};
