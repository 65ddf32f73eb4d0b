#pragma once
// The moments the screens report to the tutorial manager. Names built from
// numbers are made where they happen:
//   "level_start_" + level, "level" + level + "_enter", "level_waveicon" + wave,
//   "level" + level + "_startwave", "level_startwave" + wave,
//   "level_selectplace_" + place name, "level_finished_" + level.
// The box moments are "boxmenu_did_open", "boxmenu_did_close",
// "boxmenu_item_did_selected" and "boxmenu_item_did_created"; the battle
// screen's "level_selecttower", "level_buildtower", "level_upgradetower" and
// "level_haventgear_build" / "_dig" / "_upgrade".

inline const char* const EventMapEnter = "map_enter";
// The player has dragged (or pinched) the battle map and let it go.
inline const char* const EventMapDragged = "level_mapdragged";
inline const char* const EventLevelStart = "level_start";
inline const char* const EventLevelFinished = "level_finished";
inline const char* const EventHystoryEnd1 = "theend1";
inline const char* const EventHystoryEnd2 = "theend2";
inline const char* const EventLevelStatisticDidShow = "level_stat_didshow";
inline const char* const EventDecorationActivated = "decaration_activated";
inline const char* const EventInventoryDidOpened = "inventory_didopened";
inline const char* const EventInventoryUnitSelected = "inventory_unitselected";
inline const char* const EventInventoryGearSelected = "inventory_gearselected";
inline const char* const EventInventoryGearAttached = "inventory_gearattached";
inline const char* const EventInventoryGearUpgraded = "inventory_gearupgraded";
inline const char* const EventQuestOpenDescription = "quest_opendesc";
