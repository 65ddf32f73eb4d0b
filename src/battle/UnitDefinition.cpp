// The unit definition format: the keys of the document element and its
// child elements (documented with the class in Unit.h).
#include <cctype>

#include "framework/SplitText.h"
#include "battle/Unit.h"
#include "battle/UnitSkillFactory.h"
#include "framework/ValueConvert.h"
#include "framework/ValueRandom.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

namespace {

// Keys of the form bullet_params followed by digits carry a shot number: bullet_params2 describes
// shot 2. Any other ending leaves the key to NodeExt.
const std::string kBulletParams = "bullet_params";
// Shot numbers beyond this are ignored rather than growing a list to any size.
constexpr int kMaxShotNumber = 1024;

// Empty text is refused, so the bare key bullet_params isn't read as a shot number.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    // The cast is needed because isdigit is undefined for negative char values, which bytes beyond
    // ASCII can be.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void Unit::load(const pugi::xml_node& element) {
    // A range in a definition ("90..110") is the battle's: every path that
    // plays the battle reads the same definitions in the same order.
    valueRandom::BattleDraws battle;
    // The state is started only after the whole element has been read, so it begins with the
    // loaded values. A unit whose machine has no current state starts none.
    NodeExt::load(element);
    if (FiniteState::State* current = current_state()) start(current->get_name());
}

// Handles one definition key and returns whether it was recognised. Branches here use the value
// with its macros expanded, and a key unknown here goes on to NodeExt.
bool Unit::setProperty(const std::string& name, const std::string& raw) {
    const std::string value = xmlLoader::macros::parse(raw);
    if (name == "radius") {
        radius_ = strToFloat(value);
    } else if (name == "health") {
        // One value fills the default, the maximum and the current health: health 100 gives a unit
        // at 100 of 100. Setting the key again on a damaged unit therefore also refills it.
        defaultHealth_ = health_ = currentHealth_ = strToFloat(value);
    } else if (name == "velocity") {
        // The default velocity is set along with the current one, so the two agree after loading.
        mover_.setVelocity(strToFloat(value));
        mover_.setDefaultVelocity(strToFloat(value));
    } else if (name == "unittype") {
        type_ = strToUnitType(value);
    } else if (name == "effect_on_shoot") {
        effectOnShoot_ = value;
    } else if (name == "level") {
        level_ = unsigned(strToInt(value));
    } else if (name == "maxlevel") {
        maxLevel_ = unsigned(strToInt(value));
    } else if (name == "damagebysector") {
        damageBySector_ = strToBool(value);
    } else if (name == "sectorangle") {
        damageBySectorAngle_ = strToFloat(value);
    } else if (name == "maxtargets") {
        maxTargets_ = strToInt(value);
    } else if (name == "unitlayer") {
        unitLayer_ = value.empty() ? UnitLayer::any : strToUnitLayer(value);
    } else if (name == "sound_onmove") {
        soundMove_ = value;
    } else if (name == "lifecost") {
        lifeCost_ = strToInt(value);
    } else if (name == "allowtargets") {
        // Layers are added to the list, not put in place of it, so a second allowtargets key
        // extends the first. Empty pieces are skipped: "a,,b" adds two layers.
        for (const std::string& layer : splitText(value, ','))
            if (!layer.empty()) allowTargets_.push_back(strToUnitLayer(layer));
    } else if (name == "bullet") {
        bullet_ = value;
    } else if (name.compare(0, kBulletParams.size(), kBulletParams) == 0 &&
               allDigits(name.substr(kBulletParams.size()))) {
        // The digits after the prefix become the shot index; setBulletParams checks its range.
        setBulletParams(strToInt(name.substr(kBulletParams.size())), value);
    } else if (name == "additionalZorder") {
        additionalZ_ = strToInt(value);
    } else if (name == "fsm.push_event") {
        push_event_by_name(value);
    } else if (name == "fsm.state_move.alwaysmove") {
        setAlwaysMove(strToBool(value));
    } else if (name == "pairunitname") {
        pairUnitName_ = value;
    } else if (name == "name2") {
        setName(value);
    } else if (name == "touches") {
        setTouches(strToInt(value));
    } else {
        // The base class gets the raw text, not the expanded value.
        return NodeExt::setProperty(name, raw);
    }
    return true;
}

// "0,10,20x30|90,-10,-20x30": for this shot, the entry of key angle 0 (start
// rotation 10, offset 20x30) and the entry of key angle 90.
void Unit::setBulletParams(int shot, const std::string& value) {
    // Shot numbers index the list directly, so 0 to 1024 are accepted and a list never grows here
    // beyond 1025 places.
    if (shot < 0 || shot > kMaxShotNumber) return;
    for (const std::string& entry : splitText(value, '|')) {
        const std::vector<std::string> fields = splitText(entry, ',');
        if (fields.empty()) continue;
        BulletParams params;
        // The angle is read as a whole number, so entries written for the same angle in different
        // shots meet under the same float key.
        params.angle = float(strToInt(fields[0]));
        params.rotation = fields.size() > 1 ? float(strToInt(fields[1])) : 0.f;
        params.offset = fields.size() > 2 ? strToPoint(fields[2]) : eng::Vec2();
        std::vector<BulletParams>& list = bulletParams_[params.angle];
        // The list of an angle is indexed by shot. Giving shot 2 first makes three places, with
        // shots 0 and 1 left at default parameters until their own keys fill them. The same angle
        // and shot given twice keeps the later entry.
        if (list.size() < size_t(shot) + 1) list.resize(size_t(shot) + 1);
        list[size_t(shot)] = params;
    }
}

// Handles one child element by name and returns whether it was recognised; names unknown here go
// on to NodeExt.
bool Unit::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == "machine_unit") {
        MachineExt::load(element);
    } else if (name == "effects") {
        shootEffect_.load(element);
        // Must follow the load above, since the defence values are copied out of the shoot effect
        // just read.
        effect_.copyDefenceFrom(shootEffect_);
    } else if (name == "mover") {
        mover_.load(element);
    } else if (name == "extraproperties") {
        extra_.load(element);
    } else if (name == "skills") {
        loadSkills(element);
    } else {
        return NodeExt::loadXmlEntity(name, element);
    }
    return true;
}

// Skills are kept in document order. An element with an unknown name, or one whose init returns
// false, adds nothing, and the rest still load.
void Unit::loadSkills(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        eng::IntrusivePtr<UnitSkill> skill = createUnitSkill(child.name());
        if (skill && skill->init(child)) skills_.push_back(skill);
    }
}
