/*
 * Picks the game service in use and implements the local one on top of the user data. Installing a
 * service replaces one shared pointer, and the local service's static readers parse the same keys
 * that its two reporting methods write.
 */
#include "services/GameServices.h"

#include <algorithm>

#include "framework/SplitText.h"
#include "data/UserData.h"

namespace {

const char* const kRecord = "gameservices_record";
const char* const kAchievements = "gameservices_achievements";

std::shared_ptr<GameServices>& installed() {
    static std::shared_ptr<GameServices> services;
    return services;
}

}  // namespace

// The reference does not own the service: installing another one can destroy the object it refers
// to.
GameServices& GameServices::current() {
    static LocalGameServices local;
    return installed() ? *installed() : local;
}

void GameServices::install(std::shared_ptr<GameServices> services) { installed() = std::move(services); }

void LocalGameServices::submitRecord(int total) {
    UserData& user = UserData::shared();
    // An unset record reads as 0, so a total of 0 or less is not stored.
    if (total <= user.get(kRecord, 0)) return;
    user.write(kRecord, total);
    user.save();
}

void LocalGameServices::unlockAchievement(const std::string& name) {
    // The list is kept as text: a name cannot hold its separator.
    if (name.empty() || name.find(',') != std::string::npos || isUnlocked(name)) return;
    UserData& user = UserData::shared();
    const std::string list = user.get_str(kAchievements);
    user.write(kAchievements, list.empty() ? name : list + "," + name);
    user.save();
}

int LocalGameServices::bestRecord() { return UserData::shared().get(kRecord, 0); }

std::vector<std::string> LocalGameServices::unlockedAchievements() {
    std::vector<std::string> names;
    for (const std::string& name : splitText(UserData::shared().get_str(kAchievements), ','))
        if (!name.empty()) names.push_back(name);
    return names;
}

bool LocalGameServices::isUnlocked(const std::string& name) {
    // Whole names are compared, so "build" is not found in a list that holds only "builder".
    const std::vector<std::string> names = unlockedAchievements();
    return std::find(names.begin(), names.end(), name) != names.end();
}
