/*
 * Loads the text tables into rows of column texts, picks a current column and expands text keys
 * through it. Loading comes before choosing, because a language id is resolved against the "id"
 * row. set() is the one place that moves the current column after creation, and it tells the
 * listeners last. string() then reads that column, going back and forth between whole keys and
 * "#key#" parts until depth or budget runs out.
 */
#include "framework/Language.h"

#include "documents/DocumentLoader.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "framework/LoaderServices.h"
#include "framework/xmlLoader.h"

Language::ChangeObserver& Language::observer() {
    static ChangeObserver changed;
    return changed;
}

void Language::onCreate() {
    aliases_.clear();
    table_.clear();
    current_.clear();
    index_ = -1;
    load();
    loaderServices::setLocalizer([](const std::string& text, int depth) { return Language::shared().string(text, depth); });
}

// The installed hook calls Language::shared(), so it must not outlive the instance.
Language::~Language() { loaderServices::setLocalizer(nullptr); }

void Language::load() {
    loadPacks("lang/languages.xml");
    loadPacks("lang/languages_ext.xml");
    chooseStartLanguage();
}

// A pack that cannot be read logs a warning and leaves the rows loaded so far untouched.
void Language::loadPacks(const std::string& path) {
    DocPtr doc = loadDoc(path);
    pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    if (!root) {
        eng::logf("WARNING!!! Language wasnt loaded. Cannot open laguages path [%s]", path.c_str());
        return;
    }
    for (pugi::xml_node row : root.children()) {
        if (row.type() == pugi::node_element) loadRow(row);
    }
}

void Language::loadRow(const pugi::xml_node& element) {
    pugi::xml_node keyElement = element.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!keyElement) return;
    std::vector<std::string> texts;
    for (pugi::xml_node text = keyElement.next_sibling(); text; text = text.next_sibling()) {
        // An empty element still adds an empty text, which keeps the later columns in step with
        // the "id" row.
        if (text.type() == pugi::node_element) texts.emplace_back(text.child_value());
    }
    // The whole row is replaced, not merged: a later row with fewer columns loses the remaining
    // texts of the earlier one.
    table_[keyElement.child_value()] = std::move(texts);
}

// Aliases are followed one step. With uk mapped to ru and the ids en, ru, asking for "uk" returns
// 1 and writes "ru".
int Language::getLanguageIndex(const std::string& id, std::string* column) const {
    auto ids = table_.find("id");
    if (ids == table_.end()) return -1;
    auto alias = aliases_.find(id);
    const std::string& wanted = alias != aliases_.end() ? alias->second : id;
    for (size_t i = 0; i < ids->second.size(); ++i) {
        if (ids->second[i] != wanted) continue;
        if (column) *column = wanted;
        return int(i);
    }
    return -1;
}

std::vector<std::string> Language::getLanguages() const {
    auto ids = table_.find("id");
    return ids == table_.end() ? std::vector<std::string>() : ids->second;
}

void Language::set(const std::string& id) {
    std::string column;
    const int index = getLanguageIndex(id, &column);
    if (index == -1) {
        // The test ends the recursion: if "en" is unknown too, the current language stays as it
        // was.
        if (id != "en") set("en");
        return;
    }
    if (StoreChoice) StoreChoice(column);
    xmlLoader::macros::set("LOCALE", column);
    xmlLoader::macros::set("LOCALE_DIR", column + "/");
    current_ = column;
    index_ = index;
    // Comes last so that listeners already see the new index and macros.
    observer().pushevent();
}

// Aliases are read first because the lookups below apply them. A saved choice goes before "force",
// then the device language, then the default. Without the file, the empty root yields no aliases
// and the fallback "en".
void Language::chooseStartLanguage() {
    DocPtr doc = loadDoc("lang/lang.xml");
    pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    const std::string fallback = root.attribute("default") ? root.attribute("default").value() : "en";
    const std::string force = root.attribute("force").value();
    for (pugi::xml_node alias : root.children()) {
        if (alias.type() != pugi::node_element) continue;
        pugi::xml_attribute first = alias.first_attribute();
        if (first) aliases_[first.name()] = first.value();
    }

    const std::string chosen = LoadChoice ? LoadChoice() : std::string();
    if (!chosen.empty()) {
        set(chosen);
    } else if (getLanguageIndex(force) != -1) {
        set(force);
    } else {
        const std::string device = languageIdForDevice(eng::deviceLanguage());
        set(device.empty() ? fallback : device);
    }
}

// One budget is shared by the whole recursion, so sibling keys draw on the same count.
std::string Language::string(const std::string& text, int depth) const {
    ExpansionBudget budget;
    return expand(text, depth, budget);
}

// Tries the text as a whole key first, then its "#key#" parts. A row that names itself ends when
// depth reaches 0.
std::string Language::expand(const std::string& text, int depth, ExpansionBudget& budget) const {
    if (depth < 1 || !budget.spend()) return text;

    if (index_ >= 0) {
        auto row = table_.find(text);
        // A short row or an empty text counts as no translation, and the key itself goes on to the
        // scan below.
        if (row != table_.end() && size_t(index_) < row->second.size() && !row->second[size_t(index_)].empty()) {
            return expand(xmlLoader::macros::parse(row->second[size_t(index_)]), depth - 1, budget);
        }
    }

    // For "#a# x" the scan expands "a", continues at position 3 and appends " x". The marks vanish
    // even when the key is unknown, while an unpaired "#" stays.
    std::string result;
    size_t pos = 0;
    for (;;) {
        const size_t open = text.find('#', pos);
        if (open == std::string::npos) break;
        const size_t close = text.find('#', open + 1);
        if (close == std::string::npos) break;
        result += text.substr(pos, open - pos);
        result += expand(text.substr(open + 1, close - open - 1), depth - 1, budget);
        pos = close + 1;
    }
    return result + text.substr(pos);
}

// Returns a language id, not a column; set() still applies the aliases to it.
std::string languageIdForDevice(const std::string& deviceCode) {
    static const std::map<std::string, std::string> kIds = {
        {"en", "en"}, {"zh", "ch"}, {"fr", "fr"}, {"it", "it"}, {"de", "de"}, {"es", "es"},
        {"nl", "nl"}, {"ru", "ru"}, {"ko", "ko"}, {"ja", "ja"}, {"hu", "hu"}, {"pt", "pt"},
        {"nb", "no"}, {"nn", "no"}, {"no", "no"}, {"pl", "pl"}, {"tr", "tr"}, {"uk", "uk"},
    };
    auto it = kIds.find(deviceCode);
    return it == kIds.end() ? std::string() : it->second;
}
