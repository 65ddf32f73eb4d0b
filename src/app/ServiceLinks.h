#pragma once
// connectServices: joins the game to its outside services once at start-up.
// Layout statistic events and the inventory's reports reach the statistics
// collector; reached achievements reach the game service and pay their
// gold with a note on the screen; the inventory's
// changes of equipment rebuild the quests.
void connectServices();
