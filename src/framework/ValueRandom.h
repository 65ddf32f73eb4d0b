#pragma once
// valueRandom: the random numbers behind the ranges of layout values ("a..b"
// in an attribute, an action's argument). What the battle itself reads (unit
// definitions, the same on every path that plays a battle) draws from the
// battle's generator, the C generator a seeded battle starts from; every
// other layout is looks (a screen, the battle screen's scenery, effects,
// chests) and draws from the cosmetic generator the game installs at
// start-up, so the layouts only a window loads never shift a seeded battle.
//   {
//       valueRandom::BattleDraws battle;  // a unit definition is read
//       NodeExt::load(element);           // health="90..110" is the battle's
//   }
// Until a cosmetic generator is installed, looks draw from the C generator
// too.
namespace valueRandom {

using Source = double (*)();

// The generator of looks, uniform in [0, 1); null: the C generator.
void setCosmeticSource(Source source);

// Uniform in [0, 1), from the battle's generator inside a BattleDraws
// scope, else from the cosmetic one.
double unit();

// While one lives, the values read are the battle's. Scopes nest.
class BattleDraws {
public:
    BattleDraws();
    ~BattleDraws();
    BattleDraws(const BattleDraws&) = delete;
    BattleDraws& operator=(const BattleDraws&) = delete;
};

}  // namespace valueRandom
