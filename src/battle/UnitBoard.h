#pragma once
// UnitBoard: what a unit asks of the battle it fights in: putting new units
// (bullets) on the board, handing back a unit whose death has played,
// finding units by name or around a point, area damage, and the hit visuals
// of the battle screen. The game board implements it; the battle screen
// installs the board of the running battle as the current one, so units
// reach it the way they reach the battle screen. Without a current board
// (a unit on its own, in a tool or a test) these requests do nothing.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

class Unit;

class UnitBoard {
public:
    virtual ~UnitBoard() = default;

    // The board of the running battle; null while no battle runs.
    static UnitBoard* current();
    static void setCurrent(UnitBoard* board);

    virtual void addUnit(const eng::IntrusivePtr<Unit>& unit) = 0;
    // A unit's death has finished playing.
    virtual void death(Unit* unit) = 0;
    // The first registered unit of that node name, dying units excluded.
    virtual eng::IntrusivePtr<Unit> getUnitByName(const std::string& name) = 0;
    // Area damage around the attacker, in place of a hit on one target.
    virtual void applyDamageBySector(Unit* attacker) = 0;
    // Appends every registered unit whose aim point is within the ellipse.
    virtual void getTargetsByRadius(std::vector<Unit*>& out, const eng::Vec2& centre, float radius) = 0;
    // Shows the visual named by the description from the shooter to the target.
    virtual void createEffect(Unit* shooter, Unit* target, const std::string& description) = 0;
    // `target` lost `damage` health to `source` (killed: its health ran
    // out); for the battle's statistics only.
    virtual void onDamageDealt(Unit* source, Unit* target, float damage, bool killed) {}
};
