// ContentChecker: values that name other content, by reference kind:
//   type template layout file image imagefolder font ttf sound text textkey
//   action callback unit units tower towers level bullet wavetemplate
//   decoration achievementicon unittype unitlayer unitlayers key
//   challengeid challengetowers
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "battle/ChallengeRules.h"
#include "data/LevelPaths.h"
#include "data/UnitType.h"
#include "framework/KeyTable.h"
#include "lint/ContentChecker.h"
#include "lint/vocabulary/Vocabularies.h"

namespace {

// The comma added to the end flushes the last item inside the loop. Spaces and tabs around items
// are trimmed and blank items vanish: "a, ,b " gives "a" and "b".
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    for (char c : text + ",") {
        if (c == ',') {
            const size_t a = item.find_first_not_of(" \t");
            const size_t b = item.find_last_not_of(" \t");
            if (a != std::string::npos) items.push_back(item.substr(a, b - a + 1));
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

// Arguments of "Name[a,b[c,d]]": split at commas outside nested brackets.
std::vector<std::string> splitTopLevel(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    for (char c : text) {
        // Brackets stay in the part, so a nested action can be parsed again on its own: "a,b[c,d]"
        // gives "a" and "b[c,d]".
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Empty text gives no parts at all, which checkAction uses to notice a missing argument. A
    // trailing comma does count: "a," gives "a" and an empty part.
    if (!part.empty() || !parts.empty()) parts.push_back(part);
    return parts;
}

// "prefix[inside]" -> inside, for the frame lists of Animate.
std::string inside(const std::string& text, const std::string& prefix) {
    // The caller must have matched the prefix already, since substr throws when the text is
    // shorter than it. "frames:[a,b]" with the prefix "frames:" gives "a,b".
    std::string rest = text.substr(prefix.size());
    if (!rest.empty() && rest.front() == '[') rest.erase(0, 1);
    if (!rest.empty() && rest.back() == ']') rest.pop_back();
    return rest;
}

// The comparison is exact, so "Sky" is not a layer while "sky" is.
bool isUnitLayer(const std::string& text) {
    return text.empty() || text == "earth" || text == "sky" || text == "sea" || text == "any";
}

}  // namespace

// Each round replaces the first "##name##" and searches again from the start, so macros within a
// macro's value are expanded too. With a defined as "##b##/x" and b as "img", "##a##" becomes
// "##b##/x" and then "img/x". An opening "##" without a closing one stays as text.
std::string ContentChecker::expand(const std::string& value, bool* resolved) const {
    *resolved = true;
    std::string text = value;
    // The limit ends macros that are defined through themselves. It counts replacements, so a text
    // needing 64 or more is also returned as unresolved.
    for (int round = 0; round < 64; ++round) {
        const size_t open = text.find("##");
        if (open == std::string::npos) return text;
        const size_t close = text.find("##", open + 2);
        if (close == std::string::npos) return text;
        const std::string name = text.substr(open + 2, close - open - 2);
        auto it = index_.macros().find(name);
        // An undefined macro leaves its bare name in the text. The marks are gone, so the search
        // moves on to the next macro instead of finding this one again.
        if (it == index_.macros().end()) *resolved = false;
        text.replace(open, close - open + 2, it == index_.macros().end() ? name : it->second);
    }
    *resolved = false;
    return text;
}

namespace {

// The layouts the map's buttons open by the name of their callback, named
// in code rather than in the button.
std::string layoutOfCallback(const std::string& callback) {
    static const std::map<std::string, std::string> layouts = {
        {"wiki", "ini/layers/wiki_units.xml"},         {"records", "ini/layers/records.xml"},
        {"credits", "ini/layers/credits.xml"},         {"rateme", "ini/layers/rateme.xml"},
        {"itemshop", "ini/layers/itemshop_upgrade.xml"}, {"itemshop2", "ini/layers/itemshop.xml"},
        {"shopgear", "ini/layers/shopgears.xml"},
    };
    // An empty result tells checkReference that the callback has no layout listed here. The paths
    // repeat what the code opens, so both have to change together.
    auto found = layouts.find(callback);
    return found == layouts.end() ? std::string() : found->second;
}

// The item names a skill box answers as callbacks, listed in its own layout.
bool boxAnswers(const pugi::xml_node& node, const std::string& callback) {
    // The search starts at the document root, so a button may sit anywhere in the file relative to
    // the box.
    for (const pugi::xpath_node& box : node.root().select_nodes("//boxitems")) {
        for (pugi::xml_node item : box.node().children()) {
            if (item.type() != pugi::node_element) continue;
            // A "name" attribute takes precedence over the element name: <item name="bomb"/> and
            // <bomb/> both answer the callback "bomb".
            const std::string name = item.attribute("name") ? item.attribute("name").as_string() : item.name();
            if (name == callback) return true;
        }
    }
    return false;
}

}  // namespace

// Expands the value, then picks the check by kind. Templates and wave templates that exist are
// also linted from here, so checking one file pulls in those it uses. A kind without a branch
// passes silently.
void ContentChecker::checkReference(const LintSource& src, const pugi::xml_node& node, const char* attribute,
                                    const std::string& kind, const std::string& raw) {
    const int line = attribute ? src.lineOf(node, attribute) : src.lineOf(node);
    bool resolved = true;
    const std::string value = expand(raw, &resolved);
    // Nothing named means nothing to follow, so empty and absent attributes produce no message.
    if (value.empty()) return;
    // Text and actions come before the test for unresolved macros and receive the raw value: they
    // expand it themselves and can still check the parts that are known. Moving that test up would
    // lose those checks.
    if (kind == "text") {
        checkTextValue(src, line, raw);
        return;
    }
    if (kind == "action") {
        checkAction(src, line, raw);
        return;
    }
    // A value that only code completes cannot be followed here.
    if (!resolved) return;
    // Reports a missing file and also returns whether it exists, so a caller can go on into the
    // file without a second message.
    auto need = [&](const std::string& file, const std::string& what) {
        if (!index_.exists(file)) error(src, line, what + " [" + file + "] does not exist");
        return index_.exists(file);
    };

    if (kind == "type") {
        if (!booked_(value)) error(src, line, "type [" + value + "] is not booked in the factory");
    } else if (kind == "template") {
        if (need(value, "template")) {
            // The located path is used for both the loop check and the linting; the written value
            // stands in when locate finds none.
            const std::string file = index_.locate(value).empty() ? value : index_.locate(value);
            templateUses_[src.name()].push_back({file, line});
            lintAs(file, Kind::Layout);
        }
    } else if (kind == "layout") {
        need(value, "layout");
    } else if (kind == "file") {
        need(value, "file");
    } else if (kind == "image") {
        // A picture is either a plain file or "atlas::frame". "ui::ok.png" splits into the atlas
        // "ui" and the frame "ok.png". The atlas is tested first, so a missing atlas is named as
        // the cause rather than its frame.
        const size_t sep = value.find("::");
        if (sep != std::string::npos && !index_.hasAtlas(value.substr(0, sep)))
            error(src, line, "atlas [" + value.substr(0, sep) + "] of picture [" + value + "] does not exist");
        else if (sep != std::string::npos && !index_.hasImage(value))
            error(src, line, "frame [" + value.substr(sep + 2) + "] is not in atlas [" + value.substr(0, sep) + "]");
        else if (!index_.hasImage(value))
            error(src, line, "image [" + value + "] does not exist");
    } else if (kind == "imagefolder") {
        // The value is a prefix for nine numbered pictures: "images/panel" needs
        // "images/panel1.png" to "images/panel9.png". The first gap ends the loop, giving one
        // error per panel.
        for (int piece = 1; piece <= 9; ++piece) {
            const std::string name = value + std::to_string(piece) + ".png";
            if (!index_.hasImage(name)) {
                error(src, line, "panel piece [" + name + "] does not exist");
                break;
            }
        }
    } else if (kind == "font") {
        need(value, "font");
    } else if (kind == "ttf") {
        if (!index_.exists(value)) warning(src, line, "TrueType font [" + value + "] is not in the data");
    } else if (kind == "sound") {
        if (!index_.exists(value)) {
            // When macros changed the value, the message shows both forms, as in "sound
            // [##click##] plays [a.mp3], which does not exist".
            error(src, line, "sound [" + raw + "] " + (raw == value ? "" : "plays [" + value + "], which ") +
                                 "does not exist");
        }
    } else if (kind == "textkey") {
        checkTextKey(src, line, value);
    } else if (kind == "callback") {
        // A callback counts as answered if the vocabulary knows it or a skill box in the same
        // document lists it.
        if (!lintVocabulary::answersCallback(value) && !boxAnswers(node, value))
            error(src, line, "callback [" + value + "] is answered by no screen: pressing it does nothing");
        // The prefix is ten characters long and the rest is the layout path: "pushlayer:ini/a.xml"
        // requires "ini/a.xml".
        if (value.compare(0, 10, "pushlayer:") == 0) need(value.substr(10), "layout");
        const std::string opened = layoutOfCallback(value);
        if (!opened.empty() && !index_.exists(opened))
            error(src, line, "callback [" + value + "] opens layout [" + opened + "], which does not exist");
    } else if (kind == "unit") {
        need("ini/units/" + value + ".xml", "unit definition");
    } else if (kind == "units") {
        for (const auto& name : splitList(value)) need("ini/units/" + name + ".xml", "unit definition");
    } else if (kind == "tower") {
        // The first level's file stands for the tower: "fire" requires
        // "ini/units/towers/fire1.xml". Higher levels are not looked at here.
        need("ini/units/towers/" + value + "1.xml", "tower definition");
    } else if (kind == "towers") {
        for (const auto& name : splitList(value)) {
            // A missing tower is a warning in this list and an error in "challengetowers", though
            // the file looked for is the same.
            if (!index_.exists("ini/units/towers/" + name + "1.xml"))
                warning(src, line, "tower [" + name + "] has no definition ini/units/towers/" + name + "1.xml");
        }
    } else if (kind == "challengeid") {
        const auto& ids = ChallengeRules::knownIds();
        if (std::find(ids.begin(), ids.end(), value) == ids.end()) {
            std::string known;
            for (const std::string& id : ids) known += (known.empty() ? "" : ", ") + id;
            error(src, line, "challenge [" + value + "] is not a challenge the game knows (" + known + ")");
        }
    } else if (kind == "challengetowers") {
        // A challenge naming a tower that does not exist could not be won.
        for (const auto& name : splitList(value)) {
            if (!index_.exists("ini/units/towers/" + name + "1.xml"))
                error(src, line, "challenge tower [" + name + "] has no definition ini/units/towers/" + name + "1.xml");
        }
    } else if (kind == "level") {
        // atoll reads leading digits and gives 0 for text without any, so a value that is not a
        // number is checked as level 0.
        need(levelMapFile(std::atoll(value.c_str())), "level file");
    } else if (kind == "bullet") {
        // A bullet may be written as a path or as a bare name under ini/units; either one is
        // enough.
        if (!index_.exists(value) && !index_.exists("ini/units/" + value + ".xml"))
            error(src, line, "bullet definition [" + value + "] does not exist");
    } else if (kind == "wavetemplate") {
        if (need(value, "wave template")) lintAs(index_.locate(value).empty() ? value : index_.locate(value), Kind::WaveTemplate);
    } else if (kind == "decoration") {
        need("ini/maps/animations/" + value + ".xml", "decoration");
    } else if (kind == "achievementicon") {
        if (!index_.hasImage("images/achievements/" + value))
            error(src, line, "achievement icon [images/achievements/" + value + "] does not exist");
    } else if (kind == "unittype") {
        if (!isUnitTypeName(value)) warning(src, line, "unit type [" + value + "] is unknown and reads as other");
    } else if (kind == "key") {
        eng::KeyCode key;
        unsigned modifiers = 0;
        // "none" is accepted before the parser is asked. The parsed key and modifiers are
        // discarded, as the verdict is all that matters here.
        if (value != "none" && !KeyTable::parseKey(value, key, modifiers))
            error(src, line, "key [" + value + "] is not a key (the binding is skipped)");
    } else if (kind == "unitlayer") {
        if (!isUnitLayer(value)) warning(src, line, "unit layer [" + value + "] is unknown and reads as earth");
    } else if (kind == "unitlayers") {
        for (const auto& layer : splitList(value)) {
            if (!isUnitLayer(layer)) warning(src, line, "unit layer [" + layer + "] is unknown and reads as earth");
        }
    }
}

void ContentChecker::checkTextKey(const LintSource& src, int line, const std::string& key) {
    // A key found in no language gets this one error. Otherwise the languages lacking it are
    // gathered into a single message, such as "[de,fr]".
    if (!index_.hasTextKey(key)) {
        error(src, line, "text key [" + key + "] is in no language");
        return;
    }
    std::string missing;
    for (const auto& language : index_.languagesMissing(key)) missing += (missing.empty() ? "" : ",") + language;
    if (!missing.empty()) error(src, line, "text key [" + key + "] has no text in [" + missing + "]");
}

// A localised text: "#key#" parts are keys; a whole text that is a key, or
// is written like one (lower case with "_"), must be one in every language.
void ContentChecker::checkTextValue(const LintSource& src, int line, const std::string& raw) {
    bool resolved = true;
    const std::string text = expand(raw, &resolved);
    size_t at = 0;
    // Marks are consumed in pairs: "#a# and #b#" yields "a" and "b". Continuing after the closing
    // mark keeps it from opening the next key, and a mark without a partner ends the scan.
    while (true) {
        const size_t open = text.find('#', at);
        if (open == std::string::npos) break;
        const size_t close = text.find('#', open + 1);
        if (close == std::string::npos) break;
        const std::string key = text.substr(open + 1, close - open - 1);
        if (!key.empty()) checkTextKey(src, line, key);
        at = close + 1;
    }
    // Keys between marks have been checked by now, but the text as a whole cannot be judged while
    // part of it is unknown.
    if (!resolved) return;
    // At least one "_" is required, so "menu_start" must be a key while a plain word like "start"
    // is checked just when it happens to be one. "Menu_start" does not match because of its
    // capital.
    static const std::regex keyLike("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    if (index_.hasTextKey(text) || std::regex_match(text, keyLike)) checkTextKey(src, line, text);
}

// Parses one action and calls itself for those nested in it.
// "Sequence[DelayTime[1],Repeat[FadeIn[1],3]]" splits into "DelayTime[1]" and
// "Repeat[FadeIn[1],3]", and the latter leads on to "FadeIn[1]". Numeric arguments such as
// durations are not checked.
void ContentChecker::checkAction(const LintSource& src, int line, const std::string& raw) {
    static const std::set<std::string> simple = {
        "DelayTime", "ScaleTo", "ScaleBy", "SkewTo", "SkewBy", "MoveTo", "MoveBy", "RotateTo", "RotateBy",
        "JumpTo", "JumpBy", "Blink", "FadeTo", "FadeIn", "FadeOut", "TintTo", "TintBy", "RemoveSelf",
        "Show", "Hide", "Enable", "Disable"};
    static const std::set<std::string> wrapping = {"RepeatForever", "Repeat", "EaseIn", "EaseOut", "EaseInOut",
                                                   "BounceIn", "BounceOut", "BounceInOut", "BackIn", "BackOut",
                                                   "BackInOut", "SineIn", "SineOut", "SineInOut"};
    bool resolved = true;
    std::string text;
    // Whitespace is removed everywhere, not just at the ends, so frame names inside an Animate are
    // looked up without spaces as well.
    for (char c : expand(raw, &resolved)) {
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    }
    // Besides an empty action, this lets through the empty part that a trailing comma leaves in a
    // Sequence or Spawn.
    if (text.empty()) return;
    const size_t open = text.find('[');
    const std::string name = text.substr(0, open);
    std::string args;
    if (open != std::string::npos) {
        // The last bracket is the one that closes the action; taking the first would cut nested
        // arguments short.
        const size_t close = text.rfind(']');
        if (close == std::string::npos || close < open) {
            error(src, line, "action [" + raw + "] has no closing \"]\"");
            return;
        }
        args = text.substr(open + 1, close - open - 1);
    }
    const std::vector<std::string> parts = splitTopLevel(args);
    if (name == "Sequence" || name == "Spawn") {
        for (const auto& part : parts) checkAction(src, line, part);
    } else if (wrapping.count(name)) {
        // The action to run is the first argument. What follows, such as the count 3 in
        // "Repeat[FadeIn[1],3]", is not an action and is left unchecked.
        if (parts.empty()) error(src, line, "action [" + name + "] needs an action to run");
        else checkAction(src, line, parts[0]);
    } else if (name == "Animate") {
        std::string animation;
        // The first argument is skipped and the others are joined again, because checkAnimation
        // expects one string: "Animate[0.5,folder:ui::,frames:[a,b]]" passes on
        // "folder:ui::,frames:[a,b]".
        for (size_t i = 1; i < parts.size(); ++i) animation += (i > 1 ? "," : "") + parts[i];
        if (resolved) checkAnimation(src, line, animation);
    } else if (!simple.count(name) && resolved) {
        error(src, line, "action [" + name + "] is unknown");
    }
}

// "folder:PREFIX,frames:[a,b]" or "indexes:[base.ext,1,3:5]": every frame
// must be a picture.
void ContentChecker::checkAnimation(const LintSource& src, int line, const std::string& animation) {
    std::string rest = animation;
    std::string prefix;
    // The folder part is optional. It is put directly before each frame name with no separator
    // added, so "folder:hero::" and "a.png" give "hero::a.png". Without a comma after it nothing
    // remains to parse, which ends in the "names no frames" error below.
    if (rest.compare(0, 7, "folder:") == 0) {
        const size_t comma = rest.find(',');
        prefix = rest.substr(7, comma == std::string::npos ? std::string::npos : comma - 7);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    std::vector<std::string> names;
    if (rest.compare(0, 7, "frames:") == 0) {
        names = splitTopLevel(inside(rest, "frames:"));
    } else if (rest.compare(0, 8, "indexes:") == 0) {
        const std::vector<std::string> entries = splitTopLevel(inside(rest, "indexes:"));
        if (entries.empty()) return;
        // The first entry is the pattern, split at its last dot: "run_.png" gives the base "run_"
        // and the extension ".png". Without a dot the whole entry is the base.
        const size_t dot = entries[0].rfind('.');
        const std::string base = entries[0].substr(0, dot);
        const std::string ext = dot == std::string::npos ? std::string() : entries[0].substr(dot);
        size_t width = 0;
        std::vector<int> indices;
        for (size_t i = 1; i < entries.size(); ++i) {
            const size_t colon = entries[i].find(':');
            if (colon == std::string::npos) {
                // The longest index as written sets the number of digits, so leading zeros in the
                // text count: "08" asks for two digits although its value is 8.
                width = std::max(width, entries[i].size());
                indices.push_back(std::atoi(entries[i].c_str()));
            } else {
                const std::string a = entries[i].substr(0, colon), b = entries[i].substr(colon + 1);
                width = std::max({width, a.size(), b.size()});
                const int from = std::atoi(a.c_str()), to = std::atoi(b.c_str());
                // Ranges include both ends and may run downwards: "1:3" gives 1, 2, 3 and "3:1"
                // gives 3, 2, 1. The end is tested after adding, so "2:2" still gives one frame.
                for (int k = from;; k += from <= to ? 1 : -1) {
                    indices.push_back(k);
                    // The limit counts the indices of the whole list, not of this range, and keeps
                    // a mistyped bound from filling memory.
                    if (k == to || indices.size() > 10000) break;
                }
            }
        }
        // Names are built after the whole list is read because a later entry can widen the earlier
        // ones: "[run_.png,1,10]" gives "run_01.png" and "run_10.png".
        for (int k : indices) {
            std::string number = std::to_string(k);
            if (number.size() < width) number.insert(0, width - number.size(), '0');
            names.push_back(base + number + ext);
        }
    } else {
        error(src, line, "animation [" + animation + "] names no frames");
        return;
    }
    // Stops at the first missing frame, so an animation whose whole series is absent gives one
    // error instead of one per frame.
    for (const auto& name : names) {
        if (!index_.hasImage(prefix + name)) {
            error(src, line, "animation frame [" + prefix + name + "] does not exist");
            return;
        }
    }
}
