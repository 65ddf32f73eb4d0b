#pragma once
// Shot visual effects: what a hit looks like. A unit's "effect_on_shoot"
// text is a parameter list whose "type" picks one of:
//   bullet     a splash at the target
//   laser      a red beam from the shooter ("position0".."position3": start
//              offsets for the shooter's facing 0/135/225/315)
//   lighting   a bolt from the shooter ("offset") that follows the target,
//              plus an electric follower on the target
//   wildfire   a flame stream from "offset" to the target's "head" for
//              "duration" seconds
//   fire       a burning target (one per target)
//   ice        freezing crystals on the road around the shooter, kept alive
//              while it keeps shooting
//   fire_land  burning ground at the target
//   "type:laser,position0:0x40,position2:-10x40"
// The effects carry no game logic, and their randomness is cosmetic only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/NodeExt.h"

// The new effect nodes of one hit (possibly none).
std::vector<eng::IntrusivePtr<eng::Node>> ShootsEffectsCreate(Unit* shooter, Unit* target, const std::string& description);
// Forgets every live crystal (the battle screen closes).
void ShootsEffectsClear();

class ShootsEffectsBullet : public eng::Sprite {
public:
    static eng::IntrusivePtr<ShootsEffectsBullet> create(const eng::Vec2& position);
};

class ShootsEffectLaser : public eng::Sprite {
public:
    static eng::IntrusivePtr<ShootsEffectLaser> create(const eng::Vec2& start, const eng::Vec2& end);
};

class ShootsEffectsLighting : public eng::Sprite {
public:
    static eng::IntrusivePtr<ShootsEffectsLighting> create(Unit* shooter, Unit* target, const eng::Vec2& offset);
    void update(float dt) override;

private:
    // Below a tenth of its picture's length the bolt grows no thicker.
    static constexpr float kShortestStretch = 0.1f;

    eng::IntrusivePtr<Unit> shooter_, target_;
    eng::Vec2 offset_;
    float lifeTime_ = 0.25f;
};

// A follower attached to one target; a target never has two.
class ShootsEffectsElectro : public eng::Sprite {
public:
    static eng::IntrusivePtr<ShootsEffectsElectro> create(Unit* target);
    ~ShootsEffectsElectro() override;
    void update(float dt) override;
    static bool hasEffect(const Unit* target) { return targets().count(target) != 0; }

protected:
    bool attach(Unit* target, const eng::Vec2& offset, float scale);
    virtual bool shouldGo() const;
    virtual std::set<const Unit*>& ownSet() { return targets(); }
    virtual int orderAbove() const { return 9999; }
    void leave();

    eng::IntrusivePtr<Unit> target_;
    eng::Vec2 offset_;
    bool registered_ = false;

private:
    static std::set<const Unit*>& targets();
};

// The burning target.
class ShootsEffectsFire : public ShootsEffectsElectro {
public:
    static eng::IntrusivePtr<ShootsEffectsFire> create(Unit* target);
    ~ShootsEffectsFire() override;
    static bool hasEffect(const Unit* target) { return fireTargets().count(target) != 0; }

protected:
    bool shouldGo() const override;
    std::set<const Unit*>& ownSet() override { return fireTargets(); }
    int orderAbove() const override { return -1; }

private:
    static std::set<const Unit*>& fireTargets();
};

class ShootsEffectsWildFire : public eng::Node {
public:
    static eng::IntrusivePtr<ShootsEffectsWildFire> create(const eng::Vec2& from, const eng::Vec2& to, float duration);
};

// One freezing crystal on the road; it fades over its last half second
// and goes when its duration is over.
class ShootsEffectsIce : public eng::Sprite, public NodeExt {
public:
    static eng::IntrusivePtr<ShootsEffectsIce> create(Unit* shooter, const eng::Vec2& position, float duration);
    using eng::Sprite::init;
    bool init(Unit* shooter, const eng::Vec2& position, float duration);
    void update(float dt) override;
    void setDuration(float seconds) { duration_ = seconds; }
    void setElapsed(float seconds) { elapsed_ = seconds; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // Its node file; content written for the earlier place of the shot
    // effects (ini/effects/) is read when the file is not there.
    virtual std::string getXmlPath() const { return "ini/units/towers/freeze_effect.xml"; }
    virtual std::string getOldXmlPath() const { return "ini/effects/freeze_effect.xml"; }

    // The live crystals of a shooter.
    static const std::vector<eng::IntrusivePtr<ShootsEffectsIce>>* crystalsOf(const Unit* shooter);

protected:
    virtual bool remembered() const { return true; }

private:
    void forget();

    const Unit* shooter_ = nullptr;
    float duration_ = 2;
    float elapsed_ = 0;
};

class ShootsEffectsFireLand : public ShootsEffectsIce {
public:
    static eng::IntrusivePtr<ShootsEffectsFireLand> create(const eng::Vec2& position, float duration);
    std::string getXmlPath() const override { return "ini/units/towers/tesla_effect.xml"; }
    std::string getOldXmlPath() const override { return "ini/effects/fire_land.xml"; }

protected:
    bool remembered() const override { return false; }
};
