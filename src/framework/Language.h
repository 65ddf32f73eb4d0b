#pragma once
// Language: the texts of every language, the choice of the current one and
// the expansion of text keys into the current language's text. Listeners on
// the change observer hear of every successful change.
//
// Text tables ("lang/languages.xml", then "lang/languages_ext.xml", whose rows
// replace rows of the same key): every child of the root is a row; its first
// child element holds the key, the following ones the texts of the language
// columns in the order of the "id" row. Element names are free.
//   <texts>
//     <text><key>id</key><en>en</en><ru>ru</ru></text>
//     <text><key>menu_play</key><en>Play</en><ru>Играть</ru></text>
//     <text><key>level</key><en>#level_word# ##n##</en><ru>...</ru></text>
//   </texts>
// Start language ("lang/lang.xml"): "default" when the device language has
// no id, "force" wins over the device language; each child maps a language
// id (the name of its first attribute) to the column it reads.
//   <lang default="en" force=""><alias uk="ru"/></lang>
//
// Only column ids of the "id" row ever become the current language: the
// current language names a folder of the search paths, and the id kept in
// the user's save is not trusted to name one.
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "framework/ExpansionBudget.h"
#include "framework/Observer.h"
#include "framework/Singlton.h"

class Language : public Singlton<Language> {
    friend class Singlton<Language>;

public:
    using ChangeObserver = Observer<Language, void()>;

    // Notified after every successful set(). It is kept apart from the
    // instance so that labels may subscribe before the language is created
    // and leave after it is gone.
    static ChangeObserver& observer();

    // Where the player's choice of language is kept: the user data store
    // installs both when it is created. Without them no choice is read at
    // start and a new one is not kept.
    inline static std::function<std::string()> LoadChoice;
    inline static std::function<void(const std::string& column)> StoreChoice;

    void load();
    void loadPacks(const std::string& path);

    // The column of a language id (aliases applied), -1 when unknown; on
    // success the column id is written to `column` when given.
    int getLanguageIndex(const std::string& id, std::string* column = nullptr) const;
    // Makes a language current; an unknown id falls back to "en".
    void set(const std::string& id);
    const std::string& getCurrentLanguage() const { return current_; }
    // The language ids of the tables' "id" row, in column order.
    std::vector<std::string> getLanguages() const;
    // Whether the tables have a row for this key.
    bool hasKey(const std::string& key) const { return table_.count(key) > 0; }
    int getCurrentIndex() const { return index_; }

    // The text of the current language for `text`: a whole key is replaced by
    // its text (macros expanded, then localised again), "#key#" parts are
    // replaced inside other texts; each nesting uses one level of depth.
    // A text whose keys fan out (each holding several further keys) could
    // grow exponentially with the depth; one call does at most
    // kExpansionBudget look-ups and leaves the rest of the text as written.
    std::string string(const std::string& text, int depth = 10) const;
    static constexpr int kExpansionBudget = ExpansionBudget::kLookups;

    ~Language() override;

private:
    std::string expand(const std::string& text, int depth, ExpansionBudget& budget) const;

    Language() = default;
    void onCreate() override;
    void loadRow(const pugi::xml_node& element);
    void chooseStartLanguage();

    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::vector<std::string>> table_;
    std::string current_;
    int index_ = -1;
};

// The language id of a device language code ("zh" gives "ch"); empty when
// the game has no id for it.
std::string languageIdForDevice(const std::string& deviceCode);
