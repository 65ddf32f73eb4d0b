/*
 * Runs one battle on the screen: it builds the scrolled map and the fixed interface, steps the
 * board and answers its calls about units, waves and the end. loadLevel() fills the map and starts
 * the board, startGame() schedules update(), and the first wave icon starts a camera flight whose
 * end lets touches in. A step runs due delayed calls, the camera, the board and then the recorder.
 * Map objects live in objects_ in map coordinates; wave and unit icons live in interface_ in
 * screen coordinates. onFinishGame() shuts input and opens the result window a second later;
 * clear() empties the layer before a restart.
 */
#include "gamescene/GameLayer.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleSpeed.h"
#include "battle/Unit.h"
#include "battle/WaveGenerator.h"
#include "battle/replay/ReplayStore.h"
#include "data/BattlePayments.h"
#include "data/ScoreCounter.h"
#include "documents/DocumentExists.h"
#include "framework/SmartScene.h"
#include "data/LevelParams.h"
#include "data/LevelPaths.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scheduler.h"
#include "framework/AudioEngine.h"
#include "framework/ImageManager.h"
#include "framework/MacroScope.h"
#include "framework/ScreenAnchor.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"
#include "framework/CosmeticRandom.h"
#include "gamescene/Decoration.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/MenuCreateTower.h"
#include "gamescene/MenuDig.h"
#include "gamescene/MenuPlacement.h"
#include "gamescene/MenuTower.h"
#include "gamescene/RangeEllipse.h"
#include "gamescene/ScoresNode.h"
#include "gamescene/ShootsEffects.h"
#include "gamescene/TowerPlace.h"
#include "gamescene/Tutorial.h"
#include "gamescene/TutorialEvents.h"
#include "gamescene/TutorialManager.h"
#include "gamescene/UnitDecor.h"
#include "gamescene/UnitInfo.h"
#include "dialogs/ChestIcon.h"
#include "dialogs/ItemShop.h"
#include "dialogs/WikiLayer.h"
#include "gamescene/VictoryMenu.h"
#include "gamescene/WaveIcon.h"

GameLayer* GameLayer::instance_ = nullptr;

namespace {

// The lesson that introduces the skill box (ini/tutorial/tutorials.xml).
const char* const kBoxLesson = "level1_box";
// The map size used when the level's picture is missing: the battle still
// needs a field to aim in.
const eng::Size kFallbackMapSize(2048, 1536);
constexpr float kTapMoveLimit = 50;

}  // namespace

eng::IntrusivePtr<GameLayer> GameLayer::create() {
    auto layer = eng::make<GameLayer>();
    if (!layer) return nullptr;
    return layer;
}

GameLayer::GameLayer() {
    // The newest layer becomes the instance at once, even while the layer it replaces still
    // exists; the destructor relies on this to tell whether it has a successor.
    instance_ = this;
    board_.setScreen(this);
    board_.onOperation = [this](const std::string& name, std::vector<std::string> words) {
        // Operations are stamped with the number of steps finished so far: one made during the
        // first step carries 0, because update() raises battleFrame_ after the board has run.
        recorder_.note(battleFrame_, name, std::move(words));
    };
}

GameLayer::~GameLayer() {
    if (listenerRegistered_ && listener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    // A layer replaced by a restart leaves the shared battle state (waves,
    // the range ellipse, the crystals) to its successor.
    if (instance_ == this) {
        // After clear() the board is already empty, and cleared_ prevents a second clearing.
        if (!cleared_) board_.clear();
        hideRadius();
        ShootsEffectsClear();
        instance_ = nullptr;
    }
    // Done for a replaced layer too, since its board must not keep a pointer to a screen that is
    // going away.
    board_.setScreen(nullptr);
}

// --- building ----------------------------------------------------------------

bool GameLayer::init() {
    if (!eng::Layer::init() || !NodeExt::init()) return false;
    // The touch listener is made here but not registered. setTouchNormal() does that when the
    // opening camera flight ends, while keys and mouse are registered in onEnter() and removed in
    // onExit().
    listener_ = eng::EventListenerTouchAllAtOnce::create();
    listener_->onTouchesBegan = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesBegan(t, e); };
    listener_->onTouchesMoved = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesMoved(t, e); };
    listener_->onTouchesEnded = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesEnded(t, e); };
    listener_->onTouchesCancelled = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesCancelled(t, e); };
    keys_ = eng::EventListenerKeyboard::create();
    keys_->onKeyReleased = [this](eng::KeyCode key, eng::Event* e) { onKeyReleased(key, e); };
    mouse_ = eng::EventListenerMouse::create();
    mouse_->onMouseMove = [this](eng::EventMouse* e) { onMouseMoved(e->getLocation()); };
    mouse_->onMouseDown = [this](eng::EventMouse* e) { onMouseDown(e); };

    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    scroller_ = Scroller::create();
    scroller_->setName("mainlayer");
    scroller_->setVisibled(visible);
    // A provisional size; loadLevel() replaces it with the size of the level's picture.
    scroller_->setContent(eng::Size(1024, 768));
    scroller_->setMaxScale(2.2f);
    scroller_->setAnchorPoint(eng::Vec2(0, 0));
    scroller_->setPosition(0, 0);
    addChild(scroller_);
    // Being a child of the scroller, this node moves and scales with the map, so its children are
    // placed in map coordinates.
    objects_ = eng::Node::create();
    objects_->setName("objects");
    scroller_->addChild(objects_, 1);

    buildInterface();
    NodeExt::load("ini/gamescene", "scene.xml");
    runEvent("oncreate");
    return true;
}

void GameLayer::buildInterface() {
    // A child of the layer and not of the scroller, so it stays still while the map scrolls.
    // Whatever is placed here from a map position must go through mapToScreen() first.
    interface_ = eng::Node::create();
    interface_->setName("interface");
    addChild(interface_, 9);

    pauseItem_ = kxMenuItem::create("images::gamescene/icon_pause.png", [this](eng::Ref* s) { menuPause(s); });
    commandMenu_ = eng::Menu::create();
    commandMenu_->setName("menu");
    if (pauseItem_) {
        pauseItem_->setName("pause");
        commandMenu_->addChild(pauseItem_);
    }
    commandMenu_->setEnabled(true);
    commandMenu_->setPosition(0, 0);
    interface_->addChild(commandMenu_, 99);

    if (auto box = BoxMenu::create("ini/gamescene/skillsmenu.xml")) {
        box->listeners.add(0, [this](BoxMenu* from, const std::string& name, const eng::Vec2& point) {
            // The drop is only noted here, together with the box it came from, and is not carried
            // out inside the box's callback.
            pendingBonus_ = {name, point, from};
        });
        addChild(box, 8);
        skillBoxes_.push_back(box);
    }

    towerMenu_ = MenuTower::create();
    if (towerMenu_) {
        towerMenu_->setGlobalZOrder(99999);
        towerMenu_->setVisible(false);
        // The tower menu hangs in the scroller and so travels with the map, unlike the build and
        // dig menus below, which belong to the fixed interface.
        scroller_->addChild(towerMenu_, 999999);
    }
    buildMenu_ = MenuCreateTower::create();
    if (buildMenu_) {
        buildMenu_->setGlobalZOrder(99999);
        buildMenu_->setPosition(0, 0);
        buildMenu_->disappearance();
        buildMenu_->unlock();
        buildMenu_->setVisible(false);
        buildMenu_->setExcludedTowers(excluded_);
        interface_->addChild(buildMenu_, 999999);
    }
    digMenu_ = MenuDig::create();
    if (digMenu_) {
        digMenu_->setVisible(false);
        interface_->addChild(digMenu_, 999999);
    }
}

// Turns the callback names used in the layout files into actions. Names not handled here go on to
// NodeExt, so a new name must be tested before the last line.
MenuCallback GameLayer::get_callback_by_description(const std::string& description) {
    if (description == "timefast") return [this](eng::Ref*) { setGameTimeRate(2.0f); };
    // Shown at x2 and x3: back to x1, or on to x3 when the player allows it.
    if (description == "timenorm")
        return [this](eng::Ref*) {
            // The setting is read at the press, so a change made during the battle counts from the
            // next press.
            setGameTimeRate(BattleSpeed::next(timeRate_, UserData::shared().get(BattleSpeed::kTripleSetting, false)));
        };
    if (description == "pause") return [this](eng::Ref* s) { menuPause(s); };
    if (description == "wiki")
        return [this](eng::Ref*) {
            // Over the pause window, which the battle comes back to.
            GameScene* scene = GameScene::running();
            auto window = WikiLayer::build(this);
            if (!window || !scene) return;
            scene->pushLayer(window, true);
            // The book reaches the top of the screen: over the scores bar.
            if (ScoresNode* scores = scene->getScoresNode()) window->setLocalZOrder(scores->getLocalZOrder() + 1);
            WikiLayer::listenToWheel(window.get());
        };
    if (description == "itemshop")
        return [](eng::Ref*) {
            // A modal window: the battle stops under it and goes on when it
            // closes, and the skill box then shows the new stock.
            GameScene* scene = GameScene::running();
            auto shop = ItemShop::create("ini/layers/itemshop.xml");
            if (!scene || !shop) return;
            scene->pushLayer(shop, true);
            // The shop's gold bar takes the battle bar's place at the top;
            // the battle's bar, its money among it, is darkened with the
            // battle.
            if (ScoresNode* scores = scene->getScoresNode()) scene->raiseTopGroupAbove(scores->getLocalZOrder());
        };
    if (description == "showunitinfo")
        return [](eng::Ref* sender) {
            auto* node = dynamic_cast<eng::Node*>(sender);
            if (!node) return;
            // The sender's node name selects the page: a button named "abc" opens
            // "ini/unitinfo/abc.xml". A sender that is not a node is ignored.
            auto page = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node("ini/unitinfo/" + node->getName() + ".xml"));
            auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
            if (page && scene) scene->pushLayer(page, true);
        };
    return NodeExt::get_callback_by_description(description);
}

// The speed buttons come through here. During a replay the rate goes to the playback callback and
// the battle's own rate stays untouched; otherwise setBattleRate() applies it.
void GameLayer::setGameTimeRate(float rate) {
    if (playbackSpeed_) {
        playbackSpeed_(rate);
        return;
    }
    setBattleRate(rate);
}

// A non-empty callback marks the layer as replaying. From then on the layer leaves the steps per
// frame alone, ignores taps on wave icons and does not store the battle as a new replay.
void GameLayer::setReplaying(std::function<void(float)> playbackSpeed) { playbackSpeed_ = std::move(playbackSpeed); }

void GameLayer::setBattleRate(float rate) {
    // The comparison comes before the assignment, so that a real change is recorded and setting
    // the same rate again adds nothing.
    if (rate != timeRate_) recorder_.note(battleFrame_, "speed", {toStr(rate)});
    timeRate_ = rate;
    eng::Director::getInstance().getScheduler().setTimeScale(BattleSpeed::clockScale(rate));
    // A replay's playback owns the steps a frame (its own x1, x2, x4).
    if (!playbackSpeed_) {
        eng::Director::getInstance().setUpdatesPerFrame(BattleSpeed::stepsPerFrame(rate));
        showSpeed(rate > 1.0f);
    }
}

void GameLayer::showSpeed(bool fast) {
    if (eng::Node* n = getChildByPath("interface/menu/timefast")) n->setVisible(!fast);
    if (eng::Node* n = getChildByPath("interface/menu/timenorm")) n->setVisible(fast);
}

// Counterpart of onExit(), which also runs when a modal window stops the battle. The scheduler's
// scale and the steps per frame are global, so they are restored here from timeRate_, which keeps
// its value in between.
void GameLayer::onEnter() {
    eng::Layer::onEnter();
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys_, this);
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(mouse_, this);
    eng::Director::getInstance().getScheduler().setTimeScale(BattleSpeed::clockScale(timeRate_));
    if (!playbackSpeed_) eng::Director::getInstance().setUpdatesPerFrame(BattleSpeed::stepsPerFrame(timeRate_));
    AudioEngine::shared().resumeAllEffects();
    // A cleared layer (before a restart) has no objects any more.
    if (objects_)
        for (auto& child : objects_->getChildren())
            if (dynamic_cast<Unit*>(child.get()))
                if (eng::Node* fire = child->getChildByName("fire")) fire->setVisible(true);
}

void GameLayer::onExit() {
    // Back to normal time, or the window or scene that follows would run at the battle's speed.
    // timeRate_ is left as it is for the next onEnter().
    eng::Director::getInstance().getScheduler().setTimeScale(1.0f);
    if (!playbackSpeed_) eng::Director::getInstance().setUpdatesPerFrame(1);
    AudioEngine::shared().pauseAllEffects();
    eng::Director::getInstance().getEventDispatcher().removeEventListener(keys_.get());
    eng::Director::getInstance().getEventDispatcher().removeEventListener(mouse_.get());
    // The burning effects of units are hidden while the layer is off the stage and shown again in
    // onEnter().
    if (objects_)
        for (auto& child : objects_->getChildren())
            if (dynamic_cast<Unit*>(child.get()))
                if (eng::Node* fire = child->getChildByName("fire")) fire->setVisible(false);
    eng::Layer::onExit();
}

void GameLayer::setTouchNormal() {
    // The flag makes repeated calls harmless; every camera flight ends with one, and a second
    // registration of the same listener must not happen.
    if (listenerRegistered_) return;
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    listenerRegistered_ = true;
}

// --- the map ------------------------------------------------------------------

void GameLayer::loadLevel(GameBoard& board, int levelIndex, const pugi::xml_node& level) {
    // The "index" attribute lets a level borrow another level's picture. It affects nothing else
    // here: the recorder below still gets levelIndex.
    const int index = level.attribute("index") ? strToInt(level.attribute("index").as_string()) : levelIndex;
    const std::string color = level.attribute("color") ? level.attribute("color").as_string() : "ffffff";
    background_ = ImageManager::shared().sprite(levelBackgroundImage(index));
    if (!background_) {
        background_ = eng::Sprite::create();
        background_->setContentSize(kFallbackMapSize);
    }
    background_->setAnchorPoint(eng::Vec2(0, 0));
    background_->setGlobalZOrder(-2.0f);
    background_->setColor(strToColor3B(color));
    scroller_->addChild(background_, -1);
    scroller_->setContent(background_->getContentSize());
    scroller_->setScroll(0.1f, eng::Vec2(0, 0));
    scroller_->update(0);

    loadDecorations(level.child("decorations"));

    // A level without bonus items has no skill box to open.
    if (board.getChallenge().noItems) {
        for (auto& box : skillBoxes_) box->removeFromParent();
        // The list is emptied as well as the scene, because onStartWave() goes through it to
        // activate and open the boxes.
        skillBoxes_.clear();
    }

    // Settings come from the child element of the chosen mode; a level without that child keeps
    // them on its own element. The wave cooldown falls back to 20 seconds and is then multiplied
    // by the challenge's pace, so a pace of 0.5 would make it 10.
    pugi::xml_node mode = level.child(board.getGameMode() == kGameModeHard ? "hard" : "normal");
    if (!mode) mode = level;
    waveCooldown_ = mode.attribute("wave_cooldown") ? strToFloat(mode.attribute("wave_cooldown").as_string()) : 20.0f;
    waveCooldown_ *= board.getChallenge().pace();

    pugi::xml_node params = xmlLoader::getDoc("ini/gameparams.xml")->document_element();
    for (pugi::xml_node p : params.children()) {
        // A negative setting is raised to 0 before the conversion, since as an unsigned number it
        // would turn into a huge bonus limit.
        if (std::string(p.attribute("name").as_string()) == "max_score_for_start_wave")
            startWaveBonusMax_ = unsigned(std::max(0, strToInt(p.attribute("value").as_string())));
    }
    // The recording is opened before the board starts, so that operations reported during the
    // start already have a recording to go to.
    recorder_.begin(levelIndex, board.getGameMode(), battleSeed_, board.challenge(),
                     board.getDifficulty());
    board.startGame();
}

// Each child element is one decoration and its tag is the kind. The look is loaded first, and the
// level's name, colour, position and order are set after it so that they win over the look's own.
void GameLayer::loadDecorations(const pugi::xml_node& decorations) {
    for (pugi::xml_node element : decorations.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string kind = element.name();
        pugi::xml_node look = xmlLoader::getDoc("ini/maps/animations/" + kind + ".xml")->document_element();
        auto decoration = Decoration::create();
        if (!decoration) continue;
        if (look) decoration->NodeExt::load(look);
        // Unnamed decorations take their kind as the name, so several can share one;
        // getDecorations() therefore returns a list.
        const std::string name = element.attribute("name") ? element.attribute("name").as_string() : kind;
        const eng::Vec2 p(element.attribute("x").as_float(), element.attribute("y").as_float());
        const float z = element.attribute("z").as_float();
        decoration->setName(name);
        decoration->setColor(strToColor3B(element.attribute("color") ? element.attribute("color").as_string() : "ffffff"));
        decoration->setPosition(p);
        decoration->setStartPosition(p);
        // Without an explicit z the order is minus y: a tree at y 300 gets -300 and is drawn over
        // one at y 500 with -500, because lower on the map means nearer to the viewer.
        decoration->setLocalZOrder(z != 0 ? int(z) : -int(p.y));
        const std::string action = element.attribute("action").as_string();
        decoration->setActionDescription(action);
        if (!action.empty()) decoration->setAction(xmlLoader::load_action(action));
        addDepthOrdered(decoration.get());
        if (decoration->getLocalZOrder() != 0) decoration->runEvent("onstart");
    }
}

// The size is empty before loadLevel() and again after clear().
eng::Size GameLayer::getGameArea() const { return background_ ? background_->getContentSize() : eng::Size(); }

void GameLayer::startGame() {
    enabled_ = true;
    // Until this call update() does not run, so neither the board nor the battle clock moves.
    scheduleUpdate();
}

// The order matters. Delayed calls see the state before the board moves, target marks are placed
// after the units have moved, and the recorder comes last, when the step's results and its number
// are final.
void GameLayer::update(float dt) {
    advanceDelayed(dt);
    updateCameraFlight(dt);
    board_.update(dt);
    // A tower counts as selected while its menu is showing.
    const Unit* selected = towerMenu_ && !towerMenu_->isHidden() ? towerMenu_->getUnit() : nullptr;
    targetMarks_.update(board_, selected, objects_.get());
    battleTime_ += dt;
    ++battleFrame_;
    recordStep();
}

void GameLayer::recordStep() {
    // Runs after every step and passes the wave, lives, money and the kill and leak counts under
    // the new step number. When the board reports the end, the outcome is added and the finished
    // recording is stored.
    if (!recorder_.recording()) return;
    ScoreCounter& counter = ScoreCounter::shared();
    recorder_.afterStep(battleFrame_, int(WaveGenerator::shared().getWaveIndex()), counter.getMoney(kScoreLives),
                        counter.getMoney(kScoreBattleMoney), kills_, leaked_);
    if (!board_.getIsGameFinished()) return;
    const FinishLevelParams& end = board_.getFinishParams();
    recorder_.end(end.livesLeft > 0, end.stars, end.wavesSurvived);
    // A replay watched is not recorded again.
    if (!playbackSpeed_) replayPath_ = ReplayStore::record(recorder_.replay());
}

// The delay is measured in battle time, which advances only in update(): it follows the game speed
// and stands still while the battle is stopped. Asked for at 12.0 with a delay of 0.5, the call is
// due at 12.5.
void GameLayer::runDelayed(float delay, std::function<void()> fn) { delayed_.push_back({battleTime_ + delay, std::move(fn)}); }

void GameLayer::advanceDelayed(float dt) {
    // battleTime_ is raised at the end of update(), so the time this step reaches has to be worked
    // out here.
    const float now = battleTime_ + dt;
    // Due calls are moved out before any is run. A call may use runDelayed() itself, which would
    // change delayed_ during the loop; what it adds waits for a later step.
    std::vector<Delayed> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) d.fn();
}

void GameLayer::dispatchTutorial(const std::string& event) { TutorialManager::shared().dispatch(event); }

// --- objects ------------------------------------------------------------------

void GameLayer::addDepthOrdered(eng::Node* node) {
    if (!node || !objects_) return;
    // A z order already set on the node wins; 0 means none was chosen, and the order is then taken
    // from the height on the map.
    const int order = node->getLocalZOrder() != 0 ? node->getLocalZOrder() : -int(node->getPosition().y);
    // Leaving the old parent could release the last reference, so the node is held until its new
    // parent has it.
    eng::IntrusivePtr<eng::Node> keep(node);
    if (node->getParent()) node->removeFromParent(false);
    objects_->addChild(keep, order);
}

// The order passed in is ignored; depth comes from the node itself.
void GameLayer::addObject(eng::Node* node, int) { addDepthOrdered(node); }

void GameLayer::removeObject(eng::Node* node) {
    if (!node) return;
    if (auto* unit = dynamic_cast<Unit*>(node)) {
        // A creep taken off the map with health left has got through, so it counts as leaked. One
        // that was killed has no health left and was counted in onDeathUnit().
        if (unit->getType() == UnitType::creep && unit->getCurrentHealth() > 0) ++leaked_;
        // The menu and the selection must let go of the tower before it leaves the map, or they
        // would go on referring to a removed unit.
        if (unit == selectedUnit_.get()) {
            if (towerMenu_) towerMenu_->disappearance();
            selectedUnit_.reset();
        }
    }
    if (node->getParent()) node->removeFromParent(true);
}

void GameLayer::createEffect(Unit* shooter, Unit* target, const std::string& description) {
    for (auto& node : ShootsEffectsCreate(shooter, target, description)) addDepthOrdered(node.get());
}

// Decorates a new unit and, the first time its kind is met, offers its information page. The flag
// is kept in the user data, so the icon does not come back in later battles.
void GameLayer::onCreateUnit(Unit* unit) {
    if (!unit) return;
    decorateUnit(unit);
    if (unit->getType() == UnitType::tower) dispatchTutorial("level_buildtower");
    // A tower is named after its place: its page is its family and level.
    std::string name = unit->getName();
    if (unit->getType() == UnitType::tower && !unit->getUnitFamilyName().empty())
        name = unit->getUnitFamilyName() + toStr(int(unit->getLevel()));
    // A unit without a page stops here before anything is written, so a page added later will
    // still be announced.
    if (name.empty() || !isDocExist("ini/unitinfo/" + name + ".xml")) return;
    UserData& user = UserData::shared();
    if (user.get("showunitinfo_" + name, false)) return;
    showUnitInfoIcon(unit, name);
    user.write("showunitinfo_" + name, true);
    std::string created = user.get_str("createdunits");
    // The list is comma separated and the first name goes in without a comma: "a", then "a,b".
    user.write("createdunits", created.empty() ? name : created + "," + name);
}

void GameLayer::showUnitInfoIcon(Unit* unit, const std::string& name) {
    int n = 0;
    // The icons already present decide the slot: with two of them the new one goes to y 550 - 75 *
    // 2 = 400, and x is 50 from the right edge.
    for (auto& child : interface_->getChildren()) n += child->getName() == "unitinfo";
    const float width = eng::Director::getInstance().getVisibleSize().width;
    eng::IntrusivePtr<UnitInfo> icon;
    {
        // The macros are needed only while the icon's description is loaded; the inner block ends
        // their scope right after that.
        MacroScope macros{{"infoicon_posx", toStr(width - 50)}, {"infoicon_posy", toStr(550 - 75 * n)}};
        icon = UnitInfo::create(name);
    }
    if (!icon) return;
    // The interface does not scroll, so the unit's map position is converted to start the flight
    // over the unit.
    icon->setPosition(mapToScreen(unit->getPosition()));
    // Its slot keeps to the right edge when the screen is resized.
    screenAnchor::keep(*icon, ScreenPoint{{1, 0}, {}});
    interface_->addChild(icon);
    icon->appearance();
    // It flies from the unit to its slot at the right edge.
    icon->runAction(eng::BackOut::create(eng::MoveTo::create(0.6f, eng::Vec2(width - 50, float(550 - 75 * n)))));
}

// Closes the gap an icon leaves. The removed icon may still be among the children, so it is
// skipped and takes no slot: when the first of three goes, the others move from 475 to 550 and
// from 400 to 475.
void GameLayer::moveUnitInfoIcons(UnitInfo* removed) {
    const float width = eng::Director::getInstance().getVisibleSize().width;
    int i = 0;
    for (auto& child : interface_->getChildren()) {
        if (child->getName() != "unitinfo" || child.get() == removed) continue;
        auto move = eng::BackOut::create(eng::MoveTo::create(0.5f, eng::Vec2(width - 50, float(550 - 75 * i))));
        child->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), move));
        ++i;
    }
}

// The pointers are borrowed from the map node and stay valid only while the decorations are on the
// map. After clear() the list is empty.
std::vector<Decoration*> GameLayer::getDecorations(const std::string& name) const {
    std::vector<Decoration*> out;
    if (!objects_) return out;
    for (auto& child : objects_->getChildren())
        if (auto* d = dynamic_cast<Decoration*>(child.get()); d && d->getName() == name) out.push_back(d);
    return out;
}

void GameLayer::onDeathUnit(Unit* unit) {
    if (!unit || unit->getType() != UnitType::creep) return;
    // Counted on every level for the recorder, whereas creepKills_ below counts only on levels
    // with chests and is compared with the thresholds.
    ++kills_;
    if (!LevelParams::shared().hasChests(board_.getCurrentLevelIndex())) return;
    ++creepKills_;
    // A chest falls where the creep that crossed the next threshold died.
    if (!chestThresholds_.empty() && chestThresholds_.front() <= creepKills_) {
        // The thresholds are sorted, so only the first needs a look. One is used up per death, so
        // two equal thresholds drop their chests from two successive creeps.
        chestThresholds_.erase(chestThresholds_.begin());
        if (auto chest = ChestIcon::create(unit->getPosition(), getGameArea()); chest && objects_)
            objects_->addChild(chest, 100000);
    }
}

// --- tower places ----------------------------------------------------------------

BattleTowerPlace* GameLayer::addTowerPlace(const TowerPlaceDef& def) {
    // A spot that already answers to a place is refused with null, so no two places are built on
    // the same point.
    if (getTowerPlaceInLocation(def.position)) return nullptr;
    auto place = TowerPlace::create(def);
    if (!place) return nullptr;
    places_.push_back(place);
    addDepthOrdered(place.get());
    // The place was put in depth order by its ground point; the tower height then lifts its
    // children alone, which leaves that order unchanged.
    for (auto& child : place->getChildren()) child->setPosition(child->getPosition() + eng::Vec2(0, float(place->gettowerHeight())));
    return place.get();
}

void GameLayer::eraseTowerPlace(BattleTowerPlace* place) {
    auto it = std::find_if(places_.begin(), places_.end(), [place](const auto& p) { return p.get() == place; });
    if (it == places_.end()) return;
    // The list may hold the last reference, and the place is still needed below after its entry is
    // gone.
    eng::IntrusivePtr<TowerPlace> keep = *it;
    places_.erase(it);
    keep->removeFromParent();
    if (selectedPlace_ == keep) selectedPlace_.reset();
    // A point far outside the map hits no place, so this clears whatever selection is left and
    // closes the build menu.
    markTowerPlaceOnLocation(eng::Vec2(-9999, -9999));
}

BattleTowerPlace* GameLayer::getSelectedTowerPlace() { return selectedPlace_.get(); }

void GameLayer::setSelectedTowerPlaces(TowerPlace* place) { selectedPlace_ = place; }

TowerPlace* GameLayer::getTowerPlaceInLocation(const eng::Vec2& point) const {
    const int i = getTowerPlaceIndex(point);
    return i < 0 ? nullptr : places_[size_t(i)].get();
}

// Places may overlap, so among those that accept the point the nearest wins. The result is -1 when
// none does.
int GameLayer::getTowerPlaceIndex(const eng::Vec2& point) const {
    float best = 999999;
    int found = -1;
    for (size_t i = 0; i < places_.size(); ++i) {
        float distance = 0;
        if (places_[i]->checkClick(point, distance) && distance < best) {
            best = distance;
            found = int(i);
        }
    }
    return found;
}

void GameLayer::markTowerPlaceOnLocation(const eng::Vec2& point) {
    // The previous place is remembered so that a second tap on it can be told from a tap on
    // another one, and so that it can be unselected.
    eng::IntrusivePtr<TowerPlace> previous = selectedPlace_;
    selectedPlace_.reset();
    selectedPlace_ = getTowerPlaceInLocation(point);
    // Empty ground and a second tap on the selected place both end in no selection: the build menu
    // closes, the old place is unselected and the method stops.
    if (!selectedPlace_ || selectedPlace_ == previous) {
        if (buildMenu_) buildMenu_->disappearance();
        selectedPlace_.reset();
    }
    if (previous) previous->unselected();
    if (!selectedPlace_) return;
    selectedPlace_->selected();
    onClickByTowerPlace(selectedPlace_.get());
    if (towerMenu_) towerMenu_->disappearance();
    if (digMenu_) digMenu_->disappearance();
    // A place that is ready gets the build menu; one that is not must be dug first and gets the
    // dig menu.
    if (selectedPlace_->getReadyToBuild()) {
        if (buildMenu_) {
            buildMenu_->setClickPoint(selectedPlace_->getPosition());
            buildMenu_->appearance();
        }
    } else if (digMenu_) {
        digMenu_->setPlace(selectedPlace_.get());
        digMenu_->appearance();
        digMenu_->setClickPoint(selectedPlace_->getPosition());
    }
}

void GameLayer::onClickByTowerPlace(TowerPlace* place) {
    dispatchTutorial("level_selectplace_" + place->getName());
    AudioEngine::shared().playEffect("##select_place##");
}

void GameLayer::excludeTower(const std::string& name) {
    if (buildMenu_) buildMenu_->addExludedTower(name);
    excluded_.insert(excluded_.begin(), name);
}

void GameLayer::unExcludeTower(const std::string& name) {
    if (buildMenu_) buildMenu_->removeExludedTower(name);
}

// --- coordinates -------------------------------------------------------------------

eng::Vec2 GameLayer::mapToScreen(const eng::Vec2& map) const {
    if (!scroller_) return map;
    // The scroller's own position and scale are what it will show this frame.
    return scroller_->getScrollPosition() + map * scroller_->getScrollScale();
}

eng::Vec2 GameLayer::screenToMap(const eng::Vec2& screen) const {
    if (!scroller_) return screen;
    // The inverse of mapToScreen(). With the scroll at (-100, -50) and scale 2, map point (200,
    // 100) is shown at (300, 150), and (300 + 100) / 2, (150 + 50) / 2 leads back. A scale of 0
    // cannot be inverted, so the point is returned unchanged.
    const float s = scroller_->getScrollScale();
    return s > 0 ? (screen - scroller_->getScrollPosition()) / s : screen;
}

// --- waves ------------------------------------------------------------------------

void GameLayer::createIconForWave(const Route& route, const WaveInfo& wave, UnitLayer layer,
                                  const std::vector<std::string>&, float delay) {
    if (route.empty()) return;
    const eng::Vec2 entry = route.front().position;
    // The icon stands at the start of the route. When it fires, it reports the time elapsed and
    // its full duration, from which startWave() works out the bonus for an early call.
    auto icon = WaveIcon::create(entry, delay, waveCooldown_,
                                 [this](WaveIcon* i, float elapsed, float duration) { startWave(i, elapsed, duration); },
                                 layer);
    if (icon) {
        icon->setName("waveicon");
        waveIcons_.push_back(icon);
        interface_->addChild(icon, 99);
    }
    // The first icon of the battle sends the camera to its entry. Touches and the command menu
    // become available at the end of that flight, so this step also opens the battle to the
    // player.
    if (firstWaveIconPending_) {
        firstWaveIconPending_ = false;
        flyCameraAboveMap(entry);
        dispatchTutorial("level" + toStr(board_.getCurrentLevelIndex()) + "_enter");
    }
    dispatchTutorial("level_waveicon" + toStr(wave.index));
}

void GameLayer::startWave(WaveIcon* icon, float elapsed, float duration) {
    // A replay calls its waves itself, when they were called.
    if (icon && playbackSpeed_) return;
    // The icon is null when the wave is called without a tap; then no money sign and no call sound
    // appear. The amount paid, or 0, goes into the recording.
    const TradeAnswer bonus = BattlePayments::earlyWaveCall(elapsed, duration, startWaveBonusMax_).run();
    if (bonus && icon) createAddMoneyNodeForWave(bonus.cost, icon->getPosition());
    if (icon) AudioEngine::shared().playEffect("##sound_wave_call##");
    recorder_.note(battleFrame_, "wave", {toStr(bonus ? int(bonus.cost) : 0)});
    WaveGenerator::shared().resume();
    // One call starts the wave for every entry, so the icons of all routes go together. The
    // calling icon is among them and may be released here, so it must not be used below.
    for (auto& i : waveIcons_) i->removeFromParent();
    waveIcons_.clear();
    dispatchTutorial("level" + toStr(board_.getCurrentLevelIndex()) + "_startwave");
}

bool GameLayer::callWaveWithoutBonus() {
    WaveGenerator& generator = WaveGenerator::shared();
    // A wave can be called only when it has been announced and the generator is not already
    // running; otherwise nothing happens and the caller gets false.
    if (!generator.isAnnounced() || generator.isRunning()) return false;
    startWave(nullptr, 0, 0);
    return true;
}

void GameLayer::onWaveFinished() {
    for (auto& icon : waveIcons_) icon->setActive(true);
}

void GameLayer::createAddMoneyNodeForWave(int amount, const eng::Vec2& point) {
    // The amount and place are passed to the description as macros, the place as x and y joined by
    // "x". The node joins the fixed interface, so callers give a screen point, not a map point.
    MacroScope macros{{"scores", toStr(amount)}, {"position", toStr(point.x) + "x" + toStr(point.y)}};
    auto node = xmlLoader::load_node("ini/gamescene/gearforwave.xml");
    if (node) interface_->addChild(node, 98);
}

void GameLayer::onStartGame() {
    creepKills_ = 0;
    chestThresholds_.clear();
    const int n = int(unitsOnLevel_);
    // Chests fall in the middle half of the battle: with 40 units the thresholds lie between 10
    // and 30 kills.
    const int lo = int(float(n) * 0.25f), hi = int(float(n) * 0.75f);
    const int t1 = CosmeticRandom::range(lo, hi);
    chestThresholds_.push_back(t1);
    if (CosmeticRandom::unit() < 0.5f) {
        // Half the battles get a second chest, drawn from the wider side of the first. With 10 to
        // 30 and a first threshold of 22, (22 - 10) / 20 = 0.6, so the second lies between 10 and
        // 22. When both limits are equal the division is skipped.
        const bool lower = hi != lo && float(t1 - lo) / float(hi - lo) >= 0.5f;
        chestThresholds_.push_back(lower ? CosmeticRandom::range(lo, t1) : CosmeticRandom::range(t1, hi));
    }
    // onDeathUnit() looks only at the front of the list, so the smaller threshold has to come
    // first.
    std::sort(chestThresholds_.begin(), chestThresholds_.end());
    const int level = board_.getCurrentLevelIndex();
    runDelayed(0.5f, [this, level] {
        dispatchTutorial(EventLevelStart);
        dispatchTutorial("level_start_" + toStr(level));
    });
}

void GameLayer::onStartWave(const WaveInfo& wave) {
    // The box opens by itself only for a player its lesson has introduced;
    // before that it stays shut, so no strip appears without a word.
    if (wave.index == 0) {
        // The stored key is "tutoriallevel1_box". Activation does not depend on it: an
        // unintroduced player's box is ready too, just not opened.
        const bool introduced = UserData::shared().get("tutorial" + std::string(kBoxLesson), 0) > 0;
        for (auto& box : skillBoxes_) {
            box->activate();
            if (introduced) box->openPanel();
        }
    }
    dispatchTutorial("level_startwave" + toStr(wave.index));
    AudioEngine::shared().playEffect("##wave_start##");
}

void GameLayer::flyCameraAboveMap(const eng::Vec2& point) {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const float scale = scroller_->getScrollScale();
    const float contentHeight = getGameArea().height * scale;
    // Scroll positions that show the top and the bottom edge of the map. A map 1536 high at scale
    // 1 on a 768 screen has its top at 768 - 1536 = -768.
    const eng::Vec2 top(0, visible.height - contentHeight), bottom(0, 0);
    const bool upper = point.y * scale > visible.height / 2;
    flight_.active = true;
    // The flight starts at the far edge and ends at the one near the entry, so the player sees the
    // map on the way. With the sizes above, an entry at y 1000 lies over 384 and the view goes
    // from 0 to -768.
    flight_.from = upper ? bottom : top;
    flight_.to = upper ? top : bottom;
    flight_.wait = 0.5f;
    flight_.time = 0;
    flight_.toLesson = false;
    // The view jumps to the start at once, so the half second of waiting already shows the far
    // edge.
    scroller_->setScrollPosition(scroller_->fitPosition(flight_.from));
}

std::optional<eng::Vec2> GameLayer::viewForLesson() const {
    const Tutorial* lesson = TutorialManager::isCreated() ? TutorialManager::shared().getCurrent() : nullptr;
    if (!lesson || !scroller_) return std::nullopt;
    const eng::Rect extent = childrenExtent(lesson);
    // A lesson outside the scroller does not move with the map, and one without width has nothing
    // to show; scrolling would help neither.
    if (!scroller_->isSelfOrAncestorOf(lesson) || extent.size.width <= 0) return std::nullopt;
    constexpr float kMargin = 24;
    const eng::Rect box = lesson->getNodeToWorldTransform().applyToRect(extent);
    const float height = eng::Director::getInstance().getVisibleSize().height;
    float dy = 0;
    // The smallest vertical shift that leaves 24 units of margin. On a 768 screen a box starting
    // at -76 needs +100, and one ending at 800 needs 744 - 800 = -56. When both edges stick out,
    // the lower one decides.
    if (box.minY() < kMargin) dy = kMargin - box.minY();
    else if (box.maxY() > height - kMargin) dy = height - kMargin - box.maxY();
    if (dy == 0) return std::nullopt;
    const eng::Vec2 view = scroller_->fitPosition(scroller_->getScrollPosition() + eng::Vec2(0, dy));
    // At the edge of the map the fitted position can equal the present one; then there is nowhere
    // to go and no flight is started.
    if (view == scroller_->getScrollPosition()) return std::nullopt;
    return view;
}

void GameLayer::bringLessonIntoView() {
    if (flight_.active) return;  // the flight looks for it when it ends
    auto view = viewForLesson();
    if (!view) return;
    // This flight has no wait and is already marked as going to the lesson, so its end does not
    // look for another one.
    flight_ = CameraFlight{true, 0, 0, scroller_->getScrollPosition(), *view, true};
}

void GameLayer::updateCameraFlight(float dt) {
    if (!flight_.active) return;
    // The step that uses up the wait does not move the view; the motion begins with the next one.
    if (flight_.wait > 0) {
        flight_.wait -= dt;
        return;
    }
    // The time stops at exactly 0.5, so the last step has t = 1 and lands on the target whatever
    // the step length.
    flight_.time = std::min(0.5f, flight_.time + dt);
    // The easing below turns t 0.25 into 0.125, 0.5 into 0.5 and 0.75 into 0.875.
    const float t = flight_.time / 0.5f;
    // Ease in and out, rate 2.
    const float e = t < 0.5f ? 0.5f * std::pow(t * 2, 2.f) : 1 - 0.5f * std::pow((1 - t) * 2, 2.f);
    scroller_->setScrollPosition(scroller_->fitPosition(flight_.from + (flight_.to - flight_.from) * e));
    if (flight_.time >= 0.5f) {
        // After the opening flight a lesson may still be out of view, so a second leg is added
        // from where the camera stands. The flag limits this to one, and input stays shut until it
        // is over.
        if (!flight_.toLesson) {
            if (auto view = viewForLesson()) {
                flight_.from = scroller_->getScrollPosition();
                flight_.to = *view;
                flight_.time = 0;
                flight_.toLesson = true;
                return;
            }
        }
        flight_.active = false;
        // Input opens here, not earlier, so a drag cannot fight with the moving camera.
        setTouchNormal();
        if (commandMenu_) commandMenu_->setEnabled(true);
    }
}

// --- the end ------------------------------------------------------------------------

void GameLayer::onFinishGame(const FinishLevelParams& params) {
    // Kept for openStatisticWindow(), which runs later and takes no arguments.
    finish_ = params;
    finishedFlag_ = true;
    if (buildMenu_) {
        buildMenu_->unlock();
        buildMenu_->disappearance();
    }
    if (towerMenu_) towerMenu_->disappearance();
    if (digMenu_) digMenu_->disappearance();
    enabled_ = false;
    if (listenerRegistered_) {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
        listenerRegistered_ = false;
    }
    // The rate is reset directly and not through setBattleRate(), so the recording gets no speed
    // change the player did not make.
    timeRate_ = 1.0f;
    eng::Director::getInstance().getScheduler().setTimeScale(1.0f);
    if (!playbackSpeed_) eng::Director::getInstance().setUpdatesPerFrame(1);
    if (commandMenu_) commandMenu_->setEnabled(false);
    const bool won = params.livesLeft > 0;
    AudioEngine::shared().playEffect(won ? "##finish_level_win##" : "##finish_level_fail##");
    const int level = board_.getCurrentLevelIndex();
    if (won) {
        dispatchTutorial(EventLevelFinished);
        dispatchTutorial("level_finished_" + toStr(level));
        // Winning the campaign's last level ends the story the player chose.
        if (level >= 0 && LevelParams::shared().lastLevel() == uint64_t(level)) {
            const int end = UserData::shared().get("selecthystoryend", 1);
            if (end == 1) dispatchTutorial(EventHystoryEnd1);
            if (end == 2) dispatchTutorial(EventHystoryEnd2);
        }
    }
    // The board has stored the result; the save keeps what the end changed.
    UserData::shared().save();
    // A second report of the end must not open a second window.
    if (!statisticScheduled_) {
        statisticScheduled_ = true;
        // The delay runs on battle time, so update() has to stay scheduled until the window opens;
        // openStatisticWindow() is what stops it.
        runDelayed(1.0f, [this] { openStatisticWindow(); });
    }
}

void GameLayer::openStatisticWindow() {
    unscheduleUpdate();
    // A negative level index would become a huge number in the unsigned conversion below, so it is
    // raised to 0.
    const int level = std::max(0, int(board_.getCurrentLevelIndex()));
    const bool hard = board_.getGameMode() == kGameModeHard;
    const int gold =
        board_.keepsResult() ? int(LevelParams::shared().getAwardGold(uint64_t(level), finish_.stars, hard)) : 0;
    auto window = VictoryMenu::create(finish_.livesLeft > 0, gold, finish_.stars);
    GameScene* scene = GameScene::running();
    // During the delay the scene may have changed or taken another battle layer; the window is
    // then dropped, as it would cover the wrong battle.
    if (!window || !scene || scene->getGameLayer() != this) return;
    scene->showVictoryLayer(window);
    // This layer is stopped under the window; the window keeps the time.
    window->runAction(eng::Sequence::create(eng::DelayTime::create(4.9f), eng::CallFunc::create([] {
        // The layer is looked up when the time is over and not captured, because it may have been
        // replaced or destroyed in those 4.9 seconds.
        if (GameLayer* battle = GameLayer::getInstance()) battle->dispatchTutorial("level_stat_didshow");
    })));
}

void GameLayer::menuPause(eng::Ref*) {
    // A hidden command menu also blocks pausing by other ways that end in this method.
    if (!commandMenu_ || !commandMenu_->isVisible()) return;
    auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
    // The window may name the battle's own callbacks ("wiki").
    xmlLoader::bookDirectory(this);
    auto pause = GamePauseLayer::create("ini/gamescene/pause.xml");
    // The layer serves as callback directory for this one load; it is withdrawn before anything
    // else is loaded.
    xmlLoader::unbookDirectory();
    // The modal push stops this layer (its exit step) and darkens it.
    if (scene && pause) scene->pushLayer(pause, true);
}

// Stops the battle before a restart.
void GameLayer::clear() {
    hideRadius();
    if (background_) background_->removeFromParent();
    background_.reset();
    if (objects_) objects_->removeAllChildren(true);
    // Places are held both by the map and by places_, so the list and the selection have to be
    // emptied too for them to be released.
    for (auto& place : places_) place->removeFromParent();
    places_.clear();
    selectedPlace_.reset();
    if (towerMenu_) towerMenu_->disappearance();
    timeRate_ = 1.0f;
    eng::Director::getInstance().getScheduler().setTimeScale(1.0f);
    if (!playbackSpeed_) eng::Director::getInstance().setUpdatesPerFrame(1);
    // No step may run on the emptied layer, so updates stop before the board is cleared.
    unscheduleUpdate();
    board_.clear();
    cleared_ = true;
    skillBoxes_.clear();
    // The noted drop refers to a skill box, so it is forgotten together with the boxes.
    pendingBonus_ = {};
    removeAllChildren(true);
    // The null pointer marks the emptied layer: onEnter(), onExit(), addDepthOrdered() and
    // getDecorations() test it, so they can still be called before the successor takes over.
    objects_.reset();
}
