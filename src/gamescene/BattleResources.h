#pragma once
// loadBattleResources: makes sure what the battle screen draws and plays is
// registered: the atlases "images", "units", "splash", "tesla_lighting" and
// "effects", and the sound names of "ini/sounds.xml". Start-up normally
// does this already; what is registered is not read again.
void loadBattleResources();
