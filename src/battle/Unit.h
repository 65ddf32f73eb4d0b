#pragma once
// Unit: everything that lives on the battlefield (towers, creeps, support
// units, barricades, bullets in flight). A scene node that is also a node
// extension (its definition's events give every step its looks and sounds)
// and a unit state machine (MachineUnit). It owns a route follower (Mover),
// two effect records (its own attack and defence values, and what was done
// to it), skills, its targets and two indicator bars. The code supplies the
// mechanics: health and damage intake, shooting, movement hooks and death.
//
// A definition file (document element attributes, then child elements):
//   <unit unittype="tower" radius="150" health="100" velocity="0"
//         unitlayer="earth" allowtargets="earth,sky" maxtargets="1"
//         bullet="ini/units/bullets/arrow.xml"
//         bullet_params0="0,10,20x30|90,-10,-20x30" additionalZorder="5">
//     <machine_unit> ... </machine_unit>   transitions and durations
//     <effects> ... </effects>             attack and defence values
//     <mover> ... </mover>                 allowed angles
//     <extraproperties fire_pos="0x20"/>   where status visuals sit
//     <skills><medic .../></skills>
//     <events><on_shoot> ... </on_shoot></events>
//   </unit>
// Other keys: "effect_on_shoot", "level", "maxlevel", "damagebysector",
// "sectorangle", "sound_onmove", "lifecost", "fsm.push_event" (queues an
// event), "fsm.state_move.alwaysmove", "pairunitname", "name2" (the node
// name), "touches". An empty "unitlayer" means any; "allowtargets" lists are
// appended to, and an empty list means every layer. "bullet_paramsN" gives,
// for shot N of a volley, entries "key angle,rotation,offset" separated by
// "|"; the shot picks the list of the mover's current angle.
//
// Events the unit runs: on_sleep, on_cocking, on_relaxation, on_readyfire,
// on_charging(+_byangleA), on_waittarget(+_A), on_move, on_stop(+A),
// on_die(+A), on_die_finish, on_shoot, on_shootN, on_shootN_byangleA,
// on_shoot_byangleA, on_rotate(+A), on_health_T (T tenths of full health),
// fraglevel_1/2/3 (50, 150, 300 kills), showfence/hidefence,
// buildWoodFence/buildStoneFence/buildEmptyFence.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "battle/BulletParams.h"
#include "battle/Extra.h"
#include "battle/IndicatorNode.h"
#include "battle/MachineUnit.h"
#include "battle/TargetMode.h"
#include "battle/Mover.h"
#include "battle/UnitSkill.h"
#include "battle/kxEffect.h"
#include "data/UnitLayer.h"
#include "data/UnitType.h"
#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "framework/Observer.h"

class Unit : public eng::Node, public NodeExt, public MachineUnit {
public:
    using TargetList = std::vector<eng::IntrusivePtr<Unit>>;
    using HealthObserver = Observer<Unit, void(float current, float full)>;

    static eng::IntrusivePtr<Unit> create(const std::string& directory, const std::string& file,
                                          const Unit* from = nullptr);
    using eng::Node::init;
    using NodeExt::init;
    bool init(const std::string& directory, const std::string& file, const Unit* from = nullptr);
    ~Unit() override;

    using NodeExt::load;
    using NodeExt::setProperty;

    // --- operations other parts use ---------------------------------------
    void update(float dt) override;
    virtual bool checkTargetByRadius(Unit* candidate) const { return true; }
    virtual void capture_targets(const TargetList& targets);
    void remove_target(Unit* unit);
    const TargetList& getTargets() const { return targets_; }
    eng::Vec2 directionToFirstTarget() const;
    // Drops the unit's references to other units (its targets and the last
    // one that hit it) once it has left the board for good: a tower and the
    // creep it shot point at each other and would keep each other, with
    // their pictures, alive for the rest of the evening.
    void forgetUnits();
    virtual void clear();
    virtual void incFrag();
    int getFrags() const { return frags_; }

    void load(const pugi::xml_node& element) override;
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    MenuCallback get_callback_by_description(const std::string& description) override;

    void applyDamageToTarget(Unit* target);
    void applyDamage(Unit* shooter, float multiplier);
    void setCurrentHealth(float value);
    float getCurrentHealth() const { return currentHealth_; }
    void applyVelocityRate(float dt);
    void applyTimedDamage(float dt);
    void applyDamageExtended(float dt);
    // Tells the board how much health `source` took since it was `before`.
    void reportHealthTaken(Unit* source, float before);
    void applyHealing(float dt);
    void applyRegeneration(float amount);

    void shiftNodesByHeight();
    void MoveState(bool on);
    void trigger(const std::string& text);
    // Stops the move sound; the looped sounds of event lists stop themselves.
    void stopAllLoopedSounds();

    // --- state hooks --------------------------------------------------------
    void on_shoot(int shot) override;
    void on_sleep(float duration) override;
    void on_cocking(float duration) override;
    void on_relaxation(float duration) override;
    void on_readyfire(float duration) override;
    void on_charging(float duration) override;
    void on_waittarget(float duration) override;
    void on_move() override;
    void on_stop() override;
    void on_die() override;
    void on_die_finish() override;
    void move_update(float dt) override;
    void stop_update(float dt) override {}
    virtual void on_mover(const eng::Vec2& position);
    virtual void on_movefinish();
    virtual void on_damage(float damage) {}

    // --- values -------------------------------------------------------------
    virtual float getRate() const { return rate_; }
    virtual void setRate(float rate);
    virtual float getRadiusRate() const { return radiusRate_; }
    virtual void setRadiusRate(float rate);
    virtual int getTouches() const { return touches_; }
    virtual void setTouches(int touches) { touches_ = touches; }
    virtual float getTowerHeight() const { return towerHeight_; }
    virtual void setTowerHeight(float height) { towerHeight_ = height; }
    virtual const std::string& getTowerPlaceName() const { return towerPlaceName_; }
    virtual void setTowerPlaceName(const std::string& name) { towerPlaceName_ = name; }
    virtual bool getTowerFenceDraw() const { return towerFenceDraw_; }
    virtual void setTowerFenceDraw(bool show);
    virtual const std::string& getTowerFenceType() const { return towerFenceType_; }
    virtual void setTowerFenceType(const std::string& kind);
    virtual const std::string& getUnitFamilyName() const { return unitFamilyName_; }
    virtual void setUnitFamilyName(const std::string& name) { unitFamilyName_ = name; }
    virtual const std::string& getEffectOnShoot() const { return effectOnShoot_; }
    virtual unsigned getLevel() const { return level_; }
    virtual void setLevel(unsigned level) { level_ = level; }
    virtual unsigned getMaxLevel() const { return maxLevel_; }
    virtual void setMaxLevel(unsigned level) { maxLevel_ = level; }
    virtual unsigned getMaxLevelForLevel() const { return maxLevelForLevel_; }
    virtual void setMaxLevelForLevel(unsigned level) { maxLevelForLevel_ = level; }
    virtual unsigned getCost() const { return cost_; }
    virtual void setCost(unsigned cost) { cost_ = cost; }
    virtual float getRadius() const { return radius_; }
    virtual void setRadius(float radius) { radius_ = radius; }
    virtual int getBodyType() const { return bodyType_; }
    virtual void setBodyType(int type) { bodyType_ = type; }
    virtual float getDefaultHealth() const { return defaultHealth_; }
    virtual float getHealth() const { return health_; }
    virtual void setHealth(float health) { health_ = health; }
    virtual bool getMoveFinished() const { return moveFinished_; }
    virtual bool getDamageBySector() const { return damageBySector_; }
    virtual void setDamageBySector(bool on) { damageBySector_ = on; }
    virtual float getDamageBySectorAngle() const { return damageBySectorAngle_; }
    virtual void setDamageBySectorAngle(float degrees) { damageBySectorAngle_ = degrees; }
    virtual UnitLayer getUnitLayer() const { return unitLayer_; }
    virtual const std::vector<UnitLayer>& getAllowTargets() const { return allowTargets_; }
    virtual void setAllowTargets(const std::vector<UnitLayer>& layers) { allowTargets_ = layers; }
    virtual int getMaxTargets() const { return maxTargets_; }
    // Which creeps in range the unit prefers when it takes fewer than all;
    // the board's setTargetMode is how a player's choice reaches it.
    TargetMode getTargetMode() const { return targetMode_; }
    void setTargetMode(TargetMode mode) { targetMode_ = mode; }
    virtual UnitType getType() const { return type_; }
    virtual void setType(UnitType type) { type_ = type; }
    virtual const std::string& getSoundMove() const { return soundMove_; }
    virtual int getLifeCost() const { return lifeCost_; }
    virtual int getAdditionalZ() const { return additionalZ_; }
    virtual const std::string& getPairUnitName() const { return pairUnitName_; }
    virtual void setPairUnitName(const std::string& name) { pairUnitName_ = name; }

    kxEffect& getEffect() { return effect_; }
    kxEffect& getShootEffect() { return shootEffect_; }
    const kxEffect& getEffect() const { return effect_; }
    const kxEffect& getShootEffect() const { return shootEffect_; }
    const Extra& extra() const { return extra_; }
    Mover& getMover() { return mover_; }
    const Mover& getMover() const { return mover_; }
    HealthObserver& getHealthObservers() { return healthObservers_; }
    int getDisplayedAngle() const { return angle_; }
    void setDisplayedAngle(int angle) { angle_ = angle; }
    Unit* getLastDamager() const { return lastDamager_.get(); }
    IndicatorNode* getHealthIndicator() const { return healthIndicator_.get(); }
    IndicatorNode* getTimerIndicator() const { return timerIndicator_.get(); }
    const std::vector<eng::IntrusivePtr<UnitSkill>>& getSkills() const { return skills_; }
    const std::string& getBullet() const { return bullet_; }
    const std::map<float, std::vector<BulletParams>>& getBulletParams() const { return bulletParams_; }
    bool isDead() const { return dead_; }
    bool isTowerPlaceUnit() const { return onTowerPlace_; }
    void setTowerPlaceUnit(bool on) { onTowerPlace_ = on; }
    int getMoveSoundHandle() const { return moveSound_; }

    Unit();

protected:
    // Sets the drawing order for a position: sky units above all others,
    // lower units in front.
    void updateDrawingOrder(const eng::Vec2& position);

private:
    void setBulletParams(int shot, const std::string& value);
    void loadSkills(const pugi::xml_node& element);
    // The gear bonuses of the tower type `type` (TowerBonuses.h).
    void applyEquipment(const std::string& type);
    void startMoveSound();
    void stopMoveSound();
    void advanceTimer(float dt);

    bool onTowerPlace_ = false;
    HealthObserver healthObservers_;
    kxEffect effect_;
    kxEffect shootEffect_;
    Extra extra_;
    Mover mover_;
    int angle_ = -1;
    TargetList targets_;
    eng::IntrusivePtr<Unit> lastDamager_;
    eng::IntrusivePtr<IndicatorNode> healthIndicator_;
    eng::IntrusivePtr<IndicatorNode> timerIndicator_;
    std::vector<eng::IntrusivePtr<UnitSkill>> skills_;
    float currentHealth_ = 1;
    int moveSound_ = -1;
    std::string bullet_;
    std::map<float, std::vector<BulletParams>> bulletParams_;
    int frags_ = 0;
    bool dead_ = false;
    bool inDeathEntry_ = false;
    float rate_ = 1;
    float radiusRate_ = 1;
    int touches_ = -1;
    float towerHeight_ = 0;
    std::string towerPlaceName_;
    bool towerFenceDraw_ = false;
    std::string towerFenceType_ = "wood";
    std::string unitFamilyName_;
    std::string effectOnShoot_;
    unsigned level_ = 0;
    unsigned maxLevel_ = 1;
    unsigned maxLevelForLevel_ = ~0u;
    unsigned cost_ = 0;
    float radius_ = 0;
    int bodyType_ = 0;
    float defaultHealth_ = 1;
    float health_ = 1;
    bool moveFinished_ = false;
    bool damageBySector_ = false;
    float damageBySectorAngle_ = 0;
    UnitLayer unitLayer_ = UnitLayer::earth;
    std::vector<UnitLayer> allowTargets_;
    int maxTargets_ = 0;
    TargetMode targetMode_ = TargetMode::standard;
    UnitType type_ = UnitType::other;
    std::string soundMove_;
    int lifeCost_ = 0;
    int additionalZ_ = 0;
    std::string pairUnitName_;
};
