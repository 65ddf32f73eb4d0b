#include "data/UserData.h"

#include "data/ScoreCounter.h"
#include "data/Achievements.h"
#include "data/LevelParams.h"
#include "data/kxTowersInfo.h"
#include "engine/Log.h"
#include "framework/Language.h"
#include "framework/LoaderServices.h"
#include "framework/ValueConvert.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

const char* const kVersion = "version";
const int kCurrentVersion = 2;
const char* const kCurrent = "current";
const char* const kSessionNumber = "session_number";

// A profile's element sits beside the common values, so its name must be
// one an element can have and not one of theirs.
bool isProfileName(const std::string& name) {
    if (name.empty()) return true;
    if (name == kVersion || name == kCurrent || name == kSessionNumber) return false;
    if (!std::isalpha((unsigned char)name[0])) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
}

// A save is trusted only when the score counter's words in it check.
bool checkSave(const pugi::xml_document& doc, std::string& reason) {
    return ScoreCounter::storedAmountsIntact(doc, reason);
}

}  // namespace

UserData::UserData() : kxUserData(&checkSave) {}

void UserData::onCreate() {
    Language::LoadChoice = [] { return UserData::shared().lang_get(); };
    Language::StoreChoice = [](const std::string& column) { UserData::shared().lang_set(column); };
    loaderServices::setSettingLookup(
        [](const std::string& key, bool fallback) { return UserData::shared().get(key, fallback); });
}

void UserData::clear() {
    // The open tutorial is counted in the progress being dropped, not in
    // the fresh one.
    ProgressDropping.pushevent();
    clearValues({kVersion, kCurrent, kSessionNumber, "activated", "userlanguage", "sound_enabled", "music_enabled",
                 "use_fullscreen"});
    ScoreCounter& scores = ScoreCounter::shared();
    for (int kind : {kScoreGold, kScoreLives, kScoreBattleMoney, kScoreTime, kScoreFuel}) scores.setMoney(kind, 0, false);
    reloadProgress();
}

void UserData::reloadProgress() {
    // A player new to this profile, or one starting over, is paid the
    // starting gold as at a first start.
    if (LevelParams::isCreated()) LevelParams::shared().payStartingGold();
    // Tables not built yet will read the progress when they are.
    if (kxTowersInfo::isCreated()) kxTowersInfo::shared().clear();
    // The inventory reads the progress and rebuilds the equipment, then
    // the quests read it.
    ProgressReloaded.pushevent();
    if (Achievements::isCreated()) Achievements::shared().clear();
}

bool UserData::switchProfile(const std::string& name) {
    if (!isProfileName(name)) {
        eng::logAt(eng::LogLevel::Warning, "profile [%s] is not a name a save can hold; the profile in use stays",
                   name.c_str());
        return false;
    }
    ProgressDropping.pushevent();
    setProfile(name);
    commondata_write(kCurrent, name);
    write("activated", std::string("true"));
    if (ScoreCounter::isCreated()) ScoreCounter::shared().reload();
    reloadProgress();
    return true;
}

bool UserData::hasChosenProfile() {
    return !commondata_get_str(kCurrent).empty() || commondata_get("activated", false);
}

void UserData::restoreProfile() {
    const std::string current = commondata_get_str(kCurrent);
    if (current == getProfile()) return;
    if (isProfileName(current)) {
        setProfile(current);
    } else {
        eng::logAt(eng::LogLevel::Warning, "save: the profile in use [%s] is not a name a save can hold; profile 1 is used",
                   current.c_str());
    }
}

bool UserData::save() {
    // The version lives outside any profile: it tells how to read all of
    // them.
    commondata_write(kVersion, kCurrentVersion);
    return kxUserData::save();
}

int UserData::version() { return commondata_get(kVersion, 1); }

int UserData::tower_upgradeLevel(const std::string& name) { return get("tower_upgrade_level" + name, 0); }

void UserData::tower_upgradeLevel(const std::string& name, int level) { write("tower_upgrade_level" + name, level); }

int UserData::bonusitem_add(const std::string& name, int delta) {
    const long long sum = (long long)bonusitem_count(name) + delta;
    const int count = int(std::clamp(sum, 0LL, (long long)INT32_MAX));
    write("bonusitem" + name, count);
    return count;
}

int UserData::bonusitem_count(const std::string& name) { return get("bonusitem" + name, 0); }

int UserData::records_setByLevel(int level, int scores) {
    const int kept = std::max(get("levelsscores" + toStr(level), 0), scores);
    write("levelsscores" + toStr(level), kept);
    // The sum walks the stored records, never every level up to the stored
    // frontier, which a damaged save may put at two billion.
    long long total = 0;
    const long long passed = level_getCountPassed();
    const std::string prefix = "levelsscores";
    for (pugi::xml_node record : valuesRoot().children()) {
        const std::string name = record.name();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || toStr(strToInt(digits)) != digits) continue;
        if (strToInt(digits) <= passed) total += get(name, 0);
    }
    write("totalscores", int(std::clamp(total, (long long)INT32_MIN, (long long)INT32_MAX)));
    return kept;
}

int UserData::records_total() { return get("totalscores", 0); }
