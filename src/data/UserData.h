#pragma once
// UserData: the game's user data store, the one instance of kxUserData. Adds
// the format version, tower upgrades, bonus items and score records to the
// generic key-value store.
#include "data/kxUserData.h"
#include "framework/Observer.h"
#include "framework/Singlton.h"

#include <string>

class UserData : public kxUserData, public Singlton<UserData> {
    friend class Singlton<UserData>;

public:
    // Starts the current profile again from empty progress (its settings,
    // the other profiles and the common values stay): the open tutorial
    // closes and the lessons are read again, the amounts of the score
    // counter are reset, then the tower table, the gear inventory with the
    // tower equipment, the quests and the achievements read the fresh
    // progress. The caller saves afterwards.
    void clear();

    // What the tables above the store do when the progress they read is
    // dropped or swapped. Each registers itself when it is created, under
    // one of the ids below, which give the order. ProgressDropping runs
    // before a clear or a profile switch touches the values (the open
    // tutorial closes and reads its lessons again); ProgressReloaded runs
    // after the store's own tables (levels, towers) have read the fresh
    // progress and before the achievements do.
    inline static Observer<UserData, void()> ProgressDropping;
    inline static Observer<UserData, void()> ProgressReloaded;
    static constexpr long long kTutorialListener = 1;   // ProgressDropping
    static constexpr long long kInventoryListener = 1;  // ProgressReloaded, first:
    static constexpr long long kQuestsListener = 2;     // the quests' gear tasks read the equipment

    // Player profiles: "" (the values straight under the root, where every
    // save made before profiles keeps its progress) and the named ones,
    // each with its own progress, gold and settings. switchProfile makes
    // `name` the one in use, remembers it as the common "current" and has
    // every table that holds progress read it again; a name that cannot
    // be stored is refused (false). restoreProfile picks the remembered one
    // at start, before anything reads progress.
    bool switchProfile(const std::string& name);
    // Whether a profile was ever chosen on this save.
    bool hasChosenProfile();
    void restoreProfile();
    // Writes "version" = 2, then the document.
    bool save() override;
    int version();

    int tower_upgradeLevel(const std::string& name);
    void tower_upgradeLevel(const std::string& name, int level);

    // Count of a bonus item; never stored below 0.
    int bonusitem_add(const std::string& name, int delta);
    int bonusitem_sub(const std::string& name, int count) { return bonusitem_add(name, -count); }
    int bonusitem_count(const std::string& name);

    // Keeps the better of the stored and the new record of a level, updates
    // "totalscores" over the levels up to the passed frontier, and returns
    // the kept record.
    int records_setByLevel(int level, int scores);
    int records_total();

private:
    UserData();
    // Keeps the language choice and answers the layouts' settings.
    void onCreate() override;
    // Has every table that holds progress read it again.
    void reloadProgress();
    ~UserData() override = default;
};
