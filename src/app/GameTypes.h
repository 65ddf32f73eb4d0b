#pragma once
// The game's own type names in the factory, booked in one call at start-up.
// Each subsystem books its names in one function of its own; this calls them
// in a fixed order, so the game, the tool's lint and the tests see the same
// vocabulary. A later booking of a name replaces an earlier one. The
// screens' answers to what the floors below them ask are installed here
// too (InventoryRequests) or by a screen subsystem's own function
// (FireDrawing, GameScene::BuildMap, GamePauseLayer::OpenSettings). It
// also hands the layout loader the cosmetic generator for the ranges of
// looks.
void registerGameTypes();
