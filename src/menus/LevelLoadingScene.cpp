/*
 * Bridges the launch window and the battle: it gathers the units a level will send, loads the
 * atlases they need and then replaces itself by the battle or the replay. init fixes the order:
 * the layout fills atlases_ and optional_, parceLevel fills units_, and loadResource reads all
 * three. From then on update advances the clock and calls pushGame once the minimum time has
 * passed and loaded_ is set.
 */
#include "menus/LevelLoadingScene.h"

#include <algorithm>

#include "data/LevelPaths.h"
#include "documents/DocumentLoader.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "framework/CosmeticRandom.h"
#include "menus/BattleLauncher.h"
#include "menus/LayerLoader.h"

namespace {
constexpr int kLoaderTag = 999;
}

bool LevelLoadingScene::init(int levelIndex, GameMode mode, const std::string& challenge) {
    setOpacityShadowFade(0);
    if (!SmartScene::init(eng::Layer::create())) return false;
    level_ = levelIndex;
    mode_ = mode;
    challenge_ = challenge;
    // Built before the layout loads; buildHint afterwards looks for "phrase" under this "progress"
    // node.
    buildProgress();
    NodeExt::load("ini/levelloadingscene.xml");
    buildHint();
    scheduleUpdate();
    // Must come before loadResource, which picks the optional atlases by the unit names found
    // here.
    parceLevel();
    // The level played before this one has ended: its scope goes, so the
    // pictures of a whole evening of battles do not pile up.
    ImageManager& images = ImageManager::shared();
    while (images.getScopeCount() > 1) images.pop();
    images.push();
    loadResource();
    runEvent("appearance");
    checkReplayLevel();
    return true;
}

// Takes the "resources" element for itself and leaves the others to NodeExt. It only records the
// atlases, because the units that decide on the optional ones are not known yet.
bool LevelLoadingScene::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name != "resources") return NodeExt::loadXmlEntity(name, element);
    for (auto atlas : element.child("atlases").children())
        atlases_.emplace_back(atlas.attribute("path").as_string(), atlas.attribute("name").as_string());
    // Several entries may share a bundle; they gather under that name and are loaded together.
    for (auto atlas : element.child("optional").children())
        optional_[atlas.attribute("bundle").as_string()].emplace_back(atlas.attribute("path").as_string(),
                                                                       atlas.attribute("name").as_string());
    return true;
}

void LevelLoadingScene::buildProgress() {
    auto progress = eng::Node::create();
    progress->setName("progress");
    addChild(progress);
    auto picture = ImageManager::shared().sprite("images/progbar1.png");
    if (!picture) return;
    bar_ = eng::ProgressTimer::create(picture.get());
    bar_->setName("bar");
    bar_->setType(eng::ProgressTimer::Type::Bar);
    bar_->setBarChangeRate(eng::Vec2(1, 0));
    bar_->setMidpoint(eng::Vec2(0, 0.5f));
    bar_->setReverseDirection(true);
    bar_->setPercentage(100);
    progress->addChild(bar_);
}

void LevelLoadingScene::buildHint() {
    UserData& user = UserData::shared();
    int n = user.get("level_loading_hint_index", 0);
    // The raw counter is stored, not the folded number below, so each loading screen moves on to
    // the next hint.
    user.write("level_loading_hint_index", n + 1);
    const ParamCollection& params = getParamCollection();
    auto param = [&params](const std::string& key) {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    };
    if (!params.count("advice" + toStr(n))) {
        const int m = strToInt(param("hintmax"));
        // A number without its own advice wraps around: with a hintmax of 6, 8 gives 2 and -1
        // gives 5. Without a usable hintmax the first hint, 0, is taken.
        n = m >= 1 ? ((n % m) + m) % m : 0;
    }
    const std::string text = Language::shared().string(param("advice" + toStr(n)), 10);
    const std::string character = param("character" + toStr(n));
    if (auto* advice = dynamic_cast<eng::Label*>(getChildByPath("cloud/advice"))) advice->setString(text);
    if (!character.empty())
        if (eng::Node* picture = getChildByName(character)) picture->setVisible(true);
    if (auto* phrase = dynamic_cast<eng::Label*>(getChildByPath("progress/phrase"))) {
        phrase->setVisible(true);
        phrase->setString(Language::shared().string("loading" + toStr(CosmeticRandom::range(1, 4))));
    }
}

// Adds the units named in the first wave of the unit's own file, one per entry. It does not look
// into the files of those units in turn, so a unit that releases itself causes no endless loop.
void LevelLoadingScene::addSpawnedUnits(const std::string& name) {
    auto doc = xmlLoader::getDoc("ini/units/" + name + ".xml");
    if (!doc) return;
    auto wave = doc->document_element().child("events").child("eventlist").child("wavegenerator").child("wave");
    for (auto unit : wave.children()) {
        const std::string spawned = unit.attribute("name").as_string();
        if (!spawned.empty()) ++units_[spawned];
    }
}

void LevelLoadingScene::parceLevel() {
    // The file the battle will read.
    DocPtr doc = xmlLoader::getDoc(levelFileToRead(level_));
    if (!doc) return;
    auto waves = doc->document_element().child(mode_ == kGameModeHard ? "waves_hard" : "waves");
    for (auto wave : waves.children()) {
        if (wave.type() != pugi::node_element) continue;
        const std::string name = wave.attribute("name").as_string();
        if (!name.empty()) {
            // A negative count becomes 0 before the cast, which would otherwise turn it into a
            // huge number. The unit still gets an entry, so its atlases are loaded.
            const uint64_t count = uint64_t(std::max(0, wave.attribute("count").as_int(0)));
            const bool parts = std::string(wave.attribute("template").as_string()) == "ini/maps/griego_part.xml";
            // With that template a count of 4 adds 4 * 9 = 36 units.
            units_[name] += parts ? count * 9 : count;
            addSpawnedUnits(name);
        }
        // Units listed inside a wave count one each, in addition to the wave's own name and count.
        for (auto creep : wave.children()) {
            const std::string inner = creep.attribute("name").as_string();
            if (inner.empty()) continue;
            ++units_[inner];
            addSpawnedUnits(inner);
        }
    }
}

void LevelLoadingScene::loadResource() {
    auto loader = LayerLoader::create({}, [this] { resourcesDidLoaded(); });
    loader->addPlists(atlases_);
    for (const auto& [name, count] : units_) {
        // Only the name matters here, and units_ holds each name once, so a bundle is queued once
        // however many units of it come.
        auto it = optional_.find(name);
        if (it != optional_.end()) loader->addPlists(it->second);
    }
    addChild(loader, 999, kLoaderTag);
    loader->setVisible(false);
    // With nothing to load there is no need to wait for the loader's callback.
    if (loader->getFileCount() == 0) loaded_ = true;
}

void LevelLoadingScene::checkReplayLevel() {
    // Watching a replay is not playing the level again.
    if (!replay_) UserData::shared().level_incReplayCount(level_, mode_);
}

eng::IntrusivePtr<LevelLoadingScene> LevelLoadingScene::create(const Replay& replay) {
    eng::IntrusivePtr<LevelLoadingScene> scene(new LevelLoadingScene());
    // Set before init, which already asks replay_ whether to count this launch.
    scene->replay_ = replay;
    if (!scene->init(replay.level, replay.mode)) return nullptr;
    return scene;
}

// Half of the 5.1 seconds, 2.55, gives 50; later times stay at 100.
float LevelLoadingScene::getPercent() const { return std::min(elapsed_ / kMinimumSeconds * 100.0f, 100.0f); }

uint64_t LevelLoadingScene::getUnitTotal() const {
    uint64_t total = 0;
    for (const auto& [name, count] : units_) total += count;
    return total;
}

void LevelLoadingScene::update(float dt) {
    elapsed_ += dt;
    const float percent = getPercent();
    if (bar_) bar_->setPercentage(percent);
    // Both conditions are needed: a fast load still waits for the bar, and a full bar waits for
    // the textures.
    if (percent >= 100 && loaded_) pushGame();
}

void LevelLoadingScene::pushGame() {
    // update may run again before the director swaps the scenes, and a second battle must not be
    // built.
    if (pushed_) return;
    pushed_ = true;
    auto battle = replay_ ? createReplayScene(*replay_, getUnitTotal()) : createBattleScene(level_, mode_, getUnitTotal(), challenge_);
    if (battle) eng::Director::getInstance().replaceScene(battle);
}
