/*
 * Keeps the player's progress as text in an XML document and converts it on the way in and out.
 * Typed getters end in get_str() and typed setters in the string write(), and both find their
 * place through valuesElement(), which loads the document on first use and picks the root or the
 * current profile's element. The commondata calls run the same code with the profile set aside for
 * a moment. Changes stay in memory until save() writes the whole document, all profiles included.
 */
#include "data/kxUserData.h"

#include "engine/FileUtils.h"
#include "framework/ValueConvert.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace {

// Set by the constructor and not created on demand, so getInstance() returns null until an object
// has been built.
kxUserData* g_instance = nullptr;

const char* const kEntryName = "savedata.xml";
const char* const kMainFile = "savedata.dat";
const char* const kBackupFile = "savedata2.dat";

const char* const kSessionNumber = "session_number";
const char* const kUserLanguage = "userlanguage";
const char* const kLevelPassed = "level_passed";
const char* const kLaunchMode = "level_launchmode";
const char* const kCompliteYes = "complite_yes";
const char* const kCompliteNo = "complite_no";

// These strings are the keys in existing save files, so changing how they are put together would
// make stored progress unreadable. Level 0 with "complite_" gives "level_0complite_".
std::string levelKey(int level, const char* suffix) { return "level_" + toStr(level) + suffix; }

// Level 3, mode 1 and "scores_" give "level_3mode_1scores_". The leading letter keeps the key a
// valid element name, which write() insists on.
std::string levelModeKey(int level, int mode, const char* suffix) {
    return "level_" + toStr(level) + "mode_" + toStr(mode) + suffix;
}

// Floats are stored in the shortest form that reads back to the same value.
std::string floatText(float value) {
    char buf[32];
    // to_chars adds no terminating zero, so the string has to be built up to result.ptr. 0.1f
    // becomes "0.1".
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Covers the upper half of the unsigned range, such as 3000000000, which does not fit an int. Text
// that does not start with a number gives 0.
unsigned int strToUnsigned(const std::string& text) { return unsigned(std::strtoul(text.c_str(), nullptr, 10)); }

// An XML element name in the ASCII range (bytes above 127 are let through
// for UTF-8 letters): a letter or "_" first, then letters, digits, "_", "-"
// and ".".
bool isElementName(const std::string& name) {
    if (name.empty()) return false;
    auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; };
    if (!letter(static_cast<unsigned char>(name[0]))) return false;
    for (char ch : name) {
        // Where plain char is signed, UTF-8 bytes are negative and would fail the test against
        // 0x80, hence the cast.
        unsigned char c = static_cast<unsigned char>(ch);
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

kxUserData* kxUserData::getInstance() { return g_instance; }

kxUserData::kxUserData() {
    g_instance = this;
    // Reading the old number opens the document, so building the object already loads the save and
    // refreshes the backup. No profile is set yet, so the count goes to the root; on a first run
    // it becomes 1.
    write(kSessionNumber, getSessionNumber() + 1);
}

kxUserData::~kxUserData() {
    // The check keeps a newer object registered when an older one is destroyed after it.
    if (g_instance == this) g_instance = nullptr;
}

std::string kxUserData::mainSavePath() const {
    // Once open, the path remembered at loading is used, so it names the file save() writes to.
    // Before that it is worked out afresh, as a const method can't open the document.
    return doc_ ? mainPath_ : eng::FileUtils::getInstance().getWritablePath() + kMainFile;
}

std::string kxUserData::backupSavePath() const {
    return doc_ ? backupPath_ : eng::FileUtils::getInstance().getWritablePath() + kBackupFile;
}

void kxUserData::open() {
    // Loading a second time would throw away the changes not yet saved.
    if (doc_) return;
    const std::string dir = eng::FileUtils::getInstance().getWritablePath();
    mainPath_ = dir + kMainFile;
    backupPath_ = dir + kBackupFile;

    DocPtr doc = loadDoc(mainPath_, kEntryName);
    if (doc->document_element()) {
        // The main save is good: it becomes the fallback for the next run.
        eng::FileUtils::getInstance().createDirectory(dir);
        // Copied only after the main save has proved readable, so a damaged main file does not
        // overwrite the good backup.
        saveDoc(backupPath_, kEntryName, *doc);
    } else {
        doc = loadDoc(backupPath_, kEntryName);
        // With neither file readable, progress starts from an empty document.
        if (!doc->document_element()) doc = std::make_shared<pugi::xml_document>();
    }
    doc_ = doc;
    if (!doc_->child("root")) doc_->append_child("root");
}

void kxUserData::resetDocument() {
    // Needed although the document is replaced at once: open() sets the save paths, and it would
    // return early later because doc_ is then filled, leaving save() without a path.
    open();
    doc_ = std::make_shared<pugi::xml_document>();
    doc_->append_child("root");
}

// With create false the document is left unchanged and the result may be a null node, on which
// pugixml lookups simply find nothing. With create true the missing root or profile element is
// added.
pugi::xml_node kxUserData::valuesElement(bool create) {
    open();
    pugi::xml_node root = doc_->child("root");
    if (!root && create) root = doc_->append_child("root");
    if (profile_.empty() || !root) return root;
    pugi::xml_node profile = root.child(profile_.c_str());
    if (!profile && create) profile = root.append_child(profile_.c_str());
    return profile;
}

std::string kxUserData::get_str(const std::string& key, const std::string& defaultValue) {
    std::string value = valuesElement(false).child(key.c_str()).attribute("value").as_string();
    // An empty stored text can't be told from a missing key, so writing "" brings the default
    // back.
    return value.empty() ? defaultValue : value;
}

bool kxUserData::get(const std::string& key, bool defaultValue) { return strToBool(get_str(key, toStr(defaultValue))); }

// The default makes the trip through text and back like a stored value, so there is one path for
// both; the same holds for the other typed getters.
int kxUserData::get(const std::string& key, int defaultValue) { return strToInt(get_str(key, toStr(defaultValue))); }

unsigned int kxUserData::get(const std::string& key, unsigned int defaultValue) {
    return strToUnsigned(get_str(key, toStr(defaultValue)));
}

float kxUserData::get(const std::string& key, float defaultValue) {
    return strToFloat(get_str(key, floatText(defaultValue)));
}

void kxUserData::write(const std::string& key, const std::string& value) {
    // Checked before valuesElement(true), so a refused write leaves no empty profile element
    // behind. An invalid profile name blocks writes as well, while an empty one is fine and means
    // the root.
    if (!isElementName(key) || (!profile_.empty() && !isElementName(profile_))) return;
    pugi::xml_node values = valuesElement(true);
    pugi::xml_node element = values.child(key.c_str());
    // An existing element is reused, so writing a key again changes its value and adds no
    // duplicate.
    if (!element) element = values.append_child(key.c_str());
    pugi::xml_attribute attribute = element.attribute("value");
    if (!attribute) attribute = element.append_attribute("value");
    attribute.set_value(value.c_str());
}

void kxUserData::write(const std::string& key, bool value) { write(key, toStr(value)); }

void kxUserData::write(const std::string& key, int value) { write(key, toStr(value)); }

void kxUserData::write(const std::string& key, unsigned int value) { write(key, toStr(value)); }

void kxUserData::write(const std::string& key, float value) { write(key, floatText(value)); }

std::string kxUserData::commondata_get_str(const std::string& key, const std::string& defaultValue) {
    // Takes the profile away until the method returns. The destructor puts it back on every way
    // out, and onChangeProfile is not raised.
    ProfileSuspension common(*this);
    return get_str(key, defaultValue);
}

bool kxUserData::commondata_get(const std::string& key, bool defaultValue) {
    ProfileSuspension common(*this);
    return get(key, defaultValue);
}

int kxUserData::commondata_get(const std::string& key, int defaultValue) {
    ProfileSuspension common(*this);
    return get(key, defaultValue);
}

unsigned int kxUserData::commondata_get(const std::string& key, unsigned int defaultValue) {
    ProfileSuspension common(*this);
    return get(key, defaultValue);
}

float kxUserData::commondata_get(const std::string& key, float defaultValue) {
    ProfileSuspension common(*this);
    return get(key, defaultValue);
}

void kxUserData::setProfile(const std::string& name) {
    // Assigned before the event, so that observers already read the new profile's values. The
    // profile's element is created by the first write, not here.
    profile_ = name;
    onChangeProfile.pushevent();
}

int kxUserData::getSessionNumber() { return get(kSessionNumber, 0); }

void kxUserData::lang_set(const std::string& language) { write(kUserLanguage, language); }

std::string kxUserData::lang_get() { return get_str(kUserLanguage); }

bool kxUserData::save() {
    open();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // Creates the directory first, as saveDoc() is to put the file there.
    files.createDirectory(std::filesystem::path(mainPath_).parent_path().string());
    return saveDoc(mainPath_, kEntryName, *doc_);
}

void kxUserData::level_complite(int level) {
    write(levelKey(level, "complite_"), std::string(kCompliteYes));
    // Only finishing the level at the frontier moves it on. With 2 passed, finishing level 2 makes
    // it 3, while replaying level 0 leaves it at 2.
    if (level == level_getCountPassed()) level_setCountPassed(level + 1);
}

bool kxUserData::level_isComplite(int level) {
    // Anything but the exact "yes" text, including a missing entry, counts as not completed.
    return get_str(levelKey(level, "complite_"), kCompliteNo) == kCompliteYes;
}

int kxUserData::level_getCountPassed() { return get(kLevelPassed, 0); }

int kxUserData::level_incrementPassed() {
    const int count = level_getCountPassed() + 1;
    level_setCountPassed(count);
    return count;
}

void kxUserData::level_setCountPassed(int count) { write(kLevelPassed, count); }

int kxUserData::level_getScoresByIndex(int level, int mode) { return get(levelModeKey(level, mode, "scores_"), 0); }

void kxUserData::level_setScoresByIndex(int level, int mode, int scores) {
    const int stored = level_getScoresByIndex(level, mode);
    // Keeps the best result: with 300 stored, 200 is ignored.
    if (scores < stored) return;
    write(levelModeKey(level, mode, "scores_"), scores);
    // A stored 0 means no win so far, so the first positive score also records how many replays
    // came before it. It uses the value read before the write above, which has already replaced
    // the stored score.
    if (scores > 0 && stored == 0) level_saveReplayCountBeforeWin(level, mode);
}

void kxUserData::level_saveReplayCountBeforeWin(int level, int mode) {
    // A recorded count is not overwritten. If 4 replays led to the first win, the value stays 4
    // while the running counter goes on to 5.
    if (level_getReplayCountBeforeWin(level, mode) == 0) {
        write(levelModeKey(level, mode, "replaybw_"), level_getReplayCount(level, mode));
    }
}

int kxUserData::level_getReplayCount(int level, int mode) { return get(levelModeKey(level, mode, "replay_"), 0); }

int kxUserData::level_incReplayCount(int level, int mode) {
    const int count = level_getReplayCount(level, mode) + 1;
    write(levelModeKey(level, mode, "replay_"), count);
    return count;
}

// A counter of its own under "replay_smart"; keys are matched by their full name, so it does not
// mix with "replay_".
int kxUserData::level_getReplayCountSmart(int level, int mode) {
    return get(levelModeKey(level, mode, "replay_smart"), 0);
}

int kxUserData::level_incReplayCountSmart(int level, int mode) {
    const int count = level_getReplayCountSmart(level, mode) + 1;
    write(levelModeKey(level, mode, "replay_smart"), count);
    return count;
}

int kxUserData::level_getReplayCountBeforeWin(int level, int mode) {
    return get(levelModeKey(level, mode, "replaybw_"), 0);
}

// One value for all levels, held in the current profile; 0 when none was stored.
int kxUserData::level_getLastLaunchMode() { return get(kLaunchMode, 0); }

void kxUserData::level_setLastLaunchMode(int mode) { write(kLaunchMode, mode); }
