/*
 * Makes the visual effects of shots from a short text description. ShootsEffectsCreate reads the
 * type and returns new nodes for the caller to add to the scene; splashes, beams and flame streams
 * then remove themselves by a timed action, while bolts, sparks, flames and ground effects watch
 * their own end in update. Two sets of units keep a target from carrying the same spark or flame
 * twice, and a map from shooter to crystals lets a repeated ice shot renew the crystals already
 * there. The chance in the looks is drawn from CosmeticRandom.
 */
#include "gamescene/ShootsEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/Direction.h"
#include "gamescene/FireCircle.h"
#include "gamescene/FireGroove.h"
#include "documents/DocumentExists.h"
#include "engine/Animation.h"
#include "engine/Texture2D.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "framework/ImageManager.h"
#include "framework/MacroScope.h"
#include "framework/ParamCollection.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"
#include "framework/CosmeticRandom.h"
#include "gamescene/GameLayer.h"

namespace {

using Crystals = std::vector<eng::IntrusivePtr<ShootsEffectsIce>>;

// The map holds references to the crystals but only the bare address of the shooter. An entry
// therefore stays until its last crystal is forgotten or ShootsEffectsClear empties the map.
std::map<const Unit*, Crystals>& crystalMap() {
    static std::map<const Unit*, Crystals> map;
    return map;
}

// The pattern must take exactly one whole number. Frames that cannot be found are left out and the
// time is shared among the rest: 11 frames over 0.5 seconds last about 0.045 each, 10 frames 0.05.
// Null when none is found, so the callers may take the first frame without a test.
eng::IntrusivePtr<eng::Animation> framesAnimation(const std::string& pattern, int first, int last, float duration) {
    std::vector<eng::IntrusivePtr<eng::SpriteFrame>> frames;
    for (int i = first; i <= last; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        if (auto frame = ImageManager::shared().spriteFrame(name)) frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    return eng::Animation::create(frames, duration / float(frames.size()));
}

// A unit counts as gone when it is null, has left the scene or has no health left. The order
// matters, since the later tests read the unit.
bool gone(const Unit* unit) { return !unit || !unit->getParent() || unit->getCurrentHealth() <= 0; }

eng::Vec2 paramPoint(const Unit* unit, const std::string& name) {
    const std::string& value = unit->getParamCollection().get(name, "");
    return value.empty() ? eng::Vec2() : strToPoint(value);
}

eng::Vec2 laserStart(const Unit* shooter, const ParamCollection& params) {
    const uint32_t angle = shooter->getMover().getCurrentAngle();
    // Picks the muzzle offset for the way the shooter faces: 225 degrees reads "position2", and
    // any angle other than 135, 225 and 315 reads "position0". Without an offset the beam starts
    // at the shooter's own position.
    const int slot = angle == 135 ? 1 : angle == 225 ? 2 : angle == 315 ? 3 : 0;
    const std::string& offset = params.get("position" + toStr(slot), "");
    return shooter->getPosition() + (offset.empty() ? eng::Vec2() : strToPoint(offset));
}

// Rings of crystals around the shooter, only where the road runs.
std::vector<eng::Vec2> crystalPoints(Unit* shooter) {
    std::vector<eng::Vec2> points;
    GameLayer* layer = GameLayer::getInstance();
    constexpr float kStep = 90;
    constexpr float kPi = 3.14159265f;
    // The first ring has a random radius within one step, and the others follow 90 apart while
    // still inside the range. With a range of 200, a start at 30 gives rings at 30 and 120.
    for (float r = CosmeticRandom::unit() * kStep; r < shooter->getRadius(); r += kStep) {
        // Spaces the crystals about 90 apart along the ring: a radius of 120 has a girth of about
        // 754 and gets 8. A ring with room for fewer than two is left out, such as one of radius
        // 20.
        const int n = int(std::floor(2 * kPi * r / kStep));
        if (n <= 1) continue;
        // Turns the whole ring by a random part of the gap between two crystals, 45 degrees for 8
        // of them, so that the rings do not line up.
        const float start = CosmeticRandom::unit() * (360.f / float(n));
        for (int i = 0; i < n; ++i) {
            const float a = (start + 360.f * float(i) / float(n)) * kPi / 180.f;
            // The height is divided by 1.5 to match ranges on the ground: the top of a ring of
            // radius 120 lies 80 above the shooter.
            const eng::Vec2 p = shooter->getPosition() + eng::Vec2(r * std::cos(a), r * std::sin(a) / 1.5f);
            if (!layer) continue;
            const GameBoard& board = layer->getGameBoard();
            // Keeps a point within 35 of a land or sea route; the other points of the ring are
            // dropped, so the result can be empty.
            if (board.checkPointOnRoute(p, 35, UnitLayer::earth) || board.checkPointOnRoute(p, 35, UnitLayer::sea))
                points.push_back(p);
        }
    }
    return points;
}

}  // namespace

// --- splash -------------------------------------------------------------------

eng::IntrusivePtr<ShootsEffectsBullet> ShootsEffectsBullet::create(const eng::Vec2& position) {
    auto splash = eng::make<ShootsEffectsBullet>();
    if (!splash) return nullptr;
    auto animation = framesAnimation("splash::splash1_%04d.png", 1, 11, 0.5f);
    if (!animation) return nullptr;
    splash->setSpriteFrame(animation->getFrames().front().get());
    // Scatters the splashes about the target, less in height than in width: the factors come to 25
    // across and 8 up and down.
    splash->setPosition(position + eng::Vec2(25 * CosmeticRandom::signedUnit(), 12 * CosmeticRandom::signedUnit() / 1.5f));
    splash->runAction(eng::Sequence::create(eng::Animate::create(animation), eng::RemoveSelf::create()));
    return splash;
}

// --- laser --------------------------------------------------------------------

eng::IntrusivePtr<ShootsEffectLaser> ShootsEffectLaser::create(const eng::Vec2& start, const eng::Vec2& end) {
    auto beam = eng::make<ShootsEffectLaser>();
    eng::Texture2D* square = ImageManager::shared().texture("images/square.png");
    if (!beam || !square || !beam->initWithTexture(square, eng::Rect(0, 0, square->getContentSize().width,
                                                                     square->getContentSize().height)))
        return nullptr;
    const eng::Vec2 v = end - start;
    // With the anchor at the middle of the left edge, the beam turns and stretches from its start
    // and not about its centre.
    beam->setAnchorPoint(eng::Vec2(0, 0.5f));
    beam->setPosition(start);
    beam->setRotation(getDirectionByVector(v));
    const eng::Size size = beam->getContentSize();
    // Stretches the picture to the length of the shot and to a thickness of 2: for a square of 50,
    // a shot of 200 gives scales of 4 and 0.04. The other branches avoid a division by zero for a
    // picture without size.
    beam->setScale(size.width > 0 ? v.length() / size.width : v.length(), size.height > 0 ? 2 / size.height : 2);
    beam->setColor(eng::Color3B(255, 40, 30));
    beam->setOpacity(0);
    // Fades from clear to half strength and back, 0.1 seconds each way, and then leaves the scene.
    beam->runAction(eng::Sequence::create(eng::FadeTo::create(0.1f, 128), eng::FadeTo::create(0.1f, 0),
                                          eng::RemoveSelf::create()));
    return beam;
}

// --- lightning ----------------------------------------------------------------

eng::IntrusivePtr<ShootsEffectsLighting> ShootsEffectsLighting::create(Unit* shooter, Unit* target,
                                                                       const eng::Vec2& offset) {
    auto bolt = eng::make<ShootsEffectsLighting>();
    if (!bolt) return nullptr;
    bolt->shooter_ = shooter;
    bolt->target_ = target;
    bolt->offset_ = offset;
    const eng::Vec2 start = shooter->getPosition() + offset;
    // Targets within half the range get a set of frames of their own: with a range of 200, a
    // target 90 away uses the five "s" frames and one 110 away the ten others. Both sets run
    // through in 0.25 seconds and repeat.
    const bool near = start.distance(target->getPosition()) <= shooter->getRadius() / 2;
    auto animation = near ? framesAnimation("tesla_lighting::s%d.png", 1, 5, 0.25f)
                          : framesAnimation("tesla_lighting::%d.png", 1, 10, 0.25f);
    if (!animation) return nullptr;
    bolt->setSpriteFrame(animation->getFrames().front().get());
    bolt->setAnchorPoint(eng::Vec2(0, 0.5f));
    bolt->setPosition(start);
    bolt->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    // Turns and stretches the bolt at once; until then it has neither the direction nor the length
    // of the shot.
    bolt->update(0);
    bolt->scheduleUpdate();
    return bolt;
}

void ShootsEffectsLighting::update(float dt) {
    lifeTime_ -= dt;
    // Ends the bolt when its time is up or either end is lost. The return is needed because the
    // lines below read both units.
    if (lifeTime_ <= 0 || gone(target_.get()) || !shooter_) {
        unscheduleUpdate();
        removeFromParent();
        return;
    }
    // Both ends are read again each frame, so the bolt stays joined to a shooter and a target that
    // move.
    const eng::Vec2 start = shooter_->getPosition() + offset_;
    const eng::Vec2 v = target_->getPosition() - start;
    setPosition(start);
    setRotation(getDirectionByVector(v));
    const float width = getContentSize().width;
    // Stretches the frame to the distance: a frame 100 wide over 250 gives 2.5 along the bolt and
    // 0.4 across it.
    const float sx = width > 0 ? v.length() / width : 1;
    // As much thinner as it is longer; only a bolt of almost no length
    // keeps a bound on its thickness.
    setScale(sx, 1 / std::max(sx, kShortestStretch));
}

// --- followers -------------------------------------------------------------------

std::set<const Unit*>& ShootsEffectsElectro::targets() {
    // Holds the units that carry a spark now. The addresses are not references, so an effect must
    // take its unit out when it ends, or that unit could never get another.
    static std::set<const Unit*> set;
    return set;
}

std::set<const Unit*>& ShootsEffectsFire::fireTargets() {
    // Kept apart from the sparks, so one unit can burn and carry a spark at the same time.
    static std::set<const Unit*> set;
    return set;
}

eng::IntrusivePtr<ShootsEffectsElectro> ShootsEffectsElectro::create(Unit* target) {
    // Null is an ordinary answer here: a unit that already has a spark keeps that one.
    if (!target || hasEffect(target)) return nullptr;
    auto spark = eng::make<ShootsEffectsElectro>();
    if (!spark) return nullptr;
    if (auto frame = ImageManager::shared().spriteFrame("effects::electro.png")) spark->setSpriteFrame(frame.get());
    // A target marked "big" gets half as much again: a scale of 0.8 becomes 1.2.
    const float scale = target->extra().getScaleElectro() * (target->extra().getSizeElectro() == "big" ? 1.5f : 1.f);
    if (!spark->attach(target, target->extra().getPositionElectro(), scale)) return nullptr;
    spark->runAction(eng::RepeatForever::create(eng::Blink::create(0.3f, 2)));
    return spark;
}

bool ShootsEffectsElectro::attach(Unit* target, const eng::Vec2& offset, float scale) {
    target_ = target;
    offset_ = offset;
    setAnchorPoint(eng::Vec2(0.5f, 0));
    setScale(scale);
    setPosition(target->getPosition() + offset_);
    // Marks the unit as taken. ownSet gives the set that belongs to the kind of effect, so sparks
    // and flames can share this method and leave.
    ownSet().insert(target);
    registered_ = true;
    scheduleUpdate();
    return true;
}

// Covers an effect dropped without leave, for instance with its whole scene. It names the set
// outright, because a virtual call in a destructor no longer reaches a derived class.
ShootsEffectsElectro::~ShootsEffectsElectro() {
    if (registered_ && target_) targets().erase(target_.get());
}

void ShootsEffectsElectro::leave() {
    if (registered_ && target_) ownSet().erase(target_.get());
    // Cleared so that the destructor, which may run later, does not strike out a newer effect on
    // the same unit.
    registered_ = false;
    unscheduleUpdate();
    removeFromParent();
}

bool ShootsEffectsElectro::shouldGo() const {
    const Unit* t = target_.get();
    // The effect ends with its unit, with a resistance above 1.01, or once the amount has run down
    // to 0.001 or less. A resistance of exactly 1 does not end it.
    return gone(t) || t->getEffect().electroResist > 1.01f || t->getEffect().electroAmount <= 0.001f;
}

void ShootsEffectsElectro::update(float) {
    if (shouldGo()) {
        // Leaving the parent may drop the last reference to this object, so one is held until
        // leave has returned.
        eng::IntrusivePtr<eng::Node> keep(this);
        leave();
        return;
    }
    // An order above 1000 is used as it is; otherwise the effect stays two above its target. It is
    // worked out each frame since the target's order can change, but the parent is asked to
    // reorder only when it differs.
    const int z = orderAbove() > 1000 ? orderAbove() : target_->getLocalZOrder() + 2;
    if (getLocalZOrder() != z && getParent()) getParent()->reorderChild(this, z);
    setPosition(target_->getPosition() + offset_);
}

eng::IntrusivePtr<ShootsEffectsFire> ShootsEffectsFire::create(Unit* target) {
    if (!target || hasEffect(target)) return nullptr;
    auto fire = eng::make<ShootsEffectsFire>();
    if (!fire) return nullptr;
    if (auto frame = ImageManager::shared().spriteFrame("effects::flame.png")) fire->setSpriteFrame(frame.get());
    const std::string& body = target->getParamCollection().get("bodysize", "");
    // Without a "bodysize" the unit counts as 40 by 40. The fire circle gets a fifth of each side,
    // here 8 by 8.
    const eng::Vec2 size = body.empty() ? eng::Vec2(40, 40) : strToPoint(body);
    if (auto circle = FireCircle::create(0, 0.1f, 3, eng::Vec2(), eng::Size(size.x / 5, size.y / 5))) {
        circle->setPosition(paramPoint(target, "bodycenter"));
        fire->addChild(circle);
    }
    // Flickers without end between wide and low and narrow and tall, 0.15 seconds each way.
    fire->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.08f, 0.92f),
                                                                     eng::ScaleTo::create(0.15f, 0.95f, 1.05f))));
    if (!fire->attach(target, target->extra().getPositionFire(), target->extra().getScaleFire())) return nullptr;
    fire->setLocalZOrder(target->getLocalZOrder() + 2);
    return fire;
}

ShootsEffectsFire::~ShootsEffectsFire() {
    // Takes the unit out of the set of flames here and clears the mark, so that the base
    // destructor, which runs next, does not strike the same unit from the set of sparks.
    if (registered_ && target_) fireTargets().erase(target_.get());
    registered_ = false;
}

bool ShootsEffectsFire::shouldGo() const {
    const Unit* t = target_.get();
    return gone(t) || t->getEffect().fireResist > 1.01f || t->getEffect().fireAmount <= 0.001f;
}

// --- flame stream ----------------------------------------------------------------

eng::IntrusivePtr<ShootsEffectsWildFire> ShootsEffectsWildFire::create(const eng::Vec2& from, const eng::Vec2& to,
                                                                       float duration) {
    auto node = eng::make<ShootsEffectsWildFire>();
    if (!node) return nullptr;
    // The height is turned over before the angle is taken: a stream from (0, 0) to (30, 40) is
    // measured as (30, -40).
    const float angle = getDirectionByVector(eng::Vec2(to.x - from.x, -(to.y - from.y)));
    // The length is passed in units of 120, so a target 240 away gives 2.
    auto groove = FireGroove::create(angle, from.distance(to) / 120, duration);
    if (!groove) return nullptr;
    groove->setPosition(from);
    node->addChild(groove);
    node->setLocalZOrder(1000);
    node->setGlobalZOrder(1);
    // The node stays one second longer than the stream itself and then removes itself.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(duration + 1), eng::RemoveSelf::create()));
    return node;
}

// --- crystals and burning ground ---------------------------------------------------

eng::IntrusivePtr<ShootsEffectsIce> ShootsEffectsIce::create(Unit* shooter, const eng::Vec2& position, float duration) {
    eng::IntrusivePtr<ShootsEffectsIce> ice(new ShootsEffectsIce());
    if (!ice->init(shooter, position, duration)) return nullptr;
    return ice;
}

bool ShootsEffectsIce::init(Unit* shooter, const eng::Vec2& position, float duration) {
    if (!eng::Sprite::init() || !NodeExt::init()) return false;
    shooter_ = shooter;
    duration_ = duration;
    {
        // The block keeps the "index" macro alive for the load alone. Its random value from 1 to 3
        // can pick among variants of the layout.
        MacroScope macros{{"index", toStr(CosmeticRandom::range(1, 3))}};
        // The old path is used only when it exists and the new one does not; with neither, the new
        // path is tried.
        NodeExt::load(isDocExist(getXmlPath()) || !isDocExist(getOldXmlPath()) ? getXmlPath() : getOldXmlPath());
    }
    setPosition(position);
    setLocalZOrder(-9999);
    runEvent("oncreate");
    scheduleUpdate();
    return true;
}

// Null when the shooter has no crystals. The list lives in the map, so the pointer must not be
// kept past the next change there.
const std::vector<eng::IntrusivePtr<ShootsEffectsIce>>* ShootsEffectsIce::crystalsOf(const Unit* shooter) {
    auto it = crystalMap().find(shooter);
    return it == crystalMap().end() ? nullptr : &it->second;
}

// Takes this crystal off its shooter's list and drops the entry with the last one. That may
// release the map's last reference to this object, so the caller must hold one of its own.
void ShootsEffectsIce::forget() {
    auto& map = crystalMap();
    auto it = map.find(shooter_);
    if (it == map.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }), list.end());
    if (list.empty()) map.erase(it);
}

void ShootsEffectsIce::update(float dt) {
    elapsed_ += dt;
    // Past 1.5 seconds the opacity follows the time left, at full 200 until the last second: with
    // a duration of 4 it is 200 at 2.5 seconds and 100 at 3.5. The clamp keeps a step past the end
    // from going below zero.
    if (elapsed_ > 1.5f) setOpacity(uint8_t(std::clamp(std::min(1.f, duration_ - elapsed_) * 200.f, 0.f, 200.f)));
    if (elapsed_ > duration_) {
        // forget and removeFromParent may each drop a reference, so one is held here until both
        // are done.
        eng::IntrusivePtr<eng::Node> keep(this);
        unscheduleUpdate();
        if (remembered()) forget();
        removeFromParent();
    }
}

eng::IntrusivePtr<ShootsEffectsFireLand> ShootsEffectsFireLand::create(const eng::Vec2& position, float duration) {
    eng::IntrusivePtr<ShootsEffectsFireLand> land(new ShootsEffectsFireLand());
    // Burning ground goes through the same init as the crystals but belongs to no shooter.
    if (!land->init(nullptr, position, duration)) return nullptr;
    return land;
}

// --- the factory -------------------------------------------------------------------

void ShootsEffectsClear() { crystalMap().clear(); }

std::vector<eng::IntrusivePtr<eng::Node>> ShootsEffectsCreate(Unit* shooter, Unit* target,
                                                              const std::string& description) {
    // Stays empty for a missing unit, an unknown type or an effect that could not be made, so a
    // caller has to allow for no nodes at all.
    std::vector<eng::IntrusivePtr<eng::Node>> out;
    if (!shooter || !target) return out;
    const ParamCollection params(description);
    const std::string& type = params.get("type", "");
    auto point = [&params](const std::string& key) {
        const std::string& v = params.get(key, "");
        return v.empty() ? eng::Vec2() : strToPoint(v);
    };
    if (type == "bullet") {
        if (auto n = ShootsEffectsBullet::create(target->getPosition())) out.push_back(n);
    } else if (type == "laser") {
        // Aims 20 above the target's position, not at the position itself.
        if (auto n = ShootsEffectLaser::create(laserStart(shooter, params), target->getPosition() + eng::Vec2(0, 20)))
            out.push_back(n);
    } else if (type == "lighting") {
        if (auto n = ShootsEffectsLighting::create(shooter, target, point("offset"))) out.push_back(n);
        // The spark comes on top of the bolt, and only when the target has none yet, so a second
        // shot in a row may return the bolt alone.
        if (auto n = ShootsEffectsElectro::create(target)) out.push_back(n);
    } else if (type == "wildfire") {
        const eng::Vec2 from = shooter->getPosition() + point("offset");
        const eng::Vec2 to = target->getPosition() + paramPoint(target, "head");
        // A missing duration counts as 1 second; a text that does not begin with a number reads as
        // 0.
        if (auto n = ShootsEffectsWildFire::create(from, to, float(std::atof(params.get("duration", "1").c_str())))) out.push_back(n);
    } else if (type == "fire") {
        if (auto n = ShootsEffectsFire::create(target)) out.push_back(n);
    } else if (type == "ice") {
        auto& map = crystalMap();
        auto it = map.find(shooter);
        // A shooter whose crystals still stand gets no new ones: each starts its 2 seconds afresh,
        // so one already 1.2 seconds old has 2 more to go. Nothing is returned for them, as they
        // were handed out when made.
        if (it != map.end() && !it->second.empty()) {
            for (auto& crystal : it->second) {
                crystal->setDuration(2);
                crystal->setElapsed(0);
            }
        } else {
            Crystals made;
            for (const eng::Vec2& p : crystalPoints(shooter))
                if (auto n = ShootsEffectsIce::create(shooter, p, 2)) made.push_back(n);
            // The nodes are copied to the result before the list is moved into the map, which
            // leaves it without them.
            for (auto& n : made) out.push_back(n);
            // An empty list is not stored. The next shot then draws new random rings, which may
            // meet the road where these did not.
            if (!made.empty()) map[shooter] = std::move(made);
        }
    } else if (type == "fire_land") {
        if (auto n = ShootsEffectsFireLand::create(target->getPosition(), 4)) out.push_back(n);
    }
    return out;
}
