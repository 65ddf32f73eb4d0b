/*
 * Reads the gear parameters into maps and answers price, power and chance questions from them, and
 * draws the gear of an award. onCreate() fills the maps, and the other methods just read them.
 * Level lookups go through entry(), which gives 0 for what the tables do not cover, so callers
 * need no range check. Gear kinds are first translated into characteristics, because the tables
 * are keyed by those. The expansion price also depends on the live capacity held by InventoryGear.
 */
#include "inventory/GearsBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "documents/DocumentLoader.h"
#include "inventory/GearKinds.h"
#include "inventory/InventoryGear.h"

namespace {

// Levels beyond this are not read: a damaged "maxlevel" must not make the
// tables eat the memory.
constexpr unsigned kMaxLevels = 100;

const char* const kLevelTables[] = {"timeupgrade", "timeextract", "timeattach", "costupgrade", "costcell"};
const char* const kCharacteristics[] = {"damage", "radius", "rate", "crit", "critvalue"};

// A missing element is an empty pugixml node whose attributes give their defaults, so its table is
// full of zeros, not absent.
std::vector<float> readTable(const pugi::xml_node& element, unsigned levels) {
    std::vector<float> table(levels, 0.f);
    const float value = element.attribute("value").as_float(1);
    for (unsigned i = 1; i <= levels; ++i) {
        const std::string name = "v" + std::to_string(i);
        table[i - 1] = value * element.attribute(name.c_str()).as_float(0);
    }
    return table;
}

int toInt(double value) {
    // Written as a negation so that NaN gives 0 too. The upper limit is needed because casting a
    // double beyond the int range is undefined.
    if (!(value > 0)) return 0;
    return value >= double(INT_MAX) ? INT_MAX : int(value);
}

}  // namespace

void GearsBase::onCreate() {
    DocPtr doc = loadDoc("ini/gearparams.xml");
    pugi::xml_node root = doc->document_element();
    // Without a "maxlevel" this is 0: the tables stay empty, lookups give 0 and no award can be
    // drawn.
    maxLevel_ = std::min(root.attribute("maxlevel").as_uint(0), kMaxLevels);
    expand_ = root.attribute("inventoryexpand").as_uint(0);

    for (const char* name : kLevelTables) tables_[name] = readTable(root.child(name), maxLevel_);
    for (const char* group : {"powers", "probabilities"}) {
        for (const char* name : kCharacteristics) {
            // The group is part of the key, as in "powers/damage", because both groups use the
            // same characteristic names.
            tables_[std::string(group) + "/" + name] = readTable(root.child(group).child(name), maxLevel_);
        }
    }
    // The critical chance is added to a tower's own, so without a file it
    // must add nothing; the factors default to 1.
    for (const char* name : kCharacteristics) {
        const float neutral = std::string(name) == "crit" ? 0.f : 1.f;
        base_[name] = root.child("base").child(name).attribute("v").as_float(neutral);
    }
    rollCeiling_ = 0;
    for (const char* name : kCharacteristics) {
        // Runs after the tables are filled. With entries 50, 20 and 5 as the only chances the
        // ceiling is 50.
        for (float p : tables_["probabilities/" + std::string(name)]) rollCeiling_ = std::max(rollCeiling_, p);
    }
}

float GearsBase::entry(const std::string& table, int level) const {
    auto it = tables_.find(table);
    // level < 1 is tested before the cast, as a negative level would turn into a huge size_t.
    if (it == tables_.end() || level < 1 || size_t(level) > it->second.size()) return 0;
    return it->second[size_t(level - 1)];
}

float GearsBase::base(const std::string& name) const {
    auto it = base_.find(name);
    return it == base_.end() ? 0.f : it->second;
}

float GearsBase::power(const std::string& kind, int level) const {
    const std::string characteristic = gearCharacteristic(kind);
    return characteristic.empty() ? 0.f : entry("powers/" + characteristic, level);
}

float GearsBase::probabilityOf(const std::string& kind, int level) const {
    const std::string characteristic = gearCharacteristic(kind);
    return characteristic.empty() ? 0.f : entry("probabilities/" + characteristic, level);
}

int GearsBase::costRate(long long seconds) const {
    if (seconds <= 0) return 0;
    // The price grows with the square root of the minutes: 60 seconds cost 10, 240 cost 20, an
    // hour 77 (77.4 cut down).
    return toInt(std::sqrt(double(seconds) / 60.0) * 10.0);
}

int GearsBase::costExpandInventory() const {
    const double capacity = double(InventoryGear::shared().capacity());
    // The factor stays 1 up to 101 cells. With an expansion of 10, 100 cells give 310 gold, and
    // 125 cells give sqrt(25) = 5 times 310, so 1550.
    const double factor = std::max(std::sqrt(std::max(0.0, capacity - kDefaultInventoryCapacity)), 1.0);
    return toInt(factor * (double(expand_) + 300.0));
}

bool rollTheDiceForGear(std::string& name, int& level) {
    GearsBase& base = GearsBase::shared();
    struct Candidate {
        const char* kind;
        int level;
        float chance;
    };
    std::vector<Candidate> entries;
    bool anyChance = false;
    for (int l = 1; l <= base.maxLevel(); ++l) {
        for (const char* kind : kGearKinds) {
            // Entries without a chance are listed too, but no roll is below 0, so they are not
            // kept.
            entries.push_back({kind, l, base.probabilityOf(kind, l)});
            anyChance = anyChance || entries.back().chance > 0;
        }
    }
    // Leaves before name and level are touched. It also guarantees the fallback below an entry
    // with a chance above 0, so chosen is not null at the end.
    if (!anyChance) return false;

    const int ceiling = int(std::min(base.probability(), float(INT_MAX)));
    // Each round keeps the entries whose chance beats a roll; a round that
    // keeps none is rolled again. Tiny chances could make that go on for
    // ever, so after many empty rounds one entry is picked by its chance.
    constexpr int kRounds = 1000;
    std::vector<const Candidate*> kept;
    for (int round = 0; round < kRounds && kept.empty(); ++round) {
        for (const Candidate& c : entries) {
            // A largest chance below 1 is cut to a ceiling of 0, and a modulo by 0 is undefined,
            // so the raw roll is used.
            const int r = ceiling == 0 ? std::rand() : std::rand() % ceiling;
            // With a ceiling of 50 the roll is 0 to 49: an entry of 20 passes for 0 to 19, and one
            // of 50 passes every time, so the first round is enough.
            if (float(r) < c.chance) kept.push_back(&c);
        }
    }
    const Candidate* chosen = nullptr;
    if (!kept.empty()) {
        // Among the kept entries the pick is even; their chances have counted already in the roll.
        chosen = kept[size_t(std::rand()) % kept.size()];
    } else {
        double total = 0;
        for (const Candidate& c : entries) total += std::max(0.f, c.chance);
        // Dividing by RAND_MAX + 1 keeps pick below total. With chances 0.2 and 0.3 a pick of 0.25
        // passes the first entry, and the remaining 0.05 falls into the second.
        double pick = double(std::rand()) / (double(RAND_MAX) + 1.0) * total;
        for (const Candidate& c : entries) {
            if (c.chance <= 0) continue;
            // Set before the test, so that if rounding carries pick past the end, the last entry
            // with a chance is still chosen.
            chosen = &c;
            if (pick < c.chance) break;
            pick -= c.chance;
        }
    }
    name = chosen->kind;
    level = chosen->level;
    return true;
}
