#pragma once
// GameServices: the leaderboard and achievements of a game service. The
// board submits the player's record total after each level; the
// achievement table reports each achievement reached. A platform installs
// its own service; the desktop one (LocalGameServices) keeps both in the
// save, for the records page of the map.
#include <memory>
#include <string>
#include <vector>

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void submitRecord(int total) = 0;
    virtual void unlockAchievement(const std::string& name) = 0;

    // The installed service; the local one unless another was installed.
    static GameServices& current();
    // Null puts the local one back.
    static void install(std::shared_ptr<GameServices> services);
};

// The desktop service: the best record total submitted and the achievements
// unlocked, in the order they were, in the user data:
//   "gameservices_record"        best total
//   "gameservices_achievements"  "first_blood,builder"
class LocalGameServices : public GameServices {
public:
    void submitRecord(int total) override;
    void unlockAchievement(const std::string& name) override;

    static int bestRecord();
    static std::vector<std::string> unlockedAchievements();
    static bool isUnlocked(const std::string& name);
};
