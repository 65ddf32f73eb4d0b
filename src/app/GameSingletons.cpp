/*
 * Destroys the game-wide singletons in one fixed sequence, with the tutorial and quest managers
 * ahead of the data tables and the user data store near the end.
 */
#include "app/GameSingletons.h"

#include "battle/Collection.h"
#include "data/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "gamescene/TutorialManager.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "quests/QuestManager.h"

void dropGameSingletons() {
    // The order matters: a singleton added here belongs before those it may still use while it is
    // being destroyed.
    TutorialManager::destroy();
    WaveGenerator::destroy();
    Collection::destroy();
    QuestManager::destroy();
    Achievements::destroy();
    TowerEquipment::destroy();
    InventoryGear::destroy();
    GearsBase::destroy();
    ScoreCounter::destroy();
    LevelParams::destroy();
    kxTowersInfo::destroy();
    kxUnitInfo::destroy();
    DataBase::destroy();
    Language::destroy();
    // The save goes after the score counter and the managers, so it is still there while they are
    // taken down.
    UserData::destroy();
    ImageManager::destroy();
}
