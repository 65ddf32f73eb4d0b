#pragma once
// HeadlessBattleScreen: a battle screen without pictures, for tests and the
// simulator. It keeps the tower places and a node holding the units, runs
// the delayed calls as battle time passes, and can note every call the
// board makes as one text line ("onStartWave 0", "removeObject orc"), so a
// test can read what the screen was told and in which order.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"

class HeadlessBattleScreen : public BattleScreen {
public:
    class Place : public BattleTowerPlace {
    public:
        explicit Place(const TowerPlaceDef& def) : def_(def) {}
        TowerPlaceDef getDefinition() const override { return def_; }
        bool getReadyToBuild() const override { return def_.readyToBuild; }
        void setReadyToBuild(bool ready) override { def_.readyToBuild = ready; }

    private:
        TowerPlaceDef def_;
    };

    HeadlessBattleScreen();

    void loadLevel(GameBoard& board, int levelIndex, const pugi::xml_node& level) override;
    BattleTowerPlace* addTowerPlace(const TowerPlaceDef& definition) override;
    void eraseTowerPlace(BattleTowerPlace* place) override;
    BattleTowerPlace* getSelectedTowerPlace() override { return selected_; }
    void excludeTower(const std::string& name) override;
    void startGame() override;
    void onStartGame() override;
    void onStartWave(const WaveInfo& wave) override;
    void onWaveFinished() override;
    void createRoutesMarkers(const Route& route, UnitLayer layer) override;
    void createIconForWave(const Route& route, const WaveInfo& wave, UnitLayer layer, const std::vector<std::string>& names,
                           float delay) override;
    void onPlayerDamaged() override;
    void onCreateUnit(Unit* unit) override;
    void addObject(eng::Node* node, int z) override;
    void removeObject(eng::Node* node) override;
    void onDeathUnit(Unit* unit) override;
    void onDeathCanceled(Unit* unit) override;
    bool isLevelFinishedAllowed() override { return true; }
    void onFinishGame(const FinishLevelParams& params) override;
    eng::Size getGameArea() const override { return gameArea_; }
    void createEffect(Unit* shooter, Unit* target, const std::string& description) override;
    void createSubMoneyNode(int amount, const eng::Vec2& point) override;
    void runDelayed(float delay, std::function<void()> fn) override;
    void dispatchTutorial(const std::string& event) override { note("tutorial " + event); }

    // Advances the delayed calls by dt; those that fall due run in the order
    // they were asked for.
    void update(float dt);

    void setGameArea(const eng::Size& size) { gameArea_ = size; }
    // Places in order of creation, as they stand now.
    const std::vector<std::unique_ptr<Place>>& places() const { return places_; }
    Place* findPlace(const std::string& name) const;
    void selectPlace(BattleTowerPlace* place) { selected_ = place; }
    eng::Node* objects() const { return objects_.get(); }

    // With recording on, every call is noted in `calls`.
    void setRecording(bool on) { recording_ = on; }
    std::vector<std::string> calls;
    std::vector<std::string> excluded;
    int waveFinishedCalls = 0;
    int playerDamagedCalls = 0;
    int effects = 0;
    bool gameStarted = false;
    bool finished = false;
    FinishLevelParams finish;
    // The delay of the last wave icon (the waiting time before the next wave).
    float lastWaveDelay = 0;

private:
    void note(const std::string& line);

    struct Delayed {
        float due;
        std::function<void()> fn;
    };

    eng::Size gameArea_{1024, 768};
    std::vector<std::unique_ptr<Place>> places_;
    BattleTowerPlace* selected_ = nullptr;
    eng::IntrusivePtr<eng::Node> objects_;
    std::vector<Delayed> delayed_;
    float clock_ = 0;
    bool recording_ = false;
};
