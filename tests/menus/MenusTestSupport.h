#pragma once
// Shared set-up of the start-up and meta-screen tests: the small data tree
// of tests/fixtures/menus as data root, with the singletons of the start-up
// and meta screens dropped around each test.
#include <gtest/gtest.h>

#include "support/ScreenTestBase.h"
#include "app/GameSingletons.h"
#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "gamescene/TutorialManager.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "quests/QuestManager.h"

class MenusTest : public ScreenTestBase {
protected:
    MenusTest() : ScreenTestBase(std::string(PALISADE_FIXTURES) + "/menus") {}
    void dropSingletons() override { dropGameSingletons(); }
};
