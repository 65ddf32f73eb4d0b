#pragma once
// kxUserData: the player's progress as text values in one XML document,
// kept in memory for the whole run and written to the save file on save().
//
// Document shape: each key is an element whose "value" attribute holds the
// text; with a profile set, keys live in an element named after it.
//   <root>
//     <session_number value="3"/>
//     <level_passed value="2"/>
//     <anna><level_0complite_ value="complite_yes"/></anna>
//   </root>
// The document is stored as the entry "savedata.xml" of the container
// "savedata.dat" in the writable directory; "savedata2.dat" keeps a copy of
// the last main save that was read successfully, and is used when the main
// file is missing or damaged.
//
// A save is trusted only when it parses, its document element is <root> and
// the check the game adds (the score counter's words) passes; a save that
// fails is never copied over the backup. Every start says in one log line
// what it did: began a fresh save, recovered from the backup, or reset to a
// fresh start (a rejected main save is kept beside it as
// "savedata.dat.damaged"). Temporaries left by a save that was killed
// ("savedata.dat.tmpXXXXXX") are removed when the store opens. A save that
// cannot be written is logged with the folder and the reason, and told to
// onSaveFailed; the next save simply tries again.
#include "documents/DocumentLoader.h"
#include "framework/Observer.h"

#include <map>
#include <string>
#include <vector>

class kxUserData {
public:
    static kxUserData* getInstance();

    kxUserData(const kxUserData&) = delete;
    kxUserData& operator=(const kxUserData&) = delete;

    // Values of the current profile (or of the root when none is set). A
    // missing or empty value gives the default.
    std::string get_str(const std::string& key, const std::string& defaultValue = {});
    bool get(const std::string& key, bool defaultValue);
    int get(const std::string& key, int defaultValue);
    unsigned int get(const std::string& key, unsigned int defaultValue);
    float get(const std::string& key, float defaultValue);

    // Sets a value in memory; nothing is written to disk until save(). A key
    // that is not a valid XML element name is ignored, as it could not be
    // stored without spoiling the whole save file.
    void write(const std::string& key, const std::string& value);
    void write(const std::string& key, const char* value) { write(key, std::string(value ? value : "")); }
    void write(const std::string& key, bool value);
    void write(const std::string& key, int value);
    void write(const std::string& key, unsigned int value);
    void write(const std::string& key, float value);

    // The same on the common area: direct children of the root, whatever
    // the profile.
    std::string commondata_get_str(const std::string& key, const std::string& defaultValue = {});
    bool commondata_get(const std::string& key, bool defaultValue);
    int commondata_get(const std::string& key, int defaultValue);
    unsigned int commondata_get(const std::string& key, unsigned int defaultValue);
    float commondata_get(const std::string& key, float defaultValue);
    template <class T>
    void commondata_write(const std::string& key, const T& value) {
        ProfileSuspension common(*this);
        write(key, value);
    }

    // Selects the profile whose element holds the values ("" for the root)
    // and tells onChangeProfile.
    void setProfile(const std::string& name);
    const std::string& getProfile() const { return profile_; }
    Observer<kxUserData, void()> onChangeProfile;

    int getSessionNumber();
    void lang_set(const std::string& language);
    std::string lang_get();

    // Writes the document to the main save; false when the file could not be
    // written (the previous file is then kept, the failure logged and told
    // to onSaveFailed). Callers need not check: the next save tries again.
    virtual bool save();
    // Told after every failed save: the save folder and the errno of the
    // failure (ENOSPC for a full disk).
    Observer<kxUserData, void(const std::string& folder, int error)> onSaveFailed;
    // The errno of the last save when it failed, 0 after a good one.
    int lastSaveError() const { return lastSaveError_; }

    // Level progress; N the level index, M the game mode.
    void level_complite(int level);
    bool level_isComplite(int level);
    int level_getCountPassed();
    int level_incrementPassed();
    void level_setCountPassed(int count);
    int level_getScoresByIndex(int level, int mode);
    void level_setScoresByIndex(int level, int mode, int scores);
    void level_saveReplayCountBeforeWin(int level, int mode);
    int level_getReplayCount(int level, int mode);
    int level_incReplayCount(int level, int mode);
    int level_getReplayCountSmart(int level, int mode);
    int level_incReplayCountSmart(int level, int mode);
    int level_getReplayCountBeforeWin(int level, int mode);
    // The scores stored for mode M, by level: only the levels that have one,
    // so walking them never counts up to a stored number.
    std::map<int, int> level_getStoredScores(int mode);
    int level_getLastLaunchMode();
    void level_setLastLaunchMode(int mode);

    // The whole document, for tools and checks that look at all of it.
    const pugi::xml_document& document() {
        open();
        return *doc_;
    }

    // Where the save and its backup are (or will be) kept.
    std::string mainSavePath() const;
    std::string backupSavePath() const;

    // The name a rejected main save is kept under, beside it.
    static constexpr const char* kDamagedSuffix = ".damaged";

protected:
    // Tells whether a parsed save whose document element is <root> holds
    // what the game can trust; false with `reason` filled when it does not.
    using SaveCheck = bool (*)(const pugi::xml_document& doc, std::string& reason);

    explicit kxUserData(SaveCheck check = nullptr);
    virtual ~kxUserData();

    // Drops the current profile's values but those named in `kept`; on the
    // root (no profile) the other profiles' elements stay as well.
    void clearValues(const std::vector<std::string>& kept);
    // The element holding the current profile's values (empty when none is
    // stored yet), for walking the keys that are there.
    pugi::xml_node valuesRoot() { return valuesElement(false); }

private:
    // Clears the profile for its lifetime, so that calls address the root.
    class ProfileSuspension {
    public:
        explicit ProfileSuspension(kxUserData& data) : data_(data), saved_(std::move(data.profile_)) { data.profile_.clear(); }
        ~ProfileSuspension() { data_.profile_ = std::move(saved_); }

    private:
        kxUserData& data_;
        std::string saved_;
    };

    // A save file as read at start: the document when it can be trusted,
    // else what is wrong with it.
    struct ReadSave {
        DocPtr doc;
        bool exists = false;
        std::string problem;
    };

    void open();
    ReadSave readSave(const std::string& path) const;
    bool keepDamagedMain() const;
    void removeStaleTemporaries(const std::string& dir) const;
    pugi::xml_node valuesElement(bool create);

    SaveCheck check_ = nullptr;
    std::string profile_;
    DocPtr doc_;
    std::string mainPath_;
    std::string backupPath_;
    int lastSaveError_ = 0;
};
