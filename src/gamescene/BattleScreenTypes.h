#pragma once
// The battle screen's type names in the factory ("decoration"); it also
// installs the drawing of the board's fire (FireDrawing).
void bookBattleScreenTypes();
