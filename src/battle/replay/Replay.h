#pragma once
// Replay: one battle as the player played it, kept as a small text file so
// that the same level, mode and seed with the same operations on the same
// battle frames play the same battle again, in a window, headless or in the
// simulator. The file is lines of words; '#' starts a comment line:
//
//   palisade-replay 1
//   game 0.1.0
//   content 5d1f0c2a9b3e4477
//   level 3
//   mode normal
//   seed 1234567
//   challenge none
//   difficulty 0.949999988
//   towers arrow 1 ice 2 mortar 1
//   gear arrow gear_bow 2
//   op 0 speed 2
//   op 120 build p3 arrow
//   op 300 upgrade p3
//   op 410 dig p5
//   op 480 sell p3
//   op 500 bonus bonusitem_bomb 900.5 620
//   op 600 wave 12
//   op 700 target p3 strongest
//   wave 1 lives 20 money 310 kills 12 leaked 0
//   end won stars 3 lives 20 frames 9120
//
// "op FRAME NAME ARGS" is a board operation made right before battle step
// FRAME (from 0; the battle advances one fixed step a frame): build PLACE
// TOWER, upgrade PLACE, sell PLACE, dig PLACE, bonus ITEM X Y (the drop
// point on the map), wave BONUS (an early call and the gold it paid),
// speed RATE (the battle's speed buttons) and target PLACE MODE (a tower's
// targeting). "difficulty" is the dynamic difficulty the level was played
// at (from the player's record then), which the replay plays at. A name the reader does not know is kept and reported by the
// player, so newer files still read. "towers" are the towers' upgrade
// levels and "gear" the gear on them as the battle began; "wave" lines are
// the run's per-wave lines and "end" its result, which a replayed run must
// give again.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GameMode.h"

struct ReplayOperation {
    long frame = 0;
    std::string name;
    std::vector<std::string> args;
};

// What one wave's period left behind (as the simulator prints it).
struct ReplayWaveLine {
    int wave = 0;
    int lives = 0;
    int money = 0;
    int kills = 0;
    int leaked = 0;
};

struct Replay {
    std::string game;     // the game's version
    std::string content;  // contentHash() of the level's data
    int level = 0;
    GameMode mode = kGameModeNormal;
    uint32_t seed = 1;
    std::string challenge = "none";
    float difficulty = 1;
    std::string towers;              // "arrow 1 ice 2"
    std::vector<std::string> gear;   // "tower kind level"
    std::vector<ReplayOperation> operations;
    std::vector<ReplayWaveLine> waves;
    bool finished = false;  // an "end" line was written
    bool won = false;
    int stars = 0;
    int lives = 0;
    long frames = 0;
    int wavesSurvived = -1;  // the endless level's result

    std::string toText() const;
    // The per-wave lines and result as `palisade-tool sim` prints them.
    std::string linesText() const;
};

// Reads a replay file's text; false, with the reason (and its line), for a
// file that is not a replay or is damaged or cut short.
bool parseReplay(const std::string& text, Replay& out, std::string& error);
bool loadReplay(const std::string& path, Replay& out, std::string& error);

// A hash of what decides how a level plays: the level list, the level's
// map and every unit definition of the data tree (as the game finds them),
// as 16 hex digits.
std::string contentHash(int level);

// The per-wave line as `palisade-tool sim` prints it.
std::string waveLineText(const ReplayWaveLine& line);

// Where two runs' lines part: empty when they are the same, else the first
// line that differs ("wave 4: recorded ..., played ...").
std::string compareLines(const std::string& recorded, const std::string& played);
