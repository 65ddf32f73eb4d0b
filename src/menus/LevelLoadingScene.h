#pragma once
// LevelLoadingScene: the screen between the launch window and the battle.
// It shows a hint with a character picture and a loading phrase, fills a
// bar over at least 5.1 seconds, works out from the level file which units
// the chosen mode sends (and the units those release), loads the atlases
// they need, counts the launch and replaces itself by the battle scene.
//
// "ini/levelloadingscene.xml" is loaded onto the scene:
//   <scene>
//     <resources>
//       <atlases><a path="images/units.plist" name="units"/></atlases>
//       <optional><a path="images/bosses.plist" name="bosses" bundle="creep_boss"/></optional>
//     </resources>
//     <paramcollection><hintmax value="6"/><advice0 value="#hint_0#"/><character0 value="character1"/></paramcollection>
//     <children>...a "cloud" with a label "advice", the character pictures...</children>
//   </scene>
#include <cstdint>
#include <map>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "framework/SmartScene.h"
#include "battle/GameMode.h"
#include "battle/replay/Replay.h"
#include "engine/ProgressTimer.h"
#include "framework/NodeExt.h"

class LevelLoadingScene : public SmartScene, public NodeExt {
public:
    static constexpr float kMinimumSeconds = 5.1f;

    // `challenge`: one of the level's challenges to play, empty for none.
    static eng::IntrusivePtr<LevelLoadingScene> create(int levelIndex, GameMode mode,
                                                       const std::string& challenge = std::string()) {
        return eng::make<LevelLoadingScene>(levelIndex, mode, challenge);
    }
    // The loading of a replay's level; the replay plays once it is loaded.
    static eng::IntrusivePtr<LevelLoadingScene> create(const Replay& replay);
    using SmartScene::init;
    bool init(int levelIndex, GameMode mode, const std::string& challenge = std::string());

    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    void update(float dt) override;

    const std::map<std::string, uint64_t>& getUnits() const { return units_; }
    uint64_t getUnitTotal() const;
    bool isLoaded() const { return loaded_; }
    float getPercent() const;

private:
    using Atlas = std::pair<std::string, std::string>;

    void buildProgress();
    void buildHint();
    void parceLevel();
    void loadResource();
    void checkReplayLevel();
    void pushGame();
    void resourcesDidLoaded() { loaded_ = true; }
    void addSpawnedUnits(const std::string& name);

    float elapsed_ = 0;
    std::optional<Replay> replay_;
    eng::IntrusivePtr<eng::ProgressTimer> bar_;
    int level_ = 0;
    GameMode mode_ = kGameModeNormal;
    std::string challenge_;
    std::vector<Atlas> atlases_;
    std::map<std::string, std::vector<Atlas>> optional_;
    std::map<std::string, uint64_t> units_;
    bool loaded_ = false;
    bool pushed_ = false;
};
