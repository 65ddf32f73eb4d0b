#pragma once
// The battle screen's type names in the factory ("decoration").
void bookBattleScreenTypes();
