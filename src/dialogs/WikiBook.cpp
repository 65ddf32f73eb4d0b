/*
 * Builds the encyclopaedia's entries from the game's documents and then answers lookups in that
 * list. Towers are read first and creeps second, which is also their order in entries(). Creeps
 * are found by walking the levels' waves and following, depth first, what each creep brings along,
 * while a set of names already met keeps each to one entry. The pointers that of() and find()
 * return lead into the book's own vector, so they hold only while that book exists and gets no new
 * entries.
 */
#include "dialogs/WikiBook.h"

#include <algorithm>

#include "framework/SplitText.h"
#include "battle/kxEffect.h"
#include "documents/DocumentExists.h"
#include "data/LevelParams.h"
#include "data/LevelPaths.h"
#include "data/kxUnitInfo.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

namespace {

const std::string kPages = "ini/unitinfo/";

// The picture and the text keys of a unit page; what the page leaves out
// keeps the name's own keys.
void readPage(const std::string& page, WikiBook::Entry& entry) {
    entry.title = entry.name + "_name";
    entry.description = entry.name + "_desc";
    if (!isDocExist(page)) return;
    pugi::xml_node children = xmlLoader::getDoc(page)->document_element().child("children");
    for (pugi::xml_node node : children.children("node")) {
        const std::string name = node.attribute("name").as_string();
        // Macros in the image are resolved here, with the values in force while the book is read.
        // The text keys below are stored as they stand and looked up when shown.
        if (name == "picture") entry.picture = xmlLoader::macros::parse(node.attribute("image").as_string());
        // empty() is true only for an attribute that is not there, so text="" does replace the
        // default key with an empty one.
        if (name == "title" && !node.attribute("text").empty()) entry.title = node.attribute("text").as_string();
        if (name == "text" && !node.attribute("text").empty()) entry.description = node.attribute("text").as_string();
    }
}

// The creeps a creep brings along: those its events create ("createunit")
// and those it calls up through the wave generator.
std::vector<std::string> spawnedBy(const std::string& creep) {
    std::vector<std::string> names;
    const std::string file = "ini/units/" + creep + ".xml";
    if (!isDocExist(file)) return names;
    pugi::xml_node root = xmlLoader::getDoc(file)->document_element();
    // The query searches at any depth, so an element nested inside other events is found too. A
    // name may be listed twice; meet() drops the repeat.
    for (pugi::xpath_node found : root.select_nodes(".//createunit"))
        for (const std::string& name : splitText(found.node().attribute("units").as_string(), ','))
            if (!name.empty()) names.push_back(name);
    for (pugi::xpath_node found : root.select_nodes(".//wavegenerator/wave")) {
        const std::string name = found.node().attribute("name").as_string();
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// The creeps of a level's waves in the order they come: a wave of one
// kind names it itself, a mixed wave lists one element per creep.
std::vector<std::string> creepsOfLevel(uint64_t index) {
    std::vector<std::string> names;
    const std::string file = levelMapFile(index);
    if (!isDocExist(file)) return names;
    pugi::xml_node root = xmlLoader::getDoc(file)->document_element();
    // Normal waves go before hard ones, and repeated names stay in the list, since meet() ignores
    // those it has seen.
    for (const char* mode : {"waves", "waves_hard"}) {
        for (pugi::xml_node wave : root.child(mode).children()) {
            if (wave.type() != pugi::node_element) continue;
            // as_string() gives "" for a missing attribute, so a mixed wave without a name of its
            // own adds only the names of its children.
            if (const char* name = wave.attribute("name").as_string(); *name) names.push_back(name);
            for (pugi::xml_node creep : wave.children())
                if (const char* name = creep.attribute("name").as_string(); *name) names.push_back(name);
        }
    }
    return names;
}

// Above 1 a creep takes less of an element (its damage is divided by the
// value, a slow multiplied by it); below 1 it takes more.
void sortResistance(WikiBook::Entry& entry, const char* element, float value) {
    // 0 is sorted with the resistances although it is below 1, and exactly 1 goes in neither list:
    // 1.5 and 0 are resisted, 0.5 is a weakness.
    if (value > 1 || value == 0) entry.resists.push_back(element);
    else if (value < 1) entry.weaknesses.push_back(element);
}

}  // namespace

WikiBook WikiBook::read() {
    WikiBook book;
    book.readTowers();
    book.readCreeps();
    return book;
}

void WikiBook::readTowers() {
    kxTowersInfo& towers = kxTowersInfo::shared();
    std::vector<std::string> names;
    towers.fetch(names);
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    for (const std::string& name : names) {
        Entry entry;
        entry.kind = Kind::tower;
        entry.name = name;
        entry.levels = towers.getFigures(name);
        // Levels count from 1 both in unit names and in getCost(): with three levels "arrow" gets
        // the units "arrow1" to "arrow3", and costs stays in step with levels.
        for (unsigned level = 1; level <= entry.levels.size(); ++level) {
            entry.units.push_back(name + toStr(level));
            entry.costs.push_back(towers.getCost(name, level));
        }
        readPage(kPages + name + "1.xml", entry);
        entry.icon = "uniticons::" + name + ".png";
        const std::string allowed = kxUnitInfo::shared().info("towers/" + name + "1").allowTargets;
        // An empty list of targets is no restriction, so the tower hits air. A list that is not
        // empty must name "sky" or "any".
        entry.hitsAir = allowed.empty();
        for (const std::string& layer : splitText(allowed, ','))
            if (layer == "sky" || layer == "any") entry.hitsAir = true;

        // The first level of the campaign on which the build menu offers it.
        const unsigned minimum = towers.getMinLevel(name);
        // Levels are tried in the order fetch() gives them, and firstLevel stays -1 when none
        // passes both tests. With a minimum of 2, the indexes 0 and 1 are skipped, and 2 is taken
        // unless its exclude list names the tower.
        for (uint64_t index : levels) {
            if (index < minimum) continue;
            const std::vector<std::string> excluded = splitText(LevelParams::shared().getExclude(index, false), ',');
            if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) continue;
            entry.firstLevel = int(index);
            break;
        }
        entries_.push_back(std::move(entry));
    }
}

// The caller makes sure that the unit file exists, as its document is read here without a test.
// The reference returned is good only until the next entry is added, because the vector may then
// move its elements.
WikiBook::Entry& WikiBook::addCreep(const std::string& name) {
    Entry entry;
    entry.kind = Kind::creep;
    entry.name = name;
    entry.units = {name};
    readPage(kPages + name + ".xml", entry);
    entry.icon = entry.picture;

    const kxUnitInfo::Info info = kxUnitInfo::shared().info(name);
    entry.health = info.health;
    entry.velocity = info.velocity;
    entry.lifeCost = info.lifeCost;
    entry.flying = info.layer == UnitLayer::sky;
    kxEffect defence;
    defence.load(xmlLoader::getDoc("ini/units/" + name + ".xml")->document_element().child("effects"));
    entry.armor = defence.armor;
    sortResistance(entry, "fire", defence.fireResist);
    sortResistance(entry, "ice", defence.iceResist);
    sortResistance(entry, "electro", defence.electroResist);
    sortResistance(entry, "slow", defence.moveResist);
    entries_.push_back(std::move(entry));
    return entries_.back();
}

void WikiBook::meet(const std::string& name, int level, std::set<std::string>& seen) {
    // The name is marked before anything else happens, so creeps that bring each other along end
    // the recursion here, and a name without a unit file is looked for only once.
    if (!seen.insert(name).second || !isDocExist("ini/units/" + name + ".xml")) return;
    // The level is written at once, while the reference is still valid; the recursion below adds
    // entries.
    addCreep(name).firstLevel = level;
    // What a creep brings along is met with it, on the same level.
    for (const std::string& spawned : spawnedBy(name)) meet(spawned, level, seen);
}

void WikiBook::readCreeps() {
    std::vector<uint64_t> levels;
    LevelParams::shared().fetch(levels);
    // One set serves all levels, so a creep that returns on a later level keeps the index of the
    // first one it was found on.
    std::set<std::string> seen;
    for (uint64_t index : levels)
        for (const std::string& name : creepsOfLevel(index)) meet(name, int(index), seen);
}

std::vector<const WikiBook::Entry*> WikiBook::of(Kind kind) const {
    std::vector<const Entry*> list;
    for (const Entry& entry : entries_)
        if (entry.kind == kind) list.push_back(&entry);
    return list;
}

// Takes the first exact match, so if a tower and a creep shared a name, the tower would be found.
const WikiBook::Entry* WikiBook::find(const std::string& name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}
