// ContentChecker: the walk over the tree, the kinds of files, and the checks
// of whole files (macros, text tables, atlas descriptors, level files).
#include "lint/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "data/LevelPaths.h"
#include "framework/Factory.h"
#include "framework/ValueConvert.h"
#include "lint/vocabulary/Vocabularies.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

}  // namespace

ContentChecker::ContentChecker(const ContentIndex& index, LintReport& report, TypeBooked booked)
    : index_(index), report_(report), booked_(std::move(booked)) {
    if (!booked_) booked_ = [](const std::string& name) { return Factory::shared().isBooked(name); };
}

void ContentChecker::error(const LintSource& src, int line, const std::string& message) {
    report_.error(index_.displayName(src.name()), line, message);
}

void ContentChecker::warning(const LintSource& src, int line, const std::string& message) {
    report_.warning(index_.displayName(src.name()), line, message);
}

void ContentChecker::lintAll() {
    for (const auto& file : index_.files()) {
        if (endsWith(file, ".xml") || endsWith(file, ".plist")) lintFile(file);
    }
    checkTemplateLoops();
}

// A layout that reaches itself through templates (its root's or a child's)
// would be built without end.
void ContentChecker::checkTemplateLoops() {
    std::set<std::string> reported;
    std::vector<std::string> chain;
    std::set<std::string> done;
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        chain.push_back(file);
        for (const auto& [next, line] : templateUses_[file]) {
            auto at = std::find(chain.begin(), chain.end(), next);
            if (at != chain.end()) {
                std::string text;
                for (auto it = at; it != chain.end(); ++it) text += *it + " -> ";
                if (reported.insert(file + ":" + next).second)
                    report_.error(index_.displayName(file), line, "template chain loops: " + text + next);
            } else if (!done.count(next)) {
                visit(next);
            }
        }
        chain.pop_back();
        done.insert(file);
    };
    for (const auto& entry : templateUses_) {
        if (!done.count(entry.first)) visit(entry.first);
    }
}

const LintSource* ContentChecker::source(const std::string& file) {
    auto it = sources_.find(file);
    if (it != sources_.end()) return it->second.get();
    auto src = std::make_unique<LintSource>(file, index_.pathOf(file));
    if (!src->ok()) report_.error(index_.displayName(file), src->problemLine(), src->problem());
    else checkMacros(*src);
    const LintSource* result = src.get();
    sources_[file] = std::move(src);
    return result;
}

ContentChecker::Kind ContentChecker::classify(const std::string& file, const LintSource& src) const {
    // Files of the "pc" and language folders stand in for those of the root.
    std::string name = file;
    const size_t slash = name.find('/');
    if (slash != std::string::npos) {
        const std::string folder = name.substr(0, slash);
        bool language = folder == "pc";
        for (const auto& id : index_.languages()) language = language || folder == id;
        if (language) name = name.substr(slash + 1);
    }
    static const std::regex levelFile("ini/maps/map[0-9]+(_d)?\\.xml");
    if (endsWith(name, ".plist")) return Kind::Atlas;
    if (startsWith(name, "lang/languages")) return Kind::Texts;
    if (lintVocabulary::table(name)) return Kind::Table;
    // The shot effects' node files sit beside the tower definitions.
    if (startsWith(name, "ini/units/towers/") && endsWith(name, "_effect.xml")) return Kind::Other;
    if (startsWith(name, "ini/units/")) return Kind::Unit;
    if (std::regex_match(name, levelFile)) return Kind::Level;
    const pugi::xml_node root = src.root();
    if (root.attribute("type") || root.attribute("template")) return Kind::Layout;
    if (!lintVocabulary::codeLayoutType(name).empty()) return Kind::CodeLayout;
    return Kind::Other;
}

void ContentChecker::lintFile(const std::string& file) {
    const LintSource* src = source(file);
    if (!src->ok()) return;
    lintAs(file, classify(file, *src));
}

void ContentChecker::lintAs(const std::string& file, Kind kind) {
    if (!linted_.insert({file, int(kind)}).second) return;
    const LintSource* src = source(file);
    if (!src->ok()) return;
    switch (kind) {
        case Kind::Layout: checkNode(*src, src->root(), false); break;
        case Kind::CodeLayout: {
            std::string name = file;
            const size_t slash = name.find('/');
            if (slash != std::string::npos && lintVocabulary::codeLayoutType(name).empty()) name = name.substr(slash + 1);
            checkNode(*src, src->root(), false, lintVocabulary::codeLayoutType(name));
            if (lintVocabulary::codeLayoutType(name) == "maplayer") checkMapFlags(*src);
            break;
        }
        case Kind::Unit: checkNode(*src, src->root(), true); break;
        case Kind::Level: checkLevel(*src); break;
        case Kind::Table: {
            std::string name = file;
            for (const auto& id : index_.languages()) {
                if (startsWith(name, id + "/")) name = name.substr(id.size() + 1);
            }
            if (startsWith(name, "pc/")) name = name.substr(3);
            if (const Vocabulary* table = lintVocabulary::table(name)) checkSchema(*src, src->root(), {}, *table);
            if (name == "ini/towers.xml") checkTowerIcons(*src);
            break;
        }
        case Kind::Texts: checkTexts(*src); break;
        case Kind::Atlas: checkAtlas(*src); break;
        case Kind::WaveTemplate: checkSchema(*src, src->root(), {}, lintVocabulary::waveTemplates()); break;
        case Kind::Other: break;
    }
}

// The inventory shows each tower the catalogue marks "in_inventory" by its
// icon "uniticons::" + name + ".png", a name only code puts together.
void ContentChecker::checkTowerIcons(const LintSource& src) {
    for (pugi::xml_node tower : src.root().children()) {
        const std::string name = tower.attribute("name").value();
        if (name.empty() || !strToBool(tower.child("in_inventory").attribute("value").value())) continue;
        const std::string icon = "uniticons::" + name + ".png";
        if (!index_.hasImage(icon))
            error(src, src.lineOf(tower), "tower [" + name + "] has no inventory icon [" + icon + "]");
    }
}

// The campaign map shows a flag per location: the n-th of "locations" opens
// level n, the n-th of "locations_add" the bonus level 100 + n. A flag
// whose level has no level file, or no entry in ini/levels.xml (no stars,
// no gold, no record), is a button that leads nowhere. Bonus flags are
// reported as warnings only: the map may show a bonus level before its
// level is built, and the shipped map does so.
void ContentChecker::checkMapFlags(const LintSource& src) {
    const std::string levelsFile = index_.locate("ini/levels.xml");
    const LintSource* levels = levelsFile.empty() ? nullptr : source(levelsFile);
    if (levels && !levels->ok()) levels = nullptr;
    std::set<long long> campaign;
    if (levels) {
        for (pugi::xml_node level : levels->root().children()) {
            if (level.type() == pugi::node_element) campaign.insert(level.attribute("index").as_llong(0));
        }
    }
    // A flag opens once as many levels are passed as its "dependence"; one
    // past the end of the chain never opens.
    long long chainLength = 0;
    for (pugi::xml_node location : src.root().child("locations").children())
        chainLength += location.type() == pugi::node_element ? 1 : 0;
    for (const bool bonus : {false, true}) {
        long long level = bonus ? 100 : 0;
        for (pugi::xml_node location : src.root().child(bonus ? "locations_add" : "locations").children()) {
            if (location.type() != pugi::node_element) continue;
            const std::string number = std::to_string(level++);
            const std::string file = levelMapFile(number);
            std::string lacks;
            if (!index_.exists(file)) lacks = "no level file [" + file + "]";
            if (levels && !campaign.count(level - 1))
                lacks += (lacks.empty() ? "" : " and ") + std::string("no entry in [ini/levels.xml]");
            const std::string flag = std::string(bonus ? "bonus flag" : "flag") + " of level [" + number + "]";
            std::vector<std::string> messages;
            if (!lacks.empty()) messages.push_back(flag + " leads nowhere: it has " + lacks);
            const long long dependence = location.attribute("dependence").as_llong(-1);
            if (dependence > chainLength) {
                messages.push_back(flag + " never opens: it waits for " + std::to_string(dependence) +
                                   " levels passed and the map has " + std::to_string(chainLength));
            }
            for (const auto& message : messages) {
                if (bonus) warning(src, src.lineOf(location), message);
                else error(src, src.lineOf(location), message);
            }
        }
    }
}

// Every "##name##" in attributes and texts must be a macro that data defines
// or code sets.
void ContentChecker::checkMacros(const LintSource& src) {
    auto scan = [&](const std::string& text, int line) {
        size_t at = 0;
        while (true) {
            const size_t open = text.find("##", at);
            if (open == std::string::npos) return;
            const size_t close = text.find("##", open + 2);
            if (close == std::string::npos) return;
            const std::string name = text.substr(open + 2, close - open - 2);
            if (!name.empty() && !index_.isMacroKnown(name)) error(src, line, "macro [" + name + "] is not defined");
            at = close + 2;
        }
    };
    std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node) {
        for (auto attribute : node.attributes()) scan(attribute.value(), src.lineOf(node, attribute.name()));
        for (auto child : node.children()) {
            if (child.type() == pugi::node_element) walk(child);
            else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                scan(child.value(), src.lineOf(node));
        }
    };
    walk(src.root());
}

// A text table: one row per text, the key and then a text per language.
void ContentChecker::checkTexts(const LintSource& src) {
    const auto& languages = index_.languages();
    for (auto row : src.root().children()) {
        if (row.type() != pugi::node_element) continue;
        const int line = src.lineOf(row);
        std::vector<pugi::xml_node> cells;
        for (auto cell : row.children()) {
            if (cell.type() == pugi::node_element) cells.push_back(cell);
        }
        if (cells.empty()) {
            warning(src, line, "text row without a key");
            continue;
        }
        const std::string key = cells[0].text().get();
        if (key == "id") continue;
        if (cells.size() - 1 != languages.size()) {
            error(src, line, "text [" + key + "] has " + std::to_string(cells.size() - 1) + " texts for " +
                                 std::to_string(languages.size()) + " languages");
        }
        for (size_t i = 1; i < cells.size(); ++i) {
            const std::string text = cells[i].text().get();
            if (text.empty() && i - 1 < languages.size())
                warning(src, src.lineOf(cells[i]), "text [" + key + "] is empty in [" + languages[i - 1] + "]");
            checkTextValue(src, src.lineOf(cells[i]), text);
        }
    }
}

// An atlas descriptor: its texture exists and every frame has a name and a
// rectangle.
void ContentChecker::checkAtlas(const LintSource& src) {
    const pugi::xml_node root = src.root();
    std::filesystem::path folder = std::filesystem::path(src.name()).parent_path();
    std::string texture = root.attribute("texture").value();
    const std::string texturePath = texture.empty()
                                        ? std::filesystem::path(src.name()).replace_extension(".png").generic_string()
                                        : (folder / texture).generic_string();
    if (!index_.exists(texturePath)) error(src, src.lineOf(root), "atlas texture [" + texturePath + "] does not exist");
    std::set<std::string> names;
    for (auto frame : root.children()) {
        if (frame.type() != pugi::node_element) continue;
        const int line = src.lineOf(frame);
        if (std::string(frame.name()) != "frame") {
            warning(src, line, "element [" + std::string(frame.name()) + "] is not read by the atlas reader");
            continue;
        }
        const std::string name = frame.attribute("name").value();
        if (name.empty()) error(src, line, "atlas frame without a name");
        else if (!names.insert(name).second) warning(src, line, "atlas frame [" + name + "] is listed twice");
        if (!frame.attribute("rect")) error(src, line, "atlas frame [" + name + "] has no rect");
        for (auto attribute : frame.attributes()) {
            const std::string a = attribute.name();
            if (a != "name" && a != "rect" && a != "offset" && a != "original")
                warning(src, src.lineOf(frame, attribute.name()), "attribute [" + a + "] is not read by the atlas reader");
        }
    }
}

// A level file: its vocabulary, its waves, and the background the build
// draws from it.
void ContentChecker::checkLevel(const LintSource& src) {
    checkSchema(src, src.root(), {}, lintVocabulary::levels());
    checkWaves(src);
    static const std::regex number("map([0-9]+)");
    std::smatch match;
    const std::string stem = std::filesystem::path(src.name()).stem().string();
    std::string index = src.root().attribute("index").value();
    if (index.empty() && std::regex_search(stem, match, number)) index = match[1];
    const std::string background = levelBackgroundImage(index);
    if (!index.empty() && !index_.exists(background))
        error(src, src.lineOf(src.root()), "map background [" + background + "] does not exist");
}

// The wave generator reads the first "wave" child of "waves" and every
// element after it, skipping those marked "dev"; with none left the level
// announces nothing and never ends (both modes play "waves"). An
// "endless" rule makes the waves instead and must name a creep.
void ContentChecker::checkWaves(const LintSource& src) {
    const pugi::xml_node waves = src.root().child("waves");
    if (pugi::xml_node endless = waves.child("endless")) {
        for (pugi::xml_node creep : endless.children("creep"))
            if (creep.attribute("name")) return;
        warning(src, src.lineOf(endless), "the endless rule names no creep: no wave is ever announced");
        return;
    }
    for (pugi::xml_node wave = waves.child("wave"); wave; wave = wave.next_sibling()) {
        if (wave.type() != pugi::node_element) continue;
        bool resolved = true;
        const std::string dev = expand(wave.attribute("dev").value(), &resolved);
        if (!resolved || !strToBool(dev)) return;
    }
    const std::string where = !waves ? "the level has no \"waves\" element"
                              : waves.child("wave") ? "every wave of the level is marked \"dev\""
                                                    : "\"waves\" holds no \"wave\" element";
    warning(src, src.lineOf(waves ? waves : src.root()), where + ": no wave is ever announced and the level never ends");
}
