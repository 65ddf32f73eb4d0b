#pragma once
// createBattleScene: the battle scene of a level in a mode, told how many
// units its waves send; empty when the battle cannot be built. `challenge`
// names one of the level's challenges to play (empty: none).
#include <cstdint>
#include <string>

#include "battle/GameMode.h"
#include "battle/replay/Replay.h"
#include "engine/Scene.h"

eng::IntrusivePtr<eng::Scene> createBattleScene(int levelIndex, GameMode mode, uint64_t unitCount,
                                                const std::string& challenge = std::string());
// The battle of a replay, played by its recorded operations.
eng::IntrusivePtr<eng::Scene> createReplayScene(const Replay& replay, uint64_t unitCount);
