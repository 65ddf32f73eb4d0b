/*
 * Runs a battlefield unit from loading to death. init loads the definition, connects the mover's
 * callbacks and then multiplies tower gear into the loaded values. Per frame, update advances the
 * timer, the state machine, effects, speed, timed damage, healing and skills. Health changes pass
 * through setCurrentHealth, which runs the health events, moves the bar, credits kills and
 * notifies observers; the damage methods then report the loss to the board. Events and board calls
 * may drop units in the middle of a call, so several methods hold a counted reference or walk a
 * copy.
 */
#include "battle/Unit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "battle/Bullet.h"
#include "battle/LevelNumber.h"
#include "battle/TowerBonuses.h"
#include "battle/UnitBoard.h"
#include "data/UserData.h"
#include "framework/EventPlaySound.h"
#include "framework/ParamCollection.h"
#include "framework/ValueConvert.h"

namespace {

std::string angleText(long long angle) { return toStr(angle); }

// The type a definition file stands for: its name without the extension and
// the level digits ("arrow2.xml" is "arrow").
std::string typeOfFile(const std::string& file) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept. "units/arrow2.xml" becomes "arrow2.xml", then "arrow2", then "arrow".
    std::string stem = file.substr(file.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    return stem;
}

}  // namespace

Unit::Unit() : effect_(this), shootEffect_(this) {}

// The move sound is looped and would play on after the unit is gone.
Unit::~Unit() { stopMoveSound(); }

eng::IntrusivePtr<Unit> Unit::create(const std::string& directory, const std::string& file, const Unit* from) {
    eng::IntrusivePtr<Unit> unit(new Unit());
    if (!unit->init(directory, file, from)) return nullptr;
    return unit;
}

bool Unit::init(const std::string& directory, const std::string& file, const Unit* from) {
    if (!eng::Node::init() || !NodeExt::init() || !MachineUnit::init()) return false;

    healthIndicator_ = IndicatorNode::create("health_indicator", eng::Color3B(220, 0, 0), eng::Color3B(0, 192, 0));
    timerIndicator_ = IndicatorNode::create("timer_indicator", eng::Color3B(220, 220, 0), eng::Color3B(0, 0, 220));
    if (!healthIndicator_ || !timerIndicator_) return false;
    healthIndicator_->setVisible(false);
    timerIndicator_->setVisible(false);
    addChild(healthIndicator_);
    addChild(timerIndicator_);

    NodeExt::load(directory, file);

    maxLevelForLevel_ = unsigned(UserData::shared().tower_upgradeLevel(getName()));

    mover_.setOnChangePosition([this](const eng::Vec2& p) { on_mover(p); });
    mover_.setOnFinish([this] { on_movefinish(); });
    mover_.setTrigerNotifier([this](const std::string& text) { trigger(text); });

    // Tower definitions leave the name to the board; the gear belongs to
    // the tower type the file stands for.
    applyEquipment(getName().empty() ? typeOfFile(file) : getName());
    if (!soundMove_.empty()) startMoveSound();

    if (from) {
        setTimer(from->getTimer());
        // Kills are replayed one by one so that the new unit runs the fraglevel events too: 160
        // inherited kills run fraglevel_1 and fraglevel_2.
        for (int i = 0; i < from->getFrags(); ++i) incFrag();
    }
    return true;
}

// Multiplies values in place, so it must run once, after loading. The fire, ice and electro rates
// share the damage factor, while the critical chance is added to.
void Unit::applyEquipment(const std::string& type) {
    const TowerBonuses bonus = towerEquipmentBonuses(type);
    shootEffect_.damage *= bonus.damage;
    shootEffect_.fireRate *= bonus.damage;
    shootEffect_.iceRate *= bonus.damage;
    shootEffect_.electroRate *= bonus.damage;
    shootEffect_.crit += bonus.crit;
    shootEffect_.critValue *= bonus.critValue;
    radius_ *= bonus.radius;
    // A higher rate shortens the waits: at 1.25, a charging time of 1 becomes 0.8. Zero is skipped
    // because it would divide by zero.
    if (bonus.rate != 0) {
        setChargingDuration(getChargingDuration() / bonus.rate);
        setShotDelay(getShotDelay() / bonus.rate);
    }
}

// --- per frame ------------------------------------------------------------

void Unit::update(float dt) {
    if (!isNodeEnabled()) return;
    // Keeps the unit alive to the end of the frame, even if an event below makes the board let go
    // of it.
    eng::IntrusivePtr<Unit> self(this);
    advanceTimer(dt);
    MachineUnit::update(dt);
    effect_.update(dt);
    applyVelocityRate(dt);
    applyTimedDamage(dt);
    applyHealing(dt);
    // A copy, because a skill may lead to clear(), which empties the list being walked.
    const auto skills = skills_;
    for (const auto& skill : skills) skill->update(dt, this);
}

void Unit::advanceTimer(float dt) {
    if (!timerEnabled_) return;
    timerRemaining_ -= dt;
    // Avoids dividing by zero for a timer without a duration. With 4 of 10 remaining, the bar
    // shows 0.4.
    const float duration = timerDuration_ == 0 ? 1 : timerDuration_;
    if (timerIndicator_) {
        timerIndicator_->setProgress(timerRemaining_ / duration);
        timerIndicator_->setVisible(0 < timerRemaining_ && timerRemaining_ < duration && currentHealth_ > 0);
    }
    if (timerRemaining_ > 0.001f) return;
    // Stopped first, so that the end event may start the countdown again.
    timerEnabled_ = false;
    if (timerIndicator_) timerIndicator_->setVisible(false);
    if (!timerEvent_.empty()) runEvent(timerEvent_);
}

void Unit::applyVelocityRate(float) {
    // Computed from the default velocity each time, so a slowdown does not compound from frame to
    // frame.
    mover_.setVelocity(effect_.computeMoveVelocityRate() * mover_.getDefaultVelocity());
}

void Unit::applyTimedDamage(float dt) {
    const float d = effect_.computeExtendedDamage(dt);
    if (d == 0) return;
    const float before = currentHealth_;
    // Taken before the health changes, since the events run there may reset lastDamager_. Timed
    // damage is credited to whoever hit last.
    const eng::IntrusivePtr<Unit> source = lastDamager_;
    setCurrentHealth(currentHealth_ - d);
    reportHealthTaken(source.get(), before);
    on_damage(d);
}

// Unlike applyTimedDamage, this advances the effects itself, and it sets the health even when no
// damage is due, so observers are notified anyway.
void Unit::applyDamageExtended(float dt) {
    effect_.update(dt);
    const float d = effect_.computeExtendedDamage(dt);
    const float before = currentHealth_;
    const eng::IntrusivePtr<Unit> source = d > 0 ? lastDamager_ : nullptr;
    setCurrentHealth(currentHealth_ - d);
    reportHealthTaken(source.get(), before);
    if (d != 0) on_damage(d);
}

void Unit::reportHealthTaken(Unit* source, float before) {
    // A unit already at zero is not reported again, so one death yields one kill. The amount is
    // cut at zero: a hit of 12 on 5 health reports 5.
    if (!source || before <= 0 || currentHealth_ >= before) return;
    if (UnitBoard* board = UnitBoard::current())
        board->onDamageDealt(source, this, before - std::max(currentHealth_, 0.0f), currentHealth_ <= 0);
}

void Unit::applyHealing(float dt) {
    if (dead_) return;
    const float h = effect_.computeHealing(dt);
    if (h != 0) setCurrentHealth(std::min(currentHealth_ + h, health_));
}

void Unit::applyRegeneration(float amount) {
    if (!dead_) setCurrentHealth(currentHealth_ + 10 * amount);
}

// --- health and hits --------------------------------------------------------

void Unit::setCurrentHealth(float h) {
    const float old = currentHealth_;
    currentHealth_ = h;
    const float full = defaultHealth_ * rate_;
    auto fraction = [&](float value) { return health_ == 0 || full == 0 ? 0.f : value / full; };
    // Events follow rounded tenths of full health. With 200 full, falling from 200 to 140 goes
    // from 10 to 7 and runs on_health_7 alone; the tenths in between are skipped.
    const double oldTenth = std::round(10.0 * fraction(old));
    const double newTenth = std::round(10.0 * fraction(h));
    if (oldTenth != newTenth && std::isfinite(newTenth)) runEvent("on_health_" + toStr((long long)newTenth));
    // The bars are null after clear(), so they are checked before use.
    if (healthIndicator_) {
        healthIndicator_->setProgress(fraction(h));
        healthIndicator_->setVisible(health_ != 0 && 0 < h && h < full);
    }
    // Only the step from positive to zero or below credits a kill, so further hits on a finished
    // unit add none. The local reference keeps the damager alive while incFrag runs its events.
    if (old > 0 && h <= 0 && lastDamager_) {
        eng::IntrusivePtr<Unit> damager = lastDamager_;
        damager->incFrag();
    }
    healthObservers_.pushevent(h, full);
}

void Unit::applyDamage(Unit* shooter, float multiplier) {
    if (!shooter) return;
    eng::IntrusivePtr<Unit> keep(shooter);
    // Set before the health changes, because setCurrentHealth credits the kill to lastDamager_.
    lastDamager_ = shooter;
    effect_.applyEffects(shooter->getShootEffect());
    const float damage = effect_.computeDamage(shooter->getShootEffect()) * multiplier;
    // A dead unit loses no more health, yet it still receives the effects above and the on_damage
    // call below.
    if (!dead_) {
        const float before = currentHealth_;
        setCurrentHealth(currentHealth_ - damage);
        reportHealthTaken(shooter, before);
    }
    if (damage != 0) on_damage(damage);
}

void Unit::applyDamageToTarget(Unit* target) {
    UnitBoard* board = UnitBoard::current();
    // For a sector attack the board is given the attacker alone, so the target may be null here.
    if (damageBySector_) {
        if (board) board->applyDamageBySector(this);
        return;
    }
    if (!target) return;
    eng::IntrusivePtr<Unit> keep(target);
    target->applyDamage(this, 1);
    if (target->getCurrentHealth() <= 0) incFrag();
    if (board) board->createEffect(this, target, effectOnShoot_);
}

// The count rises by one per call, so the exact comparisons meet each threshold once.
void Unit::incFrag() {
    ++frags_;
    if (frags_ == 50) runEvent("fraglevel_1");
    if (frags_ == 150) runEvent("fraglevel_2");
    if (frags_ == 300) runEvent("fraglevel_3");
}

// --- targets ----------------------------------------------------------------

void Unit::capture_targets(const TargetList& targets) {
    // Most frames find the same targets again.
    if (targets_ != targets) targets_ = targets;
    // The state machine follows the first target; null tells it there is none.
    capture_target(targets_.empty() ? nullptr : targets_.front().get());
}

void Unit::remove_target(Unit* unit) {
    std::erase_if(targets_, [unit](const eng::IntrusivePtr<Unit>& t) { return t.get() == unit; });
}

eng::Vec2 Unit::directionToFirstTarget() const {
    if (targets_.empty()) return eng::Vec2();
    return (targets_.front()->getPosition() - getPosition()).normalized();
}

// Lighter than clear(): skills, bars and the machine's state stay as they are.
void Unit::forgetUnits() {
    targets_.clear();
    lastDamager_.reset();
}

void Unit::clear() {
    targets_.clear();
    lastDamager_.reset();
    skills_.clear();
    if (healthIndicator_) healthIndicator_->removeFromParent();
    if (timerIndicator_) timerIndicator_->removeFromParent();
    healthIndicator_.reset();
    timerIndicator_.reset();
    start(kSleep);
}

// --- shooting ---------------------------------------------------------------

void Unit::on_shoot(int shot) {
    if (type_ == UnitType::bullet) return;
    const uint32_t angle = mover_.directionToAllowedAngle(directionToFirstTarget());
    const std::string n = toStr(shot);
    runEvent("on_shoot");
    runEvent("on_shoot" + n);
    // For shot 1 at angle 90 the order is on_shoot, on_shoot1, on_shoot1_byangle90,
    // on_shoot_byangle90.
    runEvent("on_shoot" + n + "_byangle" + toStr(angle));
    runEvent("on_shoot_byangle" + toStr(angle));
    if (!getAlwaysMove()) angle_ = int(angle);

    // A copy: hits and deaths may change the list while it is walked.
    const TargetList targets = targets_;
    // Without a bullet definition the hit lands at once; otherwise a bullet is launched for each
    // target.
    if (bullet_.empty()) {
        for (const auto& target : targets) applyDamageToTarget(target.get());
        return;
    }
    for (const auto& target : targets) {
        const std::vector<BulletParams>& list = bulletParams_[float(mover_.getCurrentAngle())];
        // Without an entry for this angle the bullet starts at the unit itself.
        BulletParams params;
        // A shot beyond the end of the list uses the first entry: with two entries, shots 0 and 1
        // have their own and shot 2 falls back to entry 0.
        if (!list.empty()) params = list.size() > size_t(shot) ? list[size_t(shot)] : list.front();
        const eng::Vec2 start = getPosition() + params.offset + eng::Vec2(0, towerHeight_);
        eng::IntrusivePtr<Bullet> bullet = Bullet::create(bullet_, this, target.get(), params.rotation, start);
        if (!bullet) continue;
        bullet->setLevel(level_);
        if (UnitBoard* board = UnitBoard::current()) board->addUnit(bullet);
    }
}

// --- state hooks ------------------------------------------------------------

void Unit::on_sleep(float) { runEvent("on_sleep"); }
void Unit::on_cocking(float) { runEvent("on_cocking"); }
void Unit::on_relaxation(float) { runEvent("on_relaxation"); }
void Unit::on_readyfire(float) { runEvent("on_readyfire"); }

void Unit::on_charging(float) {
    const uint32_t angle = mover_.directionToAllowedAngle(directionToFirstTarget());
    runEvent("on_charging");
    runEvent("on_charging_byangle" + toStr(angle));
}

void Unit::on_waittarget(float) {
    const int angle = int(mover_.getRandomAngle());
    runEvent("on_waittarget");
    runEvent("on_waittarget_" + toStr(angle));
    angle_ = angle;
    move();
}

void Unit::on_move() {
    // No real angle equals -1, so the next on_mover call runs the rotate events even if the
    // direction is unchanged.
    angle_ = -1;
    if (currentHealth_ <= 0) return;
    runEvent("on_move");
    moveFinished_ = false;
    startMoveSound();
}

void Unit::on_stop() {
    if (currentHealth_ > 0) {
        runEvent("on_stop");
        // Uses the last displayed angle, so it must come before the reset below.
        runEvent("on_stop" + angleText(angle_));
    }
    stopMoveSound();
    angle_ = -1;
}

void Unit::on_die() {
    // Guarded, so that a definition leading "die" from death back to death
    // cannot enter death again and again.
    if (!inDeathEntry_) {
        inDeathEntry_ = true;
        push_event(kDie);
        inDeathEntry_ = false;
    }
    if (dead_) return;
    // Set before the events, so that one leading back here returns at the check above instead of
    // running the death steps twice.
    dead_ = true;
    runEvent("on_die");
    runEvent("on_die" + angleText(angle_));
    setCurrentHealth(0);
    effect_.clear();
    timerEnabled_ = false;
    if (timerIndicator_) timerIndicator_->setVisible(false);
    stopMoveSound();
    UnitBoard* board = UnitBoard::current();
    if (board && !pairUnitName_.empty()) {
        // The partner loses its health without a report to the board, so this adds no damage to a
        // tower's tally.
        if (eng::IntrusivePtr<Unit> pair = board->getUnitByName(pairUnitName_)) pair->setCurrentHealth(0);
    }
}

void Unit::on_die_finish() {
    // The board may release its reference in death(), so the unit holds one on itself until the
    // call returns.
    eng::IntrusivePtr<Unit> self(this);
    runEvent("on_die_finish");
    if (UnitBoard* board = UnitBoard::current()) board->death(this);
}

void Unit::move_update(float dt) { mover_.update(dt); }

void Unit::on_mover(const eng::Vec2& position) {
    setPosition(position);
    // Whole degrees are compared, so a turn from 45.2 to 45.7 runs no rotate event.
    const int angle = int(mover_.getCurrentAngle());
    if (angle != angle_) {
        angle_ = angle;
        runEvent("on_rotate");
        runEvent("on_rotate" + angleText(angle));
    }
    updateDrawingOrder(position);
}

void Unit::updateDrawingOrder(const eng::Vec2& position) {
    // A smaller y gives a higher order: y 100 gives -100 and is drawn over y 300 at -300. A sky
    // unit at y 300 gets 8700, above both.
    const float base = unitLayer_ == UnitLayer::sky ? 9000 - position.y : -position.y;
    setLocalZOrder(saturatingInt(base + float(additionalZ_)));
}

void Unit::on_movefinish() {
    stop();
    moveFinished_ = true;
}

// --- other operations -------------------------------------------------------

void Unit::setRate(float rate) {
    rate_ = rate;
    // rate_ is stored first because setCurrentHealth derives full health from it. Default health
    // 100 at rate 1.5 gives 150, and the unit is refilled to that.
    health_ = defaultHealth_ * rate;
    setCurrentHealth(health_);
}

void Unit::setRadiusRate(float rate) {
    radiusRate_ = rate;
    // Scales the radius as it stands, gear included: 180 at rate 1.2 becomes 216, and a further
    // call multiplies again.
    radius_ *= rate;
}

void Unit::setTowerFenceDraw(bool show) {
    runEvent(show ? "showfence" : "hidefence");
    towerFenceDraw_ = show;
}

void Unit::setTowerFenceType(const std::string& kind) {
    if (kind == "wood") {
        runEvent("buildWoodFence");
    } else if (kind == "stone") {
        runEvent("buildStoneFence");
    } else {
        // Other kinds show the empty fence, but the given text is still stored below.
        runEvent("buildEmptyFence");
    }
    towerFenceType_ = kind;
}

void Unit::shiftNodesByHeight() {
    // Moves the children present now, the bars among them; later ones are not shifted, and a
    // second call adds the height again.
    for (const auto& child : getChildren()) child->setPositionY(child->getPositionY() + towerHeight_);
}

void Unit::MoveState(bool on) {
    setAlwaysMove(on);
    angle_ = -1;
}

void Unit::trigger(const std::string& text) { runEvent(ParamCollection(text).get("event")); }

void Unit::stopAllLoopedSounds() { stopMoveSound(); }

void Unit::startMoveSound() {
    // A handle of -1 means nothing is playing. Checking it prevents a second loop whose start
    // would overwrite the first handle.
    if (soundMove_.empty() || moveSound_ != -1) return;
    if (EventPlaySound::PlayEffect) moveSound_ = EventPlaySound::PlayEffect(soundMove_, true, 0);
}

void Unit::stopMoveSound() {
    if (moveSound_ == -1) return;
    if (EventPlaySound::StopEffect) EventPlaySound::StopEffect(moveSound_);
    moveSound_ = -1;
}

MenuCallback Unit::get_callback_by_description(const std::string& description) {
    static const std::string kPushEvent = "push_event:";
    if (description.size() > 10 && description.compare(0, kPushEvent.size(), kPushEvent) == 0) {
        const std::string name = description.substr(kPushEvent.size());
        // The name is copied into the callback, but the unit is held by plain pointer, so the
        // callback must not outlive it. "push_event:die" pushes the event "die".
        return [this, name](eng::Ref*) { push_event_by_name(name); };
    }
    return NodeExt::get_callback_by_description(description);
}
