/*
 * Shows the level map and turns taps on it into other screens. While init loads the layer's XML,
 * loadXmlEntity fills the location lists; init then moves the map node into a scroller and hangs
 * the flag menu on it, so flags and path dots share map coordinates. activateLocations rebuilds
 * flags and dots from the saved progress, and runs again when the language changes or all levels
 * are opened. Buttons named in the XML reach their actions through get_callback_by_description,
 * many of which open a window through pushModal. The user data also keeps the view and the marks
 * of animations already played.
 */
#include "menus/MapLayer.h"

#include <algorithm>
#include <cmath>

#include "data/ChallengeBadges.h"
#include "data/EndlessRecord.h"
#include "battle/ChallengeRules.h"
#include "framework/SmartScene.h"
#include "menus/SceneBuilder.h"
#include "data/LevelParams.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/FontCache.h"
#include "engine/Menu.h"
#include "engine/InstantActions.h"
#include "framework/AudioEngine.h"
#include "framework/ImageManager.h"
#include "framework/KeyTable.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/ScreenMode.h"
#include "framework/Text.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"
#include "framework/CosmeticRandom.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/TutorialEvents.h"
#include "gamescene/TutorialManager.h"
#include "menus/ClearView.h"
#include "menus/DailyAwardButton.h"
#include "dialogs/DialogConfirm.h"
#include "dialogs/ItemShop.h"
#include "menus/LaunchGameLayer.h"
#include "menus/MapScene.h"
#include "dialogs/MenuHelpers.h"
#include "menus/RateMe.h"
#include "menus/RecordsLayer.h"
#include "dialogs/ScoreLayer.h"
#include "menus/ShopGear.h"
#include "dialogs/WikiLayer.h"
#include "questscreen/QuestIcon.h"
#include "quests/QuestManager.h"
#include "services/StorePage.h"
#include "menus/SettingsLayer.h"

namespace {

constexpr float kMaxZoom = 1.6f;
constexpr float kDotStep = 15;

// Cubic Bezier point from the Bernstein weights, which add up to 1 for every t: 0 gives p0, 1
// gives p3, and 0.5 weighs the four points 0.125, 0.375, 0.375 and 0.125.
eng::Vec2 bezier(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2, const eng::Vec2& p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

// Run over rise, so (0,0) to (10,20) gives 0.5. A level step returns 0 to avoid dividing by zero;
// buildPoints compares two of these to judge how much the curve bends.
float slope(const eng::Vec2& a, const eng::Vec2& b) {
    const float dy = b.y - a.y;
    return dy == 0 ? 0 : (b.x - a.x) / dy;
}

}  // namespace

// The three observers registered in init hold lambdas that capture this, so they must be gone
// before the layer is. The check keeps teardown from calling shared() on a quest manager that does
// not exist.
MapLayer::~MapLayer() {
    if (QuestManager::isCreated()) QuestManager::shared().observer.remove((long long)objectId());
    Language::observer().remove((long long)objectId());
    ScreenMode::Changed.remove((long long)objectId());
}

bool MapLayer::init() {
    if (!LayerExt::init()) return false;

    // The rating button shows only where there is a page to rate the game on.
    {
        MacroScope macros{{"ratemebutton_visible", toStr(StorePage::isAvailable())}};
        NodeExt::load("ini/mapscene", "layer.xml");
    }

    map_ = getChildByName("map");
    if (!map_) return false;
    auto awardButton = eng::make<DailyAwardButton>();
    addChild(awardButton, 0, DailyAwardButton::kNodeName);

    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    scroller_ = Scroller::create();
    scroller_->setVisibled(visible);
    scroller_->setMaxScale(kMaxZoom);
    scroller_->setContent(map_->getContentSize());
    scroller_->setAnchorPoint(eng::Vec2(0, 0));
    // map_ holds a reference of its own, so the node outlives the moment between leaving this
    // layer and joining the scroller.
    map_->removeFromParent(false);
    scroller_->addChild(map_);
    scroller_->setName("scroller");
    addChild(scroller_, -1);

    UserData& user = UserData::shared();
    eng::Vec2 view(user.get("map_position_x", -1000.0f), user.get("map_position_y", 0.0f));
    // A first visit looks at the level to play rather than at a fixed spot,
    // wherever the map's art puts it.
    if (user.get_str("map_position_x").empty() && !locations_.empty()) {
        // The count of passed levels is also the index of the next one to play. With everything
        // passed it would lie past the end, so it is clamped: 15 passed of 15 gives 14.
        const size_t frontier = size_t(std::clamp(user.level_getCountPassed(), 0, int(locations_.size()) - 1));
        // The scroll position is where the map's origin lies, so at scale 1 this puts the level at
        // the window's centre: in a 1280x720 window, a level at (300,400) gives (340,-40).
        view = eng::Vec2(visible.width / 2, visible.height / 2) - locations_[frontier].pos;
    }
    scroller_->setScrollPosition(view);
    scroller_->setScroll(user.get("map_position_scale", 1.0f), eng::Vec2(0, 0));
    scroller_->update(0);

    levelMenu_ = ScrollMenu::create();
    levelMenu_->setPosition(0, 0);
    // The scroller moves the map; the menu only takes taps on its flags.
    levelMenu_->setScrollEnabled(false);
    // As a child of the map the menu moves and scales with it, and order 1 draws the flags over
    // the path dots.
    map_->addChild(levelMenu_, 1);

    questsMenu_ = dynamic_cast<ScrollMenu*>(getChildByPath("questsmenu"));
    QuestManager::shared().dispatch();
    createQuestsIcons();
    QuestManager::shared().observer.add((long long)objectId(), [this] { createQuestsIcons(); });
    // Flags and quest plates put numbers and names into their texts while
    // they load; in another language they are built again.
    Language::observer().add((long long)objectId(), [this] {
        activateLocations();
        createQuestsIcons();
    });
    // F11 and the settings window switch the mode while the map is open.
    ScreenMode::Changed.add((long long)objectId(), [this](bool fullscreen) {
        showScreenMode(dynamic_cast<kxMenuItem*>(getChildByPath("menu/screenmode")), fullscreen);
    });

    auto touches = eng::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<eng::Touch*>& t, eng::Event*) { scroller_->touchesBegan(t); };
    touches->onTouchesMoved = [this](const std::vector<eng::Touch*>& t, eng::Event*) { scroller_->touchesMoved(t); };
    touches->onTouchesEnded = [this](const std::vector<eng::Touch*>& t, eng::Event*) {
        scroller_->touchesEnded(t);
        storeView();
    };
    touches->onTouchesCancelled = [this](const std::vector<eng::Touch*>& t, eng::Event*) {
        scroller_->touchesCancelled(t);
        storeView();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    // Needs map_ and levelMenu_, which it uses unchecked, so it can't move above their creation.
    activateLocations();

    AudioEngine::shared().playMusic(xmlLoader::macros::parse("##music_map" + toStr(CosmeticRandom::range(1, 2)) + "##"));

    setDispatchKeyBack(false);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        if (KeyTable::shared().is("back", key, KeyTable::modifiersOf(event))) exit();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// All three values are written together, so a saved map_position_x tells init that the whole view
// was stored.
void MapLayer::storeView() {
    UserData& user = UserData::shared();
    user.write("map_position_x", scroller_->getScrollPosition().x);
    user.write("map_position_y", scroller_->getScrollPosition().y);
    user.write("map_position_scale", scroller_->getScrollScale());
    user.save();
}

// A location's place in the result is its level index, so comments and text between the elements
// must be skipped or the levels after them would shift. An absent dependence becomes 0xFFFFFFFF,
// which createFlag reads as the level's own index.
std::vector<MapLayer::Location> MapLayer::readLocations(const pugi::xml_node& element) {
    std::vector<Location> result;
    for (auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        Location location;
        location.pos = strToPoint(child.attribute("pos").as_string());
        location.controlA = strToPoint(child.attribute("controlA").as_string());
        location.controlB = strToPoint(child.attribute("controlB").as_string());
        location.dependence = child.attribute("dependence").as_uint(0xFFFFFFFF);
        result.push_back(location);
    }
    return result;
}

bool MapLayer::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name == "locations") {
        locations_ = readLocations(element);
        // The number of campaign levels that can be launched, counted from the first: 15 lets
        // indexes 0 to 14 start, and cb_game answers a tap on 15 with the locked dialog. Without
        // the attribute all locations count.
        available_ = int(element.attribute("availabled").as_uint(unsigned(locations_.size())));
        return true;
    }
    if (name == "locations_add") {
        additional_ = readLocations(element);
        return true;
    }
    return LayerExt::loadXmlEntity(name, element);
}

bool MapLayer::setProperty(int number, const std::string& value) {
    if (number == xmlLoader::kEnabled) {
        if (levelMenu_) levelMenu_->setEnabled(strToBool(value));
        return true;
    }
    return LayerExt::setProperty(number, value);
}

void MapLayer::onEnter() {
    LayerExt::onEnter();
    // Done on the first entry and not in init, because clearView searches the parent scene for the
    // gold bar, and init runs before the layer has a parent. Later entries, such as a return from
    // the garage, keep the view the player left.
    if (!viewCleared_) {
        viewCleared_ = true;
        clearView();
    }
    if (auto* menu = dynamic_cast<eng::Menu*>(getChildByName("menu"))) menu->setEnabled(true);
    // cb_game turns the flags off when it opens a launch window; entering the map turns them on
    // again.
    if (levelMenu_) levelMenu_->setEnabled(true);
    runAction(eng::CallFunc::create([] { TutorialManager::shared().dispatch(EventMapEnter); }));
}

void MapLayer::onExit() { eng::Layer::onExit(); }

namespace {

// The node's box in world coordinates, from two opposite corners, which is enough while it is not
// rotated. A mirrored node swaps them, so min and fabs sort them out: corners (300,200) and
// (200,250) give origin (200,200) and size 100x50.
eng::Rect worldBox(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    const eng::Vec2 a = node.convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = node.convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

eng::Rect itemBox(eng::Node& node) {
    auto* item = dynamic_cast<eng::MenuItemSprite*>(&node);
    return item && item->getNormalImage() ? worldBox(*item->getNormalImage()) : worldBox(node);
}

}  // namespace

// The map opens with its flags, the level to play first, clear of the
// buttons, the quest list and the gold bar wherever the screen's width puts
// them.
void MapLayer::clearView() {
    if (!scroller_ || !levelMenu_) return;
    std::vector<eng::Rect> fixed;
    if (auto* menu = getChildByName("menu")) {
        for (const auto& item : menu->getChildren())
            if (item->isVisible()) fixed.push_back(itemBox(*item));
    }
    // The quest plates shown in the list's window (mostly empty itself).
    if (questsMenu_) {
        const eng::Rect clip = questsMenu_->getClippingRect();
        const eng::Vec2 origin = questsMenu_->convertToWorldSpace(clip.origin);
        const eng::Rect window(origin.x, origin.y, clip.size.width, clip.size.height);
        // A plate scrolled out of the list's window can't be seen and must not push the flags
        // aside.
        for (size_t i = 0; i < questsMenu_->getItemsCount(); ++i) {
            const eng::Rect plate = itemBox(*questsMenu_->getItem(i));
            if (ClearView::overlaps(plate, window)) fixed.push_back(plate);
        }
        if (eng::Node* arrows = questsMenu_->getChildByName("menu"))
            for (const auto& arrow : arrows->getChildren())
                if (arrow->isVisible()) fixed.push_back(itemBox(*arrow));
    }
    if (eng::Node* scene = getParent()) {
        for (const auto& layer : scene->getChildren())
            if (auto* bar = dynamic_cast<ScoreLayer*>(layer.get()))
                if (eng::Node* strip = bar->getChildByPath("strip")) fixed.push_back(worldBox(*strip));
    }
    std::vector<eng::Rect> flags;
    // bestPosition gets the level to play as an index into this list, which relies on
    // activateLocations adding the campaign's flags first and in order, ahead of the bonus ones.
    for (size_t i = 0; i < levelMenu_->getItemsCount(); ++i) flags.push_back(itemBox(*levelMenu_->getItem(i)));
    const int frontier =
        locations_.empty() ? -1 : std::clamp(UserData::shared().level_getCountPassed(), 0, int(locations_.size()) - 1);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Vec2 best =
        ClearView::bestPosition(scroller_->getScrollPosition(), flags, frontier, fixed,
                                eng::Rect(0, 0, visible.width, visible.height),
                                [this](const eng::Vec2& p) { return scroller_->fitPosition(p); });
    scroller_->setScrollPosition(best);
    scroller_->update(0);
}

// Rebuilds flags and dots from scratch, so it may run repeatedly once init has made the menu. With
// 3 levels passed, index 3 is the level to play: paths up to it are opaque, later ones faint, and
// the first build with this count animates the path from 2 to 3.
void MapLayer::activateLocations() {
    for (auto& dot : dots_) dot->removeFromParent(true);
    dots_.clear();

    UserData& user = UserData::shared();
    const int passed = user.level_getCountPassed();
    levelMenu_->removeAllItems();
    // The mark carries the count, so each newly reached count animates its own path once.
    const std::string key = "map_level_" + toStr(passed) + "_pathshowed";
    const int shown = user.get(key, 0);

    MacroScope macros;
    for (int chain = 0; chain < 2; ++chain) {
        const bool bonus = chain == 1;
        const std::vector<Location>& list = bonus ? additional_ : locations_;
        for (size_t i = 0; i < list.size(); ++i) {
            // Bonus levels are numbered from 100, which is how createFlag tells them from campaign
            // levels; the campaign list therefore must not grow past 100 entries.
            const int index = bonus ? 100 + int(i) : int(i);
            macros.set("fuel_for_level", toStr(LevelParams::shared().getFuel(uint64_t(index), false)));
            auto flag = createFlag(index, list[i].dependence, list[i].pos, bonus);
            if (!flag) continue;
            levelMenu_->addItem(flag);
            if (!bonus) buildCurve(index, shown == 0 && index == passed, index <= passed);
            if (int(i) == passed) {
                const std::string appearance = "map_level_appearance" + toStr(index);
                if (user.get(appearance, 1) != 0) {
                    user.write(appearance, std::string("no"));
                    flag->runEvent("appearance");
                }
                flag->runEvent("showself");
            } else if (int(i) == passed - 1) {
                const std::string appearance = "map_level_appearancepassed" + toStr(index);
                if (user.get(appearance, 1) != 0) {
                    flag->runEvent("firstappearance");
                    user.write(appearance, std::string("no"));
                }
            }
        }
    }
    user.write(key, std::string("1"));
    user.save();
}

eng::IntrusivePtr<kxMenuItem> MapLayer::createFlag(int index, uint32_t dependence, const eng::Vec2& pos, bool bonus) {
    UserData& user = UserData::shared();
    const int passed = user.level_getCountPassed();
    const bool done = user.level_isComplite(index);
    // The two scores added here choose a won level's flag and light the stars: 2 and 1 make 3 and
    // give flag1, 3 and 1 make 4 and give flag2.
    const int stars = user.level_getScoresByIndex(index, 0) + user.level_getScoresByIndex(index, 1);

    std::string file;
    if (done) {
        file = stars < 4 ? "ini/mapscene/flag1.xml" : "ini/mapscene/flag2.xml";
    } else {
        // The count of passed levels has to reach this number. A dependence of 4 opens at 4
        // passed; with none given, level 5 waits for 5 passed, and a bonus location would wait for
        // at least 100. isLocked can hold a level back even then.
        const int64_t depends = dependence == 0xFFFFFFFF ? index : int64_t(int32_t(dependence));
        if (depends > passed || LevelParams::shared().isLocked(uint64_t(index))) file = "ini/mapscene/flag0_nonactive.xml";
        else file = index < 100 ? "ini/mapscene/flag0.xml" : "ini/mapscene/flag3_bonus.xml";
    }

    eng::IntrusivePtr<kxMenuItem> flag;
    {
        MacroScope macros{{"flag_position", toStr(pos.x) + "x" + toStr(pos.y)},
                          // The number a player reads on the flag: 1 for the first level.
                          {"flag_number", toStr(index < 100 ? index + 1 : index - 99)}};
        for (int i = 1; i <= stars; ++i) macros.set("star_visible" + toStr(i), "yes");
        // A won level's flag wears the badges of its challenges won.
        if (done) {
            const std::vector<std::string> badges = challengeBadges(index);
            for (size_t i = 0; i < badges.size(); ++i) macros.set("badge_visible" + toStr(int(i + 1)), "yes");
        }
        flag = eng::dynamicPointerCast<kxMenuItem>(xmlLoader::load_node(file));
    }
    if (!flag) return nullptr;
    // The level's number is no text to translate: a change of language
    // would read the macro again once it is gone and show its name.
    if (auto* number = dynamic_cast<Text*>(flag->getChildByName("number"))) number->useLocation(false);
    // An endless level's flag shows the most waves survived.
    if (auto* best = dynamic_cast<Text*>(flag->getChildByName("best"))) {
        const int waves = EndlessRecord::best(index);
        best->useLocation(false);
        best->setString(Language::shared().string("endless_best") + " " + toStr(waves));
        best->setVisible(waves > 0);
    }
    flag->setCallback([this, index, bonus](eng::Ref* sender) { cb_game(sender, index, bonus); });
    // Scripts and scene dumps find a flag by its level.
    if (flag->getName().empty()) flag->setName("level_" + toStr(index));
    flag->setPosition(pos);
    return flag;
}

// Only challenges won are listed, without gaps. createFlag numbers the badges by their place here,
// so a level with just its second challenge won sets badge_visible1.
std::vector<std::string> MapLayer::challengeBadges(int index) {
    std::vector<std::string> held;
    for (const ChallengeRules& rules : ChallengeRules::ofLevel(index))
        if (ChallengeBadges::has(index, rules.id)) held.push_back(rules.id);
    return held;
}

// Draws the path that ends at index, so the first level has none. dots_ keeps each sprite for
// activateLocations to remove on the next build.
void MapLayer::buildCurve(int index, bool animate, bool reached) {
    if (index <= 0 || size_t(index) >= locations_.size()) return;
    const Location& previous = locations_[size_t(index) - 1];
    const Location& current = locations_[size_t(index)];
    const std::vector<eng::Vec2> points = buildPoints(previous.pos, previous.controlA, previous.controlB, current.pos);
    const size_t n = points.size();
    for (size_t j = 0; j < n; ++j) {
        auto dot = ImageManager::shared().sprite("images::point.png");
        if (!dot) return;
        dot->setPosition(points[j]);
        dot->setOpacity(reached ? 255 : 48);
        map_->addChild(dot);
        dots_.push_back(dot);
        if (animate) {
            // The delays run from 2 to just under 4, so the path grows dot by dot: of 10 dots the
            // first waits 2.0, the sixth 3.0 and the last 3.8.
            MacroScope macros{{"predelay", toStr(2.0f + float(j) * 2.0f / float(n))}};
            if (auto action = xmlLoader::load_action_from_file("ini/mapscene/actionpath.xml")) dot->runAction(action);
        }
    }
}

std::vector<eng::Vec2> MapLayer::buildPoints(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                                             const eng::Vec2& p3) {
    struct Sample {
        eng::Vec2 point;
        float t;
    };
    std::vector<Sample> samples;
    // Five starting samples keep an S-shaped curve from passing as straight, as it might if only
    // its ends and middle were compared.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) samples.push_back({bezier(p0, p1, p2, p3, t), t});

    // Halve every span until it is short or straight enough; the halving
    // stops by itself once the points are closer than five, however the
    // control points lie.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // Copies, because the insert below can move the vector's storage. left stays put while
        // right closes in on it; the halves split off to the right are visited as i advances.
        Sample left = samples[i];
        Sample right = samples[i + 1];
        for (;;) {
            const float tm = (left.t + right.t) / 2;
            const eng::Vec2 middle = bezier(p0, p1, p2, p3, tm);
            if (left.point.distance(middle) < 5) break;
            if (std::fabs(slope(left.point, middle) - slope(middle, right.point)) <= 0.2f) break;
            samples.insert(samples.begin() + std::ptrdiff_t(i) + 1, Sample{middle, tm});
            right = Sample{middle, tm};
        }
    }

    std::vector<eng::Vec2> result;
    if (samples.empty()) return result;
    eng::Vec2 c = samples.front().point;
    // c is the last dot set, or the start, and a the distance summed since then. a stays at 15 or
    // less, so d is above 0 whenever a step is normalized.
    float a = 0;
    for (size_t k = 1; k < samples.size(); ++k) {
        const eng::Vec2 q = samples[k].point;
        float d = c.distance(q);
        if (d > kDotStep - a) {
            // c moves 15 at a time, so neighbouring dots lie 15 apart. A level line sampled at x
            // 0, 25, 50, 75 and 100 gets dots at 15, 30, 45, 60, 75 and 90: none at the start, and
            // here none at the end.
            do {
                c = c + (q - c).normalized() * kDotStep;
                result.push_back(c);
                d = c.distance(q);
            } while (d > kDotStep);
            a = 0;
        }
        a += d;
    }
    return result;
}

void MapLayer::createQuestsIcons() {
    if (!questsMenu_) return;
    questsMenu_->removeAllItems();
    std::vector<QuestManager::QuestPtr> quests;
    QuestManager::shared().getActiveQuests(quests);
    for (const auto& quest : quests)
        if (auto icon = QuestIcon::create(quest.get())) questsMenu_->addItem(icon);
    questsMenu_->align(questsMenu_->getAlignedColums());
    // Measured after align has laid the plates out. The arrows show when the plates are taller
    // than the window.
    const bool overflow = questsMenu_->getContentSize().height > questsMenu_->getClippingRect().size.height;
    if (eng::Node* menu = questsMenu_->getChildByName("menu")) {
        if (eng::Node* up = menu->getChildByName("up")) up->setVisible(overflow);
        if (eng::Node* down = menu->getChildByName("dw")) down->setVisible(overflow);
    }
}

// A null layer opens nothing, so callers can hand over the result of a create call unchecked.
void MapLayer::pushModal(const eng::IntrusivePtr<eng::Layer>& layer) {
    if (!layer) return;
    if (SmartScene* scene = getSmartScene()) scene->pushLayer(layer, true);
}

void MapLayer::cb_game(eng::Ref*, int index, bool bonus) {
    // -1 comes from the "game" button and means the level to play next, or the last one when all
    // are passed: 15 passed of 15 gives 14. An empty list gives -1 and nothing opens.
    if (index == -1) {
        index = std::min(UserData::shared().level_getCountPassed(), int(locations_.size()) - 1);
        if (index < 0) return;
    } else if (!bonus && index >= available_) {
        pushModal(DialogConfirm::create("ini/dialogs/dialog_level_locked.xml", "noname", false));
        return;
    } else if (bonus && LevelParams::shared().isLocked(uint64_t(index))) {
        pushModal(DialogConfirm::create("ini/dialogs/dialog_bonus_locked.xml", "noname", false));
        return;
    }
    // The flags stop taking taps before the window is built, so a second tap can't open another.
    // If building fails there is no window to return from, and they are turned on again at once.
    if (levelMenu_) levelMenu_->setEnabled(false);
    auto launch = LaunchGameLayer::create(index);
    if (!launch) {
        if (levelMenu_) levelMenu_->setEnabled(true);
        return;
    }
    pushModal(launch);
}

void MapLayer::cb_back() { eng::Director::getInstance().popScene(); }

void MapLayer::cb_shopgear() { pushModal(ShopGear::create()); }

void MapLayer::cb_iteshop(eng::Ref*, const std::string& path) { pushModal(ItemShop::create(path)); }

void MapLayer::cb_garage() {
    if (auto inventory = buildScene("inventory")) eng::Director::getInstance().pushScene(inventory);
}

void MapLayer::exit() { pushModal(createExitQuestion()); }

// Flips the saved mode and stores it before asking, so the new choice stays whichever answer is
// given; Yes ends the program. The macro lets XML loaded from now on see the mode.
void MapLayer::switchScreenMode(eng::Ref* sender) {
    UserData& user = UserData::shared();
    const bool fullscreen = !user.get("use_fullscreen", true);
    user.write("use_fullscreen", fullscreen);
    user.save();
    xmlLoader::macros::set("fullscreen", fullscreen ? "on" : "off");
    showScreenMode(dynamic_cast<kxMenuItem*>(sender), fullscreen);
    auto dialog = DialogConfirm::create("ini/dialogs/restart_app.xml", "use_fullscreen", false);
    if (!dialog) return;
    dialog->listeners.add(objectId(), [](int answer) {
        if (answer == DialogConfirm::Yes) eng::Director::getInstance().end();
        return true;
    });
    if (SmartScene* scene = runningSmartScene()) scene->pushLayer(dialog, true);
}

// The item's parameters name a picture for "on" and for "off". An item without the one needed
// keeps its look, and a null item is accepted because callers pass the bare result of a
// dynamic_cast.
void MapLayer::showScreenMode(kxMenuItem* item, bool fullscreen) {
    if (!item) return;
    auto picture = item->getParamCollection().find(fullscreen ? "on" : "off");
    if (picture == item->getParamCollection().end()) return;
    // The button's icon shows the mode when it has one; otherwise its
    // normal picture does.
    if (eng::Node* icon = item->getChildByName("icon")) {
        xmlLoader::setProperty(icon, "image", picture->second);
        return;
    }
    item->setImageNormal(picture->second);
}

void MapLayer::cb_wiki() {
    auto window = WikiLayer::build(this);
    if (!window) return;
    pushModal(window);
    WikiLayer::listenToWheel(window.get());
}

// The sender's name picks the file: a node named "tower" opens ini/unitinfo/tower.xml. If that
// gives no layer, pushModal does nothing.
void MapLayer::cb_showUnitInfo(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    pushModal(eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node("ini/unitinfo/" + node->getName() + ".xml")));
}

// Names in the XML are resolved while much of init is still to come. The lambdas therefore look up
// nodes and members when tapped, such as the daily award button, which is added after the load. A
// name not known here goes to LayerExt.
MenuCallback MapLayer::get_callback_by_description(const std::string& name) {
    if (name == "back") return [this](eng::Ref*) { cb_back(); };
    if (name == "dailyaward")
        return [this](eng::Ref*) {
            if (auto* button = dynamic_cast<DailyAwardButton*>(getChildByName(DailyAwardButton::kNodeName))) button->tap();
        };
    if (name == "garage") return [this](eng::Ref*) { cb_garage(); };
    if (name == "game") return [this](eng::Ref* sender) { cb_game(sender, -1, false); };
    if (name == "wiki") return [this](eng::Ref*) { cb_wiki(); };
    if (name == "showunitinfo") return [this](eng::Ref* sender) { cb_showUnitInfo(sender); };
    if (name == "exit") return [this](eng::Ref*) { exit(); };
    if (name == "shopgear") return [this](eng::Ref*) { cb_shopgear(); };
    if (name == "itemshop") return [this](eng::Ref* sender) { cb_iteshop(sender, "ini/layers/itemshop_upgrade.xml"); };
    if (name == "itemshop2") return [this](eng::Ref* sender) { cb_iteshop(sender, "ini/layers/itemshop.xml"); };
    if (name == "rateme") return [this](eng::Ref*) { pushModal(RateMe::create("ini/layers/rateme.xml", true)); };
    if (name == "records") return [this](eng::Ref*) { pushModal(RecordsLayer::create("ini/layers/records.xml")); };
    if (name == "screenmode") return [this](eng::Ref* sender) { switchScreenMode(sender); };
    if (name == "openalllevels")
        return [this](eng::Ref*) {
            // Every level of the campaign's table counts as passed.
            UserData::shared().level_setCountPassed(LevelParams::shared().levelCount());
            activateLocations();
            // Quests waiting for passed levels open now.
            QuestManager::shared().dispatch();
        };
    if (name == "quest_up" || name == "quest_down") {
        const float dy = name == "quest_up" ? 1.0f : -1.0f;
        return [this, dy](eng::Ref*) {
            if (questsMenu_) questsMenu_->scroll(0, dy);
        };
    }
    if (name == "clearud")
        return [this](eng::Ref*) {
            auto dialog = DialogConfirm::create("ini/dialogs/clear_userdata.xml", "userdatadialog", false);
            if (!dialog) return;
            dialog->listeners.add(objectId(), [](int answer) {
                if (answer == DialogConfirm::Yes) {
                    UserData::shared().clear();
                    // The new scene reads the cleared data from the start, so progress, view and
                    // animation marks all begin afresh.
                    if (auto map = MapScene::create()) eng::Director::getInstance().replaceScene(map);
                }
                return true;
            });
            pushModal(dialog);
        };
    if (name == "credits")
        return [this](eng::Ref*) {
            auto credits = LayerExt::create();
            credits->NodeExt::load("ini/layers/credits.xml");
            pushModal(credits);
        };
    if (name == "settings") return [this](eng::Ref*) { pushModal(SettingsLayer::create()); };
    static const std::string kLanguage = "lang_";
    // The rest of the name is the language code: "lang_en" sets "en". A name shorter than the
    // prefix simply fails the comparison.
    if (name.compare(0, kLanguage.size(), kLanguage) == 0) {
        const std::string code = name.substr(kLanguage.size());
        return [code](eng::Ref*) {
            eng::FontCache::getInstance().purge();
            // Setting the language reaches the observer added in init, which rebuilds the flags
            // and quest plates; the font cache is emptied before that.
            Language::shared().set(code);
            UserData::shared().save();
        };
    }
    return LayerExt::get_callback_by_description(name);
}
