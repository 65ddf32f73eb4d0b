#pragma once
// GameLayer: the battle screen. It owns the game board, shows the level map
// in a pan-and-zoom scroller (background, then the "objects" node with
// units, tower places, decorations and effects, lower objects in front),
// holds the screen-space interface (command menu, tower menus, wave and
// unit-info icons, the skill box), turns touches into place selection, tower
// menus and bonus drops, answers the board's callbacks with icons, sounds
// and effects, and reports the battle's moments to the tutorial.
//
// There is one while a battle runs: getInstance() (null otherwise).
// Its own look is "ini/gamescene/scene.xml" (the speed buttons "timefast"
// and "timenorm" live in its child "interface/menu").
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/GameBoard.h"
#include "battle/GameMode.h"
#include "battle/replay/ReplayRecorder.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Touch.h"
#include "framework/NodeExt.h"
#include "framework/Scroller.h"
#include "framework/kxMenuItem.h"

#include "gamescene/BoxMenu.h"

#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuDig.h"
#include "gamescene/MenuTower.h"
#include "gamescene/TargetModeMarks.h"
#include "gamescene/TowerPlace.h"
#include "gamescene/WaveIcon.h"

class UnitInfo;
class Decoration;

class GameLayer : public eng::Layer, public NodeExt, public BattleScreen {
public:
    struct touchInfo {
        eng::IntrusivePtr<Unit> node;
        eng::IntrusivePtr<eng::Node> spare;  // always empty on the battle screen
        eng::IntrusivePtr<eng::Touch> touch;
        int32_t sequence = 0;
    };

    static eng::IntrusivePtr<GameLayer> create();
    static GameLayer* getInstance() { return instance_; }
    static bool instanceIsCreate() { return instance_ != nullptr; }

    GameLayer();
    ~GameLayer() override;

    GameBoard& getGameBoard() { return board_; }

    // --- NodeExt and the layer -------------------------------------------------
    MenuCallback get_callback_by_description(const std::string& description) override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    virtual void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);
    // The desktop's keys, read from the key table (GameLayerKeys.cpp): the
    // wave call, pause, speed, the skill box, the build menu's towers and
    // confirm, and cancelling a bonus drop, each reaching what the tap on
    // its button does. The back key itself does nothing during a battle.
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);
    // The pointer over a priced button or a tower shows what a tap would
    // (the description, the range ellipse); the right button cancels a
    // pending bonus drop.
    virtual void onMouseMoved(const eng::Vec2& screenPoint);
    virtual void onMouseDown(eng::EventMouse* event);
    // Drops the bonus item picked from a skill box and not placed yet;
    // false when none is pending. The skill boxes fill this in.
    virtual bool cancelPendingDrop() { return false; }

    virtual float getGameTimeRate() const { return timeRate_; }
    // The speed buttons and keys: the battle's speed, or while a replay
    // plays the speed it is watched at (PlaybackSpeed).
    virtual void setGameTimeRate(float rate);
    // The battle's own speed, noted in its replay.
    void setBattleRate(float rate);
    // The speed buttons: "normal" shown when fast, "fast" otherwise.
    void showSpeed(bool fast);

    // --- the battle's replay ------------------------------------------------------
    // The seed the battle's generator started from (GameScene sets it before
    // the level loads), which its replay keeps.
    void setBattleSeed(uint32_t seed) { battleSeed_ = seed; }
    // Battle steps made so far: the frames a replay's operations are kept by.
    long getBattleFrame() const { return battleFrame_; }
    // While a replay plays: the player's taps and drops make no operations,
    // the wave icons call no wave themselves (the replay calls them), the
    // speed buttons and keys 1, 2 and 4 go to PlaybackSpeed, and the battle
    // is not recorded.
    void setReplaying(std::function<void(float)> playbackSpeed);
    bool isReplaying() const { return bool(playbackSpeed_); }
    // The replay of this battle, finished once the level has ended, and the
    // file it was written to (empty when none was written).
    const Replay& getReplay() const { return recorder_.replay(); }
    const std::string& getReplayPath() const { return replayPath_; }
    virtual bool getEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual unsigned getCountUnitsOnLevel() const { return unitsOnLevel_; }
    virtual void setCountUnitsOnLevel(unsigned count) { unitsOnLevel_ = count; }

    // --- places and selection ----------------------------------------------------
    const std::vector<eng::IntrusivePtr<TowerPlace>>& getTowerPlaces() const { return places_; }
    TowerPlace* getSelectedTowerPlaces() const { return selectedPlace_.get(); }
    void setSelectedTowerPlaces(TowerPlace* place);
    void resetSelectedPlace() { selectedPlace_.reset(); }
    void markTowerPlaceOnLocation(const eng::Vec2& point);
    TowerPlace* getTowerPlaceInLocation(const eng::Vec2& point) const;
    int getTowerPlaceIndex(const eng::Vec2& point) const;
    void unExcludeTower(const std::string& name);
    const std::vector<std::string>& getExcludedTowers() const { return excluded_; }
    void setTouchNormal();
    std::vector<Decoration*> getDecorations(const std::string& name) const;
    void moveUnitInfoIcons(UnitInfo* removed);
    // A finger down and up at a screen point, through the event dispatcher.
    void tap(const eng::Vec2& screenPoint);

    // --- nodes -------------------------------------------------------------------
    Scroller* getScroller() const { return scroller_.get(); }
    eng::Node* getObjects() const { return objects_.get(); }
    eng::Node* getInterface() const { return interface_.get(); }
    MenuCreateTower* getMenuCreateTower() const { return buildMenu_.get(); }
    MenuTower* getMenuTower() const { return towerMenu_.get(); }
    const TargetModeMarks& getTargetMarks() const { return targetMarks_; }
    MenuDig* getMenuDig() const { return digMenu_.get(); }
    // A lesson pinned to the map opened: the view moves to show it, once
    // the level's first camera flight is over.
    void bringLessonIntoView();
    const std::vector<eng::IntrusivePtr<WaveIcon>>& getWaveIcons() const { return waveIcons_; }
    const std::vector<eng::IntrusivePtr<BoxMenu>>& getSkillBoxes() const { return skillBoxes_; }
    // The bonus item a box asked to drop, waiting for the touch to end.
    const std::string& getPendingBonus() const { return pendingBonus_.name; }
    eng::Vec2 mapToScreen(const eng::Vec2& map) const;
    eng::Vec2 screenToMap(const eng::Vec2& screen) const;

    // --- waves -------------------------------------------------------------------
    // The icon's wave starts: pays the early-call bonus for the time left.
    void startWave(WaveIcon* icon, float elapsed, float duration);
    // Starts the announced wave without a bonus (the bot's call, as the
    // simulator calls it).
    bool callWaveWithoutBonus();
    unsigned getStartWaveBonusMax() const { return startWaveBonusMax_; }
    void createAddMoneyNodeForWave(int amount, const eng::Vec2& screenPoint);
    const std::vector<int>& getChestThresholds() const { return chestThresholds_; }

    // --- what the board was told, for the bot and the battle lines ------------------
    float getBattleTime() const { return battleTime_; }
    int getKills() const { return kills_; }
    int getLeaked() const { return leaked_; }
    const FinishLevelParams& getFinishParams() const { return finish_; }
    bool isFinished() const { return finishedFlag_; }

    // Stops everything before a restart.
    void clear();
    // The level's end window: stops this layer's frames and shows the
    // victory or defeat window above the scores.
    virtual void openStatisticWindow();

    // --- BattleScreen --------------------------------------------------------------
    void loadLevel(GameBoard& board, int levelIndex, const pugi::xml_node& level) override;
    BattleTowerPlace* addTowerPlace(const TowerPlaceDef& definition) override;
    void eraseTowerPlace(BattleTowerPlace* place) override;
    BattleTowerPlace* getSelectedTowerPlace() override;
    void excludeTower(const std::string& name) override;
    void startGame() override;
    void onStartGame() override;
    void onStartWave(const WaveInfo& wave) override;
    void onWaveFinished() override;
    void createRoutesMarkers(const Route&, UnitLayer) override {}
    void createIconForWave(const Route& route, const WaveInfo& wave, UnitLayer layer,
                           const std::vector<std::string>& names, float delay) override;
    void onPlayerDamaged() override {}
    void onCreateUnit(Unit* unit) override;
    void addObject(eng::Node* node, int z) override;
    void removeObject(eng::Node* node) override;
    void onDeathUnit(Unit* unit) override;
    void onDeathCanceled(Unit*) override {}
    bool isLevelFinishedAllowed() override { return true; }
    void onFinishGame(const FinishLevelParams& params) override;
    eng::Size getGameArea() const override;
    void createEffect(Unit* shooter, Unit* target, const std::string& description) override;
    void createSubMoneyNode(int, const eng::Vec2&) override {}
    void runDelayed(float delay, std::function<void()> fn) override;
    void dispatchTutorial(const std::string& event) override;

private:
    // After a battle step: the replay's wave lines, and at the level's end
    // the replay written to the save folder.
    void recordStep();
    void buildInterface();
    void loadDecorations(const pugi::xml_node& decorations);
    void onClickByTowerPlace(TowerPlace* place);
    void onClickByObject(Unit* unit);
    void onEmptyTouch(const eng::Vec2& screenPoint);
    Unit* getUnitInLocation(const eng::Vec2& point) const;
    void flyCameraAboveMap(const eng::Vec2& point);
    void updateCameraFlight(float dt);
    // Where the view must be for the open lesson pinned to the map to be on
    // the screen (a wide screen shows less of the map's height); none when it
    // is on the screen already or no such lesson is open.
    std::optional<eng::Vec2> viewForLesson() const;
    void showUnitInfoIcon(Unit* unit, const std::string& name);
    void menuPause(eng::Ref* sender);
    void addDepthOrdered(eng::Node* node);
    void advanceDelayed(float dt);
    void createPendingBonus();

    static GameLayer* instance_;

    GameBoard board_;
    eng::IntrusivePtr<Scroller> scroller_;
    eng::IntrusivePtr<eng::Sprite> background_;
    eng::IntrusivePtr<eng::Node> objects_;
    eng::IntrusivePtr<eng::Node> interface_;
    std::vector<eng::IntrusivePtr<TowerPlace>> places_;
    eng::IntrusivePtr<TowerPlace> selectedPlace_;
    eng::IntrusivePtr<Unit> selectedUnit_;
    float timeRate_ = 1.0f;
    float waveCooldown_ = 20.0f;
    unsigned startWaveBonusMax_ = 0;
    eng::IntrusivePtr<MenuCreateTower> buildMenu_;
    eng::IntrusivePtr<MenuTower> towerMenu_;
    TargetModeMarks targetMarks_;
    eng::IntrusivePtr<MenuDig> digMenu_;
    std::map<unsigned, touchInfo> touches_;
    int32_t activeTouches_ = 0;
    bool enabled_ = true;
    eng::IntrusivePtr<kxMenuItem> pauseItem_;
    eng::IntrusivePtr<eng::Menu> commandMenu_;
    std::vector<eng::IntrusivePtr<BoxMenu>> skillBoxes_;
    std::vector<eng::IntrusivePtr<WaveIcon>> waveIcons_;
    bool firstWaveIconPending_ = true;
    eng::IntrusivePtr<eng::EventListenerTouchAllAtOnce> listener_;
    bool listenerRegistered_ = false;
    eng::IntrusivePtr<eng::EventListenerKeyboard> keys_;
    eng::IntrusivePtr<eng::EventListenerMouse> mouse_;
    // What the pointer shows: the menu button it is over ("" none), and
    // whether the range ellipse is out for the tower under it.
    std::string hoveredItem_;
    bool hoverRadius_ = false;
    FinishLevelParams finish_;
    bool finishedFlag_ = false;
    unsigned unitsOnLevel_ = 0;
    int32_t creepKills_ = 0;
    std::vector<int> chestThresholds_;
    bool statisticScheduled_ = false;
    std::vector<std::string> excluded_;
    struct PendingBonus {
        std::string name;
        eng::Vec2 point;
        eng::IntrusivePtr<BoxMenu> box;
    } pendingBonus_;

    bool cleared_ = false;

    struct Delayed {
        float due;
        std::function<void()> fn;
    };
    std::vector<Delayed> delayed_;
    float battleTime_ = 0;
    long battleFrame_ = 0;
    uint32_t battleSeed_ = 0;
    ReplayRecorder recorder_;
    std::string replayPath_;
    std::function<void(float)> playbackSpeed_;
    int kills_ = 0;
    int leaked_ = 0;

    struct CameraFlight {
        bool active = false;
        float wait = 0, time = 0;
        eng::Vec2 from, to;
        // The flight went on to show the lesson it found off the screen.
        bool toLesson = false;
    } flight_;
};
