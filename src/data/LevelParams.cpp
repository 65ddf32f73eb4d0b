/*
 * Builds the level table from the campaign list and the map files, answers questions about it, and
 * turns a finished level into gold and stars. onCreate() reads the list, has loadMap() add the
 * values of each map, and pays the starting gold last; later queries look levels up in memory
 * through find(). The getters take the mode as an argument, whereas onLevelStarted() and
 * onLevelFinished() ask the installed mode source, so it must still be in place when they run.
 * Player progress is not part of the table but is read from UserData when needed.
 */
#include "data/LevelParams.h"

#include "data/ScoreCounter.h"
#include "documents/DocumentExists.h"
#include "documents/DocumentLoader.h"
#include "data/LevelPaths.h"
#include "data/Trade.h"
#include "data/UserData.h"
#include "framework/ValueConvert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kStartingGoldPaid = "award_was_obtained_for_real_default";
const char* const kLevelStars = "levelstars_";

// Counts element children only, so comments or text between the waves do not add to the number.
int64_t countElements(const pugi::xml_node& node) {
    int64_t count = 0;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) ++count;
    return count;
}

int clampToInt(long long v) {
    return int(std::clamp(v, (long long)std::numeric_limits<int>::min(), (long long)std::numeric_limits<int>::max()));
}

}  // namespace

void LevelParams::onCreate() {
    startingGold_ = loadDoc("ini/realgold.xml")->document_element().child("default").attribute("value").as_int(0);

    DocPtr levels = loadDoc("ini/levels.xml");
    for (pugi::xml_node element : levels->document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        // A missing index reads as 0 and files the level under 0.
        const long long index = element.attribute("index").as_llong(0);
        if (index < 0) continue;  // no map file could carry it
        Level level;
        level.starGold = {element.attribute("star1").as_int(1), element.attribute("star2").as_int(1),
                          element.attribute("star3").as_int(1)};
        level.hardGold = element.attribute("starhard").as_llong(0);
        level.extraHardStars = element.attribute("starshard").as_llong(0);
        level.excludeText = element.attribute("excludetext").as_string();
        level.chests = element.attribute("chests").as_bool(true);
        level.bonus = element.attribute("bonus").as_bool(false);
        level.unlockRegion = element.attribute("unlockregion").as_string();
        loadMap(uint64_t(index), level);
        // A repeated index replaces the whole earlier entry, map values included.
        levels_[uint64_t(index)] = std::move(level);
    }

    payStartingGold();
}

void LevelParams::payStartingGold() {
    // The flag is written before the gold so that the one save of the gold
    // stores both: a new player is paid exactly once.
    UserData& user = UserData::shared();
    // The trade is refused once the flag is set, so calling this again for the same player changes
    // nothing.
    Trade::pay(kScoreGold, startingGold_)
        .require(user.get(kStartingGoldPaid, 0) == 0, TradeRefusal::Unavailable)
        .giveFirst()
        .give([&user] {
            user.write(kStartingGoldPaid, "1");
            return true;
        })
        .run();
}

void LevelParams::loadMap(uint64_t index, Level& level) const {
    const std::string file = levelMapFile(index);
    // Without a map file the level stays in the table with 0 waves, lives and start money and an
    // empty region.
    if (!isDocExist(file)) return;
    DocPtr doc = loadDoc(file);
    pugi::xml_node root = doc->document_element();
    pugi::xml_node normal = root.child("normal") ? root.child("normal") : root;
    // Hard mode has no fallback to the root: without this element the node is empty, and its
    // attributes read as 0.
    pugi::xml_node hard = root.child("hard");
    level.region = root.attribute("region").as_string();
    level.startMoneyNormal = normal.attribute("startscore").as_llong(0);
    level.livesNormal = normal.attribute("healths").as_llong(0);
    level.excludeNormal = normal.attribute("exclude").as_string();
    level.startMoneyHard = hard.attribute("startscore").as_llong(0);
    level.livesHard = hard.attribute("healths").as_llong(0);
    // The wave lists are children of the root, even when the other values come from the normal
    // element.
    level.wavesNormal = countElements(root.child("waves"));
    level.wavesHard = countElements(root.child("waves_hard"));
}

const LevelParams::Level* LevelParams::find(uint64_t index) const {
    auto it = levels_.find(index);
    return it == levels_.end() ? nullptr : &it->second;
}

// Any value other than 1 counts as normal.
bool LevelParams::isHard() const { return modeSource_ && modeSource_() == 1; }

void LevelParams::fetch(std::vector<uint64_t>& indices) const {
    for (const auto& [index, level] : levels_) indices.push_back(index);
}

std::optional<uint64_t> LevelParams::lastLevel() const {
    // The map is sorted by index, so walking it backwards meets the highest campaign level first.
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
        if (!it->second.bonus) return it->first;
    return std::nullopt;
}

bool LevelParams::isBonus(uint64_t index) const {
    const Level* level = find(index);
    return level && level->bonus;
}

bool LevelParams::isLocked(uint64_t index, std::string* region) const {
    const Level* level = find(index);
    if (!level || level->unlockRegion.empty()) return false;
    // Written before the wins are checked, so the name is filled in for an open level too; only
    // the return value tells whether it is locked.
    if (region) *region = level->unlockRegion;
    UserData& user = UserData::shared();
    for (const auto& [i, other] : levels_) {
        // Bonus levels in the region do not have to be won. If no campaign level carries the
        // region, the loop finds nothing to hold the level back and it is open.
        if (other.bonus || other.region != level->unlockRegion) continue;
        if (user.level_getScoresByIndex(int(i), 0) < 1) return true;
    }
    return false;
}

bool LevelParams::hasChests(int64_t index) const {
    // A negative index is caught before the cast, which would turn it into a huge unsigned number.
    const Level* level = index < 0 ? nullptr : find(uint64_t(index));
    return !level || level->chests;
}

unsigned LevelParams::getMaxStars(uint64_t index, bool hard) const {
    const Level* level = find(index);
    if (!level) return 0;
    // The hard figure is only the extra stars of that mode, not the three of normal mode on top; a
    // negative entry counts as 0.
    return hard ? unsigned(std::clamp<int64_t>(level->extraHardStars, 0, std::numeric_limits<int32_t>::max()))
                : unsigned(level->starGold.size());
}

unsigned LevelParams::getAwardGold(uint64_t index, int stars, bool hard) const {
    const Level* level = find(index);
    if (!level || stars <= 0) return 0;
    // More stars than the list holds are paid as its best result.
    const std::size_t slot = std::min<std::size_t>(std::size_t(stars), level->starGold.size()) - 1;
    // In hard mode the award is the same for any positive number of stars.
    const int64_t gold = hard ? level->hardGold : level->starGold[slot];
    // The tripling happens here, so callers must not apply it again: two stars on a level with
    // star2 150 give 450.
    const float award = float(gold) * 3.0f;
    // A negative award pays nothing; a huge one is capped.
    if (!(award > 0)) return 0;
    // Checked before the cast, because converting a float beyond the range of unsigned is
    // undefined.
    if (award >= float(std::numeric_limits<unsigned>::max())) return std::numeric_limits<unsigned>::max();
    return unsigned(award);
}

int64_t LevelParams::getFuel(uint64_t index, bool hard) const {
    const Level* level = find(index);
    return level ? (hard ? level->fuelHard : level->fuelNormal) : 0;
}

int64_t LevelParams::getWaveCount(uint64_t index, bool hard) const {
    const Level* level = find(index);
    return level ? (hard ? level->wavesHard : level->wavesNormal) : 0;
}

int64_t LevelParams::getLives(uint64_t index, bool hard) const {
    const Level* level = find(index);
    return level ? (hard ? level->livesHard : level->livesNormal) : 0;
}

int64_t LevelParams::getStartGear(uint64_t index, bool hard) const {
    const Level* level = find(index);
    return level ? (hard ? level->startMoneyHard : level->startMoneyNormal) : 0;
}

std::string LevelParams::getExclude(uint64_t index, bool hard) const {
    const Level* level = find(index);
    // The two modes draw on different files: the hard list is the excludetext of the campaign
    // list, the normal one the exclude of the map file.
    return level ? (hard ? level->excludeText : level->excludeNormal) : std::string();
}

void LevelParams::onLevelStarted(uint64_t index) {
    // The 64-bit amount is clamped to int because a plain narrowing could change its size or sign.
    ScoreCounter::shared().subMoney(kScoreFuel, clampToInt(getFuel(index, isHard())), true);
}

void LevelParams::onLevelFinished(uint64_t index, int stars) {
    const bool hard = isHard();
    // The win's gold is paid (a loss pays 0, and the wallet still hears it).
    Trade::pay(kScoreGold, clampToInt((long long)getAwardGold(index, stars, hard))).run();
    ScoreCounter& scores = ScoreCounter::shared();
    // A loss ends here and leaves the stored stars alone.
    if (stars <= 0) return;

    if (hard) {
        const Level* level = find(index);
        // A hard win ignores the stars passed in and counts as three plus the level's extra ones,
        // so starshard 2 gives 5. The extra is clamped before the addition and the sum after it,
        // so neither step can overflow.
        stars = clampToInt(3 + (level ? clampToInt(level->extraHardStars) : 0LL));
    }
    UserData& user = UserData::shared();
    const std::string key = kLevelStars + toStr(index);
    const int previous = user.get(key, 0);
    // Only the improvement counts: a best of 2 beaten by 3 gains 1, while a replay with 1 star
    // gains 0 and writes the old best back. Both modes share one key, so a hard win worth 5 after
    // a normal 3 adds 2.
    const int gain = std::max(stars - previous, 0);
    // The best result is written before the stars are counted, so that the
    // one save stores both and a replay can never count them twice.
    user.write(key, previous + gain);
    scores.change(kScoreStars, gain, true);
}
