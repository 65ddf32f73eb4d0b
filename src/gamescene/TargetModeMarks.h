#pragma once
// TargetModeMarks: how the battle screen shows the towers' targeting modes.
// A tower whose mode is not the standard one wears a small badge of it
// ("images::gamescene/target_badge_MODE.png", at its foot), and the target
// the selected tower aims at first is ringed on the ground
// ("images::gamescene/target_mark.png"). Both follow the board each frame,
// so an upgrade, a sale or a new target needs no call of its own.
#include "engine/Ref.h"
#include "engine/Sprite.h"

class GameBoard;
class Unit;

class TargetModeMarks {
public:
    // `objects` is the node the battlefield's units are drawn in; the ring
    // is added there, under its creep.
    void update(const GameBoard& board, const Unit* selected, eng::Node* objects);
    // The ring, while it is shown (tests and the screen checks look at it).
    const eng::Sprite* ring() const { return ring_.get(); }

private:
    void showBadge(Unit& tower) const;

    eng::IntrusivePtr<eng::Sprite> ring_;
};
