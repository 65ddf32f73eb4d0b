/*
 * Fills the encyclopaedia window from a WikiBook and keeps its lists and the open page in step.
 * init() reads the book and works out which kinds are met, onEnter() starts the one-time fill, and
 * select(), reached from fill() and from taps on entries, redraws the page. Lists, labels and
 * pictures are looked up by name in the layout, and one that is missing is passed over. The static
 * functions build the window under the macros init() depends on and turn the mouse wheel into list
 * scrolling.
 */
#include "dialogs/WikiLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/SplitText.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/EventListenerMouse.h"
#include "engine/Sprite.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/ScrollMenu.h"
#include "framework/Text.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"

namespace {

constexpr uint8_t kSilhouetteOpacity = 90;
// The lists that select() marks and the wheel scrolls. fill() names them itself, so a renamed list
// has to be changed there too.
const char* const kLists[] = {"units1", "units2"};

std::string text(const std::string& key) { return Language::shared().string(key); }

// "12 / 18 / 26": one value per tower level.
template <class Value>
std::string perLevel(const std::vector<kxTowersInfo::levelFigures>& levels, Value value) {
    std::string line;
    for (const auto& level : levels) line += (line.empty() ? "" : " / ") + value(level);
    return line;
}

// Halves are rounded away from zero: 62.5 gives "63".
std::string whole(float value) { return toStr((long long)std::lround(double(value))); }

// One decimal at most: "1.4", "2".
std::string tenths(float value) { return toStr(std::round(double(value) * 10.0) / 10.0); }

// Each name is turned into a language key first: "fire" is looked up as "wiki_element_fire".
std::string elements(const std::vector<std::string>& names) {
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : ", ") + text("wiki_element_" + name);
    return line;
}

}  // namespace

bool WikiLayer::init() {
    if (!LayerExt::init()) return false;
    // The met set holds entry names, not unit names: the macro "arrow2_enabled" puts "arrow" in
    // it, and one such unit is enough.
    book_ = WikiBook::read();
    // The opener's macros are in force only while the window is built.
    for (const WikiBook::Entry& entry : book_.entries())
        for (const std::string& unit : entry.units)
            if (strToBool(xmlLoader::macros::get(unit + "_enabled"))) met_.insert(entry.name);
    return true;
}

void WikiLayer::onEnter() {
    LayerExt::onEnter();
    fill();
}

std::string WikiLayer::param(const std::string& name, const std::string& fallback) const {
    return params_.isExist(name) ? params_.get(name) : fallback;
}

// Expects the name of an entry, such as "arrow"; a tower's unit name with its level, "arrow1", is
// not in the set.
bool WikiLayer::isMet(const std::string& name) const { return met_.count(name) != 0; }

void WikiLayer::fill() {
    // A window that enters a scene again keeps its lists and its open page; without the flag every
    // entry would be added a second time.
    if (filled_) return;
    filled_ = true;
    addEntries("units1", WikiBook::Kind::tower);
    addEntries("units2", WikiBook::Kind::creep);
    // The first kind met opens; with none met, the first of the book.
    std::string first;
    // The book's first entry is only a stand-by, replaced by the first met one. As towers come
    // before creeps in the book, a met tower is preferred to a met creep.
    for (const WikiBook::Entry& entry : book_.entries()) {
        if (first.empty()) first = entry.name;
        if (isMet(entry.name)) {
            first = entry.name;
            break;
        }
    }
    // An empty book has no page to open; the call with null then hides any figure rows the layout
    // brings along.
    if (!first.empty()) select(first);
    else showFigures(nullptr);
}

void WikiLayer::addEntries(const char* listName, WikiBook::Kind kind) {
    auto* list = dynamic_cast<ScrollMenu*>(getChildByPath(listName));
    if (!list) return;
    const std::string file = param("entry", "ini/layers/wiki_entry.xml");
    const std::string box = param("iconbox", "88x88");
    for (const WikiBook::Entry* entry : book_.of(kind)) {
        auto item = eng::dynamicPointerCast<kxMenuItem>(xmlLoader::load_node(file));
        // The same file serves every entry, so when it gives no menu item the rest of the list is
        // given up too.
        if (!item) return;
        const bool met = isMet(entry->name);
        item->setName(entry->name);
        // The callback keeps its own copy of the name and finds the entry again through select(),
        // so it does not depend on a pointer into the book.
        const std::string name = entry->name;
        item->setCallback([this, name](eng::Ref*) { select(name); });
        // The tower's own icon when it has one, else its page's picture.
        const bool icon = ImageManager::shared().spriteFrame(entry->icon) != nullptr;
        showPicture(item->getChildByName("icon"), icon ? entry->icon : entry->picture, box, !met);
        // The caption is handed a text key, unlike the page's labels, which get finished text
        // through setLabel().
        if (eng::Node* caption = item->getChildByName("name"))
            xmlLoader::setProperty(caption, "text", met ? entry->title : std::string("wiki_unknown"));
        if (eng::Node* lock = item->getChildByName("lock")) lock->setVisible(!met);
        if (eng::Node* mark = item->getChildByName("selected")) mark->setVisible(false);
        list->addItem(item);
    }
    // Lays the list out again with its own column count, now that the new items are in it.
    list->align(list->getAlignedColums());
}

void WikiLayer::showPicture(eng::Node* node, const std::string& picture, const std::string& box, bool locked) const {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (!sprite) return;
    // The picture is set before the size is read, because the scale follows from it: a 176x100
    // picture in the box "88x88" gets min(0.5, 0.88) = 0.5. A picture smaller than the box is
    // enlarged, 44x44 by 2.
    if (!picture.empty()) xmlLoader::setProperty(sprite, "image", picture);
    sprite->setVisible(!picture.empty());
    const eng::Size size = sprite->getContentSize();
    const eng::Vec2 fit = strToPoint(box);
    // Guards the divisions below; with a zero size or an unusable box the scale stays as it was.
    if (size.width > 0 && size.height > 0 && fit.x > 0 && fit.y > 0) {
        const float scale = std::min(fit.x / size.width, fit.y / size.height);
        sprite->setScale(scale);
    }
    // Both colour and opacity are set in either case, since the page uses one sprite for all
    // entries and would otherwise stay dark after a locked one.
    sprite->setColor(locked ? eng::Color3B::black() : eng::Color3B::white());
    sprite->setOpacity(locked ? kSilhouetteOpacity : 255);
}

void WikiLayer::setLabel(const std::string& path, const std::string& value) {
    if (auto* label = dynamic_cast<Text*>(getChildByPath(path))) {
        // The callers pass text that is already in the current language, not a key, so this is
        // switched off before the string is set.
        label->useLocation(false);
        label->setString(value);
    }
}

bool WikiLayer::select(const std::string& name) {
    const WikiBook::Entry* entry = book_.find(name);
    // Tested before anything is changed, so an unknown name leaves the open page and its mark as
    // they are.
    if (!entry) return false;
    selected_ = name;
    // Both lists are gone through, so the mark on the entry open before goes out even when it is
    // in the other list.
    for (const char* listName : kLists) {
        auto* list = dynamic_cast<ScrollMenu*>(getChildByPath(listName));
        for (size_t i = 0; list && i < list->getItemsCount(); ++i) {
            kxMenuItem* item = list->getItem(i);
            if (eng::Node* mark = item->getChildByName("selected")) mark->setVisible(item->getName() == name);
        }
    }
    // From here each part of the page is set for met and unmet kinds alike, because its nodes
    // still show the previous entry.
    const bool met = isMet(name);
    showPicture(getChildByPath("page/picture"), entry->picture, param("picturebox", "240x240"), !met);
    if (eng::Node* lock = getChildByPath("page/lock")) lock->setVisible(!met);
    setLabel("page/title", text(met ? entry->title : "wiki_locked"));
    setLabel("page/text", text(met ? entry->description : "wiki_locked_hint"));
    showFigures(met ? entry : nullptr);

    // Stays empty for a kind not met or one with no level (-1), and the line is then hidden below.
    std::string first;
    if (met && entry->firstLevel >= 0) {
        // Level indexes count from 0 and the number shown from 1: firstLevel 2 reads as 3, while
        // its name key stays "level_name_2". The text is parsed inside this block because the
        // macros last no longer than it.
        MacroScope macros{{"wiki_levelnumber", toStr(entry->firstLevel + 1)},
                          {"wiki_levelname", text("level_name_" + toStr(entry->firstLevel))}};
        const char* key = entry->kind == WikiBook::Kind::tower ? "wiki_first_tower" : "wiki_first_creep";
        first = xmlLoader::macros::parse(text(key));
    }
    setLabel("page/firstseen", first);
    if (eng::Node* line = getChildByPath("page/firstseen")) line->setVisible(!first.empty());
    return true;
}

// A tower gives six rows; a creep gives five, and one more each for resistances and weaknesses
// when it has them. The texts are looked up on each call, so they follow the language set at that
// moment. The order here is the order on the page, since showFigures() places rows by index.
std::vector<std::pair<std::string, std::string>> WikiLayer::figures(const WikiBook::Entry& entry) const {
    std::vector<std::pair<std::string, std::string>> rows;
    if (entry.kind == WikiBook::Kind::tower) {
        std::string numbers;
        for (size_t level = 1; level <= entry.levels.size(); ++level) numbers += (numbers.empty() ? "" : " / ") + toStr(level);
        rows.emplace_back(text("wiki_levels"), numbers);
        rows.emplace_back(text("wiki_damage"), perLevel(entry.levels, [](const auto& l) { return whole(l.hitDamage); }));
        rows.emplace_back(text("wiki_range"), perLevel(entry.levels, [](const auto& l) { return whole(l.radius); }));
        rows.emplace_back(text("wiki_rate"), perLevel(entry.levels, [](const auto& l) { return tenths(l.hitsPerSecond); }));
        std::string costs;
        for (unsigned cost : entry.costs) costs += (costs.empty() ? "" : " / ") + toStr(cost);
        rows.emplace_back(text("wiki_cost"), costs);
        rows.emplace_back(text("wiki_targets"), text(entry.hitsAir ? "wiki_targets_all" : "wiki_targets_ground"));
        return rows;
    }
    rows.emplace_back(text("wiki_health"), whole(entry.health));
    rows.emplace_back(text("wiki_speed"), whole(entry.velocity));
    rows.emplace_back(text("wiki_armour"), whole(entry.armor) + "%");
    rows.emplace_back(text("wiki_lives"), toStr(entry.lifeCost));
    rows.emplace_back(text("wiki_travel"), text(entry.flying ? "wiki_travel_air" : "wiki_travel_ground"));
    if (!entry.resists.empty()) rows.emplace_back(text("wiki_resists"), elements(entry.resists));
    if (!entry.weaknesses.empty()) rows.emplace_back(text("wiki_weak"), elements(entry.weaknesses));
    return rows;
}

void WikiLayer::showFigures(const WikiBook::Entry* entry) {
    eng::Node* table = getChildByPath("page/figures");
    if (!table) return;
    // Without an entry the list stays empty, so no row is made and those already in the table are
    // hidden. Children the layout itself puts in the table count as its first rows.
    std::vector<std::pair<std::string, std::string>> rows;
    if (entry) rows = figures(*entry);
    const std::string file = param("row", "ini/layers/wiki_row.xml");
    const float step = strToFloat(param("rowstep", "50"));
    // Rows are made as they are first needed and kept for the next page.
    for (size_t i = table->getChildrenCount(); i < rows.size(); ++i) {
        auto row = xmlLoader::load_node(file);
        if (!row) break;
        row->setName("row" + toStr(i + 1));
        // Rows go downward from 0: with a step of 50 the third one, i = 2, is named "row3" and
        // sits at y = -100.
        row->setPosition(0, -step * float(i));
        table->addChild(row);
    }
    // Goes by the table's children and not by the figures, as there may be more rows than figures
    // after a longer page, or fewer when a row could not be loaded. Figures are read only for an
    // index below their count.
    for (size_t i = 0; i < table->getChildrenCount(); ++i) {
        eng::Node* row = table->getChildren()[i].get();
        const bool used = i < rows.size();
        row->setVisible(used);
        if (!used) continue;
        for (const char* part : {"label", "value"}) {
            if (auto* label = dynamic_cast<Text*>(row->getChildByName(part))) {
                label->useLocation(false);
                label->setString(std::string(part) == "label" ? rows[i].first : rows[i].second);
            }
        }
    }
}

eng::IntrusivePtr<LayerExt> WikiLayer::build(NodeExt* opener) {
    std::vector<std::string> names;
    // Empty pieces are dropped, as one would set a macro named just "_enabled".
    for (const std::string& name : splitText(UserData::shared().get_str("createdunits"), ','))
        if (!name.empty()) names.push_back(name);
    // Has to live until the window is loaded, because WikiLayer::init() reads these macros during
    // the load.
    MacroScope macros;
    for (const std::string& name : names) macros.set(name + "_enabled", "yes");
    // Booked just for the load; the same test guards the call that undoes it, so the two stay
    // paired.
    if (opener) xmlLoader::bookDirectory(opener);
    auto window = eng::dynamicPointerCast<LayerExt>(xmlLoader::load_node("ini/layers/wiki_units.xml"));
    if (opener) xmlLoader::unbookDirectory();
    return window;
}

void WikiLayer::scrollListAt(eng::Node* window, const eng::Vec2& point, float dy) {
    if (!window || dy == 0) return;
    for (const char* listName : kLists) {
        auto* list = dynamic_cast<ScrollMenu*>(window->getChildByName(listName));
        // The clipping rectangle is compared in the list's own space, so the point is converted
        // for each list. The first visible list that holds it takes the scroll, and the other is
        // left alone.
        if (list && list->isVisible() && list->getClippingRect().containsPoint(list->convertToNodeSpace(point))) {
            list->scroll(0, dy);
            return;
        }
    }
}

void WikiLayer::listenToWheel(eng::Layer* window) {
    if (!window) return;
    auto wheel = eng::EventListenerMouse::create();
    // The callback holds the window as a plain pointer, so the listener must not outlive the
    // window it is registered with.
    wheel->onMouseScroll = [window](eng::EventMouse* event) {
        // Down the wheel brings the later entries up.
        const float dy = event->getScrollY() < 0 ? 1.0f : event->getScrollY() > 0 ? -1.0f : 0.0f;
        // Only the wheel's direction counts: -3 and -1 both give a dy of 1, and 0 is ignored by
        // the callee.
        scrollListAt(window, event->getLocation(), dy);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(wheel, window);
}
