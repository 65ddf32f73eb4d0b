/*
 * Plays the game from its title to the map, through several battles and back to the map, and stops
 * at each screen to hand it to the visitor. A log sink gathers the names of missing pictures all
 * the while; stop() attaches them to the next stop and empties the list. Dialogs are found by
 * comparing the scene's children before and after a button's callback. The steps build on each
 * other: the map steps need the map running, and the battle steps need a battle that has started.
 * What cannot be reached is noted in problems_.
 */
#include "screencheck/ScreenTour.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/GameApp.h"
#include "app/GameSingletons.h"
#include "menus/SceneBuilder.h"
#include "framework/SmartScene.h"
#include "battle/Collection.h"
#include "data/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "data/Achievements.h"
#include "data/DataBase.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/LayerExt.h"
#include "framework/xmlLoader.h"
#include "gamescene/BoxMenu.h"
#include "framework/CosmeticRandom.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuTower.h"
#include "gamescene/TowerPlace.h"
#include "gamescene/TutorialManager.h"
#include "gamescene/VictoryMenu.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/TowerEquipment.h"
#include "menus/EveryDayAward.h"
#include "menus/LevelLoadingScene.h"
#include "menus/MapLayer.h"
#include "menus/TitleLayer.h"
#include "menus/MapScene.h"
#include "questscreen/QuestIcon.h"
#include "quests/QuestManager.h"

namespace {

// Sixty steps make a second of game time, so kSettleFrames is one second and kSettleMost is four.
constexpr float kFrame = 1.0f / 60;
// Long enough for a window's appearance and a menu's transition.
constexpr int kSettleFrames = 60;
// At most this long for a dialog's animations to end.
constexpr int kSettleMost = 240;
// The log sink looks for this text and takes what follows up to the next "]", so it has to match
// the wording of the log line. "Sprite with resource [a.png]" gives a.png.
const char* const kMissingPicture = "Sprite with resource [";
// The battle's stops all look at the battle scene; its menus are named by
// their node paths, so a fault on the scene is one fault whichever menu is
// open.
const char* const kBattleLayout = "ini/gamescene/scene.xml";

// Frames as the headless runtime steps them: a texture asked for in one
// frame is handed over in the next.
void frames(int count) {
    for (int i = 0; i < count; ++i) {
        eng::TextureCache::getInstance().waitForAsyncDecodes();
        eng::Director::getInstance().mainLoop(kFrame);
    }
}

// Null when no scene runs or the running one is of another kind; callers test for it or pass it on
// to childrenOf(), which takes null.
SmartScene* runningSmart() { return dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene()); }

// A snapshot of addresses, kept to tell new children from old ones. The nodes are not held, so the
// pointers are for comparing and not for use after frames have run.
std::vector<const eng::Node*> childrenOf(const eng::Node* node) {
    std::vector<const eng::Node*> out;
    if (node)
        for (const auto& child : node->getChildren()) out.push_back(child.get());
    return out;
}

// Null whenever another scene is on top, which makes it the test for whether the map is open.
MapLayer* runningMap() {
    auto* scene = dynamic_cast<MapScene*>(eng::Director::getInstance().getRunningScene());
    return scene ? scene->getMapLayer() : nullptr;
}

// Whether a node or one below it still runs an action (a window that
// flies in, a card on its way).
bool moving(const eng::Node& node, int depth = 0) {
    if (node.getNumberOfRunningActions() > 0) return true;
    // A limit for very deep trees: a node at depth 101 is still asked for its own actions, but its
    // children are not.
    if (depth > 100) return false;
    for (const auto& child : node.getChildren())
        if (moving(*child, depth + 1)) return true;
    return false;
}

// A position is given in the parent's space, so places under a moved or scaled parent can be
// compared by height only after this step.
eng::Vec2 onScreen(const eng::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

}  // namespace

// The design size worked out here is a first value; run() replaces it with the one the director
// has after start-up.
ScreenTour::ScreenTour(std::string language, eng::Size window)
    : language_(std::move(language)), window_(window), design_(GameApp::designSizeForFrame(window)) {}

// Each run starts from a reset director, empty macros and dropped singletons, so nothing left by
// an earlier run or by the caller's game shows up in the stops. The same things are dropped again
// at the end.
void ScreenTour::run(const Visit& visit) {
    visit_ = visit;
    problems_.clear();
    auto& director = eng::Director::getInstance();
    director.reset();
    xmlLoader::macros::clear();
    dropGameSingletons();
    eng::LogSink previous = eng::setLogSink([this](std::string_view line) {
        const size_t at = line.find(kMissingPicture);
        if (at == std::string_view::npos) return;
        const size_t from = at + std::char_traits<char>::length(kMissingPicture);
        const size_t to = line.find(']', from);
        // The name is copied into a string, because the line is a view that belongs to the logger.
        if (to != std::string_view::npos) pictures_.emplace_back(line.substr(from, to - from));
    });
    {
        // The start-up of GameApp, with the language chosen before the
        // first screen is built.
        GameApp app;
        // The same battles and awards at every run.
        std::srand(1);
        // Cosmetic effects and battles have seeds of their own beside std::srand, so all three are
        // set for runs to be repeatable.
        CosmeticRandom::seed(1);
        GameScene::setBattleSeed(1u);
        director.setFrameSize(window_);
        app.skipSplash();
        app.configurePath();
        app.loadXmlValues();
        app.registration();
        app.prepare();
        eng::FontCache::getInstance().purge();
        Language::shared().set(language_);
        app.applicationScreenSizeChanged(window_);
        // Read after the screen size was applied and before the first stop, since every stop
        // carries this size to the checks.
        design_ = director.getDesignResolutionSize();
        app.startScene();
        title();
        // title() gives no result; whether it worked is seen from the map running. A title that
        // failed costs the map and inventory stops, but the battles are still tried.
        if (runningMap()) {
            map();
            inventory();
        } else {
            problems_.push_back("map: the title did not open the map");
        }
        // The menus come before the windows, because battleWindows() finishes the level and leaves
        // the victory window open.
        if (battle(true)) {
            battleMenus();
            battleWindows();
        }
        // Each ending needs a battle of its own, as the one before is already finished. These pass
        // false, so the loading and battle screens are not visited a second time.
        if (battle(false)) lostBattle();
        if (battle(false, kEndlessLevel)) lostBattle("endless", "ini/gamescene/endless.xml");
        if (battle(false, 0, "twofamilies")) wonChallenge();
        wonMap();
        director.reset();
        // Takes back the fixed seed set above, so that it does not outlast the tour.
        GameScene::setBattleSeed(std::nullopt);
    }
    dropGameSingletons();
    xmlLoader::macros::clear();
    // The sink holds a pointer to this tour, so the former one has to be back in place before the
    // tour can go away.
    eng::setLogSink(previous);
    visit_ = nullptr;
}

void ScreenTour::stop(const std::string& screen, const std::string& file, const eng::Node* root) {
    ScreenStop at;
    at.screen = screen;
    at.file = file;
    at.root = root;
    at.design = design_;
    // A picture asked for many times is logged many times; sorting first puts equal names side by
    // side for unique. The names b, a, b become a, b.
    std::sort(pictures_.begin(), pictures_.end());
    pictures_.erase(std::unique(pictures_.begin(), pictures_.end()), pictures_.end());
    at.missingPictures = std::move(pictures_);
    // A moved-from vector has no promised content, so it is cleared for the next stop. This
    // happens even when there is no root to visit.
    pictures_.clear();
    // The stop is a local, and dialogs are often removed soon after, so the visitor has to finish
    // with both before it returns.
    if (root && visit_) visit_(at);
}

// Tests before each frame and once more after the last. With a limit of 60 that is up to 60 frames
// and 61 tests; if the condition already holds, no frame is run.
bool ScreenTour::framesUntil(int most, const std::function<bool()>& reached) {
    for (int i = 0; i < most; ++i) {
        if (reached()) return true;
        frames(1);
    }
    return reached();
}

void ScreenTour::visitPushed(const std::vector<const eng::Node*>& before, const std::string& screen,
                             const std::string& file, bool close) {
    SmartScene* scene = runningSmart();
    if (!scene) return;
    // Owning pointers keep the new layers alive through the frames below, even if the scene drops
    // one of them meanwhile.
    std::vector<eng::IntrusivePtr<eng::Layer>> pushed;
    for (const auto& child : scene->getChildren()) {
        auto layer = eng::dynamicPointerCast<eng::Layer>(child);
        // New means not in the snapshot taken before the dialog was opened. A snapshot taken too
        // late would hide the dialog and end in "nothing opened".
        if (layer && std::find(before.begin(), before.end(), child.get()) == before.end()) pushed.push_back(layer);
    }
    if (pushed.empty()) {
        problems_.push_back(screen + ": nothing opened");
        return;
    }
    // A dialog is checked once it stands still (a pulsing look that never
    // ends is given a few seconds).
    framesUntil(kSettleMost, [&] {
        return std::none_of(pushed.begin(), pushed.end(), [](const auto& layer) { return moving(*layer); });
    });
    // The missing pictures go to the first layer's stop, since stop() empties the list. A layer
    // still moving after the wait is visited all the same.
    for (const auto& layer : pushed) stop(screen, file, layer.get());
    if (!close) return;
    // Last opened, first removed. Callers that pass false leave the window up, because the scene
    // is about to be replaced.
    for (auto it = pushed.rbegin(); it != pushed.rend(); ++it) (*it)->removeFromParent(true);
    frames(2);
}

void ScreenTour::mapDialog(const std::string& callback, const std::string& screen, const std::string& file) {
    MapLayer* map = runningMap();
    if (!map) return;
    // Dialogs appear beside the map, not in it, so the children of the map's parent are compared.
    const std::vector<const eng::Node*> before = childrenOf(map->getParent());
    // Cleared before the callback, so that names gathered on the way here are not blamed on this
    // dialog.
    pictures_.clear();
    // A name the map does not know gives no call; nothing opens then, and visitPushed() notes it
    // as a problem.
    if (auto call = map->get_callback_by_description(callback)) call(nullptr);
    frames(kSettleFrames);
    // Without a screen name the callback is run for its effect alone, as wonMap() does with
    // "openalllevels".
    if (!screen.empty()) visitPushed(before, screen, file, true);
}

void ScreenTour::title() {
    auto& director = eng::Director::getInstance();
    frames(2);
    stop("title", "ini/titlescene/layer_short.xml", director.getRunningScene());
    // The title loads the game's pictures, then opens the map by itself.
    if (!framesUntil(1200, [] { return runningMap() != nullptr; })) return;
    frames(kSettleFrames);
    // Back on the title it waits with the players' choice; then the map again.
    director.popScene();
    frames(kSettleFrames);
    eng::Node* scene = director.getRunningScene();
    TitleLayer* layer = nullptr;
    if (scene)
        for (const auto& child : scene->getChildren())
            if (auto* title = dynamic_cast<TitleLayer*>(child.get())) layer = title;
    // The second title stop is worth taking only while the layer waits; otherwise it would show
    // some other state under the name of the profiles.
    if (!layer || !layer->isWaiting()) {
        problems_.push_back("title: it did not wait with the players' choice after the map");
        return;
    }
    pictures_.clear();
    stop("title profiles", "ini/titlescene/layer_short.xml", scene);
    layer->pushMap();
    // Waits for the scene to change and no longer than a second; the settling frames after it let
    // the map's entrance finish.
    framesUntil(60, [] { return runningMap() != nullptr; });
    frames(kSettleFrames);
}

void ScreenTour::map() {
    stop("map", "ini/mapscene/layer.xml", eng::Director::getInstance().getRunningScene());
    const std::pair<const char*, const char*> dialogs[] = {
        {"shopgear", "ini/layers/shopgears.xml"},     {"itemshop", "ini/layers/itemshop_upgrade.xml"},
        {"itemshop2", "ini/layers/itemshop.xml"},     {"records", "ini/layers/records.xml"},
        {"settings", "ini/layers/settings.xml"},      {"credits", "ini/layers/credits.xml"},
        {"exit", "ini/dialogs/gameexit.xml"},         {"game", "ini/layers/gamemode.xml"},
    };
    // The map's callback names double as screen names: "shopgear" becomes the stop "map shopgear".
    // Each dialog is closed before the next opens, so the snapshots do not mix.
    for (const auto& [callback, file] : dialogs) mapDialog(callback, std::string("map ") + callback, file);
    // A tap on a flag not open yet.
    if (MapLayer* layer = runningMap()) {
        const std::vector<const eng::Node*> before = childrenOf(layer->getParent());
        pictures_.clear();
        // Locations are counted from 0, so size - 1 is the last flag, the one furthest from being
        // open in a game just begun.
        layer->cb_game(nullptr, int(layer->getLocations().size()) - 1, false);
        frames(kSettleFrames);
        visitPushed(before, "map locked level", "ini/dialogs/dialog_level_locked.xml", true);
    }
    // The daily award, as the map offers it once the quests were shown.
    if (SmartScene* scene = runningSmart()) {
        const std::vector<const eng::Node*> before = childrenOf(scene);
        pictures_.clear();
        scene->pushLayer(EveryDayAward::create(true), true);
        frames(kSettleFrames);
        visitPushed(before, "daily award", "ini/layers/awardeveryday.xml", true);
    }
}

void ScreenTour::inventory() {
    MapLayer* map = runningMap();
    if (!map) return;
    pictures_.clear();
    if (auto call = map->get_callback_by_description("garage")) call(nullptr);
    frames(kSettleFrames);
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // A map still running means the button did not change the scene, and the stop would show the
    // map under the inventory's name.
    if (runningMap() || !scene) {
        problems_.push_back("inventory: the map's button opened nothing");
        return;
    }
    stop("inventory", "ini/inventory/layer.xml", scene);
    // The inventory was opened on top of the map, so popping it brings the same map back for what
    // follows.
    eng::Director::getInstance().popScene();
    frames(kSettleFrames);
}

void ScreenTour::quests() {
    MapLayer* map = runningMap();
    if (!map) return;
    // The window of a quest done, else of the first one.
    ScrollMenu* plates = map->getQuestsMenu();
    QuestIcon* first = nullptr;
    if (plates)
        for (const auto& child : plates->getChildren()) {
            auto* icon = dynamic_cast<QuestIcon*>(child.get());
            // The first icon found stands until a completed one turns up, and that one then stays.
            // For open, done, done the second is taken.
            if (icon && (!first || (icon->isComplite() && !first->isComplite()))) first = icon;
        }
    if (!first) {
        problems_.push_back("quests: no quest plate on the map");
        return;
    }
    const std::vector<const eng::Node*> before = childrenOf(map->getParent());
    pictures_.clear();
    first->click(first);
    frames(kSettleFrames);
    visitPushed(before, "quest window", "ini/quests/window.xml", true);
}

// Loads a level and waits until its game layer exists. True tells the caller that there is a
// battle to work on; false means a problem was noted and the steps that follow must be skipped.
bool ScreenTour::battle(bool first, int level, const std::string& challenge) {
    auto& director = eng::Director::getInstance();
    // Cleared before the loading scene is built, so that pictures missing from that scene are
    // counted at its stop.
    pictures_.clear();
    auto loading = LevelLoadingScene::create(level, kGameModeNormal, challenge);
    if (!loading) {
        problems_.push_back("loading: the loading scene of level " + std::to_string(level) + " was not built");
        return false;
    }
    director.replaceScene(loading);
    frames(10);
    if (first) stop("loading", "ini/levelloadingscene.xml", director.getRunningScene());
    // The loading scene starts the battle by itself, so the tour just runs frames until the layer
    // is there, for up to 20 seconds.
    if (!framesUntil(1200, [] { return GameLayer::getInstance() != nullptr; })) {
        problems_.push_back("battle: level " + std::to_string(level) + " did not start");
        return false;
    }
    // The camera's first flight (and its turn to the lesson) is over: the
    // view a player gets once the battle lets them touch it.
    frames(2 * kSettleFrames);
    if (first) stop("battle", kBattleLayout, director.getRunningScene());
    return true;
}

void ScreenTour::battleMenus() {
    GameLayer* layer = GameLayer::getInstance();
    auto& director = eng::Director::getInstance();
    std::vector<TowerPlace*> places;
    for (const auto& place : layer->getTowerPlaces())
        if (place->getReadyToBuild()) places.push_back(place.get());
    if (places.empty()) {
        problems_.push_back("battle: no tower place to build on");
        return;
    }
    // Sorted by height on the screen, so front and back are the lowest and the highest place,
    // where a menu has the least room below and above. With a single place both are the same one.
    std::sort(places.begin(), places.end(),
              [](const TowerPlace* a, const TowerPlace* b) { return onScreen(*a).y < onScreen(*b).y; });
    // Plenty of money, so that the price of a tower does not keep it from being built.
    ScoreCounter::shared().setMoney(kScoreBattleMoney, 100000, false);
    const std::pair<TowerPlace*, const char*> ends[] = {{places.front(), "lowest"}, {places.back(), "highest"}};
    for (const auto& [place, where] : ends) {
        pictures_.clear();
        // The layer is given the place's own position, not the one on the screen that the sorting
        // used.
        layer->markTowerPlaceOnLocation(place->getPosition());
        frames(kSettleFrames);
        stop(std::string("battle build menu, ") + where + " place", kBattleLayout,
             director.getRunningScene());
        layer->markTowerPlaceOnLocation(place->getPosition());
        frames(kSettleFrames);
    }
    // A tower built through the build menu, then its own menu.
    // Building replaces the place by the tower: keep where it was.
    const eng::Vec2 spot = places.front()->getPosition();
    layer->markTowerPlaceOnLocation(spot);
    frames(kSettleFrames);
    MenuCreateTower* build = layer->getMenuCreateTower();
    kxMenuItem* item = build ? build->getItem("arrow") : nullptr;
    if (item) {
        // A tower picked: its description and the confirm button.
        pictures_.clear();
        // The order matters: the tower is picked first, which brings up the confirm button, and
        // confirmSelect() then builds it.
        build->onActivate(item, true);
        frames(kSettleFrames);
        stop("battle build menu, a tower picked", kBattleLayout, director.getRunningScene());
        build->confirmSelect(build->getConfirm(), true);
        frames(kSettleFrames);
        pictures_.clear();
        // The same spot is marked a second time. Now the tower stands there, so its own menu opens
        // instead of the build menu.
        layer->markTowerPlaceOnLocation(spot);
        frames(kSettleFrames);
        stop("battle tower menu", kBattleLayout, director.getRunningScene());
        layer->markTowerPlaceOnLocation(spot);
        frames(kSettleFrames);
    } else {
        problems_.push_back("battle: the build menu has no arrow tower");
    }
    if (!layer->getSkillBoxes().empty()) {
        pictures_.clear();
        BoxMenu* box = layer->getSkillBoxes().front().get();
        box->openPanel();
        frames(kSettleFrames);
        stop("battle skill box", kBattleLayout, director.getRunningScene());
        // The box's shop button: the item shop over the paused battle.
        const std::vector<const eng::Node*> before = childrenOf(runningSmart());
        pictures_.clear();
        if (auto open = box->get_callback_by_description("itemshop")) open(nullptr);
        frames(kSettleFrames);
        visitPushed(before, "battle item shop", "ini/layers/itemshop.xml", true);
    }
}

void ScreenTour::battleWindows() {
    GameLayer* layer = GameLayer::getInstance();
    SmartScene* scene = runningSmart();
    if (!layer || !scene) return;
    std::vector<const eng::Node*> before = childrenOf(scene);
    pictures_.clear();
    layer->get_callback_by_description("pause")(nullptr);
    frames(kSettleFrames);
    visitPushed(before, "pause", "ini/gamescene/pause.xml", true);
    // The level ends with every life kept: three stars, the victory window.
    before = childrenOf(scene);
    pictures_.clear();
    layer->getGameBoard().onFinishGame();
    // Four seconds instead of one, since the end of a level takes longer to bring up its window.
    frames(4 * kSettleFrames);
    visitPushed(before, "victory", "ini/gamescene/victory.xml", false);
}

void ScreenTour::lostBattle(const std::string& screen, const std::string& file) {
    GameLayer* layer = GameLayer::getInstance();
    SmartScene* scene = runningSmart();
    if (!layer || !scene) return;
    const std::vector<const eng::Node*> before = childrenOf(scene);
    pictures_.clear();
    // The lives are set to 0 before the board is told to finish; in the other order the level
    // would end as a won one.
    ScoreCounter::shared().setMoney(kScoreLives, 0, false);
    layer->getGameBoard().onFinishGame();
    frames(4 * kSettleFrames);
    visitPushed(before, screen, file, false);
}

// Differs from lostBattle() in leaving the lives alone, so that finishing the game counts as a
// win.
void ScreenTour::wonChallenge() {
    GameLayer* layer = GameLayer::getInstance();
    SmartScene* scene = runningSmart();
    if (!layer || !scene) return;
    const std::vector<const eng::Node*> before = childrenOf(scene);
    pictures_.clear();
    layer->getGameBoard().onFinishGame();
    frames(4 * kSettleFrames);
    visitPushed(before, "challenge won", "ini/gamescene/challenge.xml", false);
}

void ScreenTour::wonMap() {
    auto& director = eng::Director::getInstance();
    // Part way through the game: counts the board reports as it is played.
    const std::pair<const char*, int> counts[] = {{"kill_enemies", 284},  {"build_tower", 12},  {"upgrade_tower", 33},
                                                  {"spend_gold", 2284},   {"collect_gold", 8284}};
    // Reported before the map is built, so that the map, its quests and the records opened below
    // show a game in progress.
    for (const auto& [event, count] : counts) Achievements::shared().process(event, count);
    pictures_.clear();
    auto map = MapScene::create();
    if (!map) {
        problems_.push_back("map: the map after a won level was not built");
        return;
    }
    director.replaceScene(map);
    frames(kSettleFrames);
    if (!runningMap()) return;
    stop("map after a won level", "ini/mapscene/layer.xml", director.getRunningScene());
    // The quest window and the records are closed again by their own steps, so the launch window
    // below opens over a bare map.
    quests();
    mapDialog("records", "map records after a won level", "ini/layers/records.xml");
    // The first level's launch window, its mode switch open after three
    // stars, in both modes.
    MapLayer* layer = runningMap();
    if (!layer) return;
    SmartScene* scene = runningSmart();
    const std::vector<const eng::Node*> before = childrenOf(scene);
    pictures_.clear();
    // Index 0 is the first level. The window is looked for by hand instead of through
    // visitPushed(), because it has to stay open for two stops.
    layer->cb_game(nullptr, 0, false);
    frames(kSettleFrames);
    eng::Node* launch = nullptr;
    for (const auto& child : scene->getChildren())
        if (std::find(before.begin(), before.end(), child.get()) == before.end() && dynamic_cast<eng::Layer*>(child.get()))
            launch = child.get();
    if (auto* ext = dynamic_cast<LayerExt*>(launch)) {
        stop("launch window, normal mode", "ini/layers/gamemode.xml", launch);
        // Switches the mode inside the same window, so the second stop has the same root and
        // differs in what that root shows.
        if (auto call = ext->get_callback_by_description("gamemode")) call(nullptr);
        frames(kSettleFrames);
        stop("launch window, hard mode", "ini/layers/gamemode.xml", launch);
        // Removed here, as visitPushed() is not there to do it; the last map stop would otherwise
        // have the window over it.
        launch->removeFromParent(true);
        frames(2);
    } else {
        problems_.push_back("launch window: level 0 opened nothing");
    }
    // Comes last because it opens the levels for good in this run, and the stops before it need
    // the map as a player part way through sees it.
    mapDialog("openalllevels", "", "");
    stop("map, every level open", "ini/mapscene/layer.xml", director.getRunningScene());
}
