#pragma once
// Books the quest task and award classes in the factory: "equipment",
// "towerupgrade", "lumberjack", "gear", "complitelevels", "award", "awardgear".
void bookQuestTypes();
