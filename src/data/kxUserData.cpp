/*
 * Keeps the player's progress as an XML document in memory, one element with a "value" attribute
 * per key. The first access loads it through open(): the main save if it passes its checks,
 * otherwise the backup, otherwise an empty document. Getters and writes then work on memory alone,
 * and save() puts the whole document on disk. The backup is refreshed in open() from a main save
 * that has just read well, so save() leaves it alone. With a profile set, keys live in a child
 * element of the root named after it; the commondata calls suspend the profile while they run.
 */
#include "data/kxUserData.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

kxUserData* g_instance = nullptr;

const char* const kEntryName = "savedata.xml";
const char* const kMainFile = "savedata.dat";
const char* const kBackupFile = "savedata2.dat";
const char* const kRootElement = "root";
// The suffix writeFileAtomically gives its temporaries: ".tmp" and the six
// characters mkstemp fills in.
const char* const kTempInfix = ".tmp";
constexpr size_t kTempRandomChars = 6;

// These strings are element names and values inside existing saves, odd spelling included.
// Changing one makes the values already stored under it unreachable.
const char* const kSessionNumber = "session_number";
const char* const kUserLanguage = "userlanguage";
const char* const kLevelPassed = "level_passed";
const char* const kLaunchMode = "level_launchmode";
const char* const kCompletedYes = "complite_yes";
const char* const kCompletedNo = "complite_no";

// A failure reported without an error number is described as an I/O error, since the message for 0
// would read like success.
std::string errorText(int error) { return std::generic_category().message(error != 0 ? error : EIO); }

std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string levelKey(int level, const char* suffix) { return "level_" + toStr(level) + suffix; }

// Level 3 in mode 1 with "scores_" gives "level_3mode_1scores_". level_getStoredScores takes such
// names apart again, so the two must change together.
std::string levelModeKey(int level, int mode, const char* suffix) {
    return "level_" + toStr(level) + "mode_" + toStr(mode) + suffix;
}

// Floats are stored in the shortest form that reads back to the same value.
std::string floatText(float value) {
    // to_chars writes no terminating zero, so the string is cut at result.ptr. The shortest form
    // of a float takes far fewer than 32 characters, so the buffer cannot run out.
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Reads through unsigned long so that values above the int range, such as 4000000000, survive.
// Text that does not start with a number gives 0.
unsigned int strToUnsigned(const std::string& text) { return unsigned(std::strtoul(text.c_str(), nullptr, 10)); }

// An XML element name in the ASCII range (bytes above 127 are let through
// for UTF-8 letters): a letter or "_" first, then letters, digits, "_", "-"
// and ".".
bool isElementName(const std::string& name) {
    // "level_3" passes; "3level", "a b" and the empty string do not.
    if (name.empty()) return false;
    auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; };
    if (!letter(static_cast<unsigned char>(name[0]))) return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

// The object constructed last, or null when there is none; nothing is created here.
kxUserData* kxUserData::getInstance() { return g_instance; }

kxUserData::kxUserData(SaveCheck check) : check_(check) {
    g_instance = this;
    // Reading the old number opens the save, so construction already touches the disk. The raised
    // number stays in memory until save() is called.
    commondata_write(kSessionNumber, getSessionNumber() + 1);
}

kxUserData::~kxUserData() {
    // An older object that goes away after a newer one was made must not clear the newer one's
    // pointer.
    if (g_instance == this) g_instance = nullptr;
}

std::string kxUserData::mainSavePath() const {
    // Before open() the stored path is still unset, so it is worked out from the writable folder.
    // Afterwards the path fixed by open() is used, the same one save() writes to.
    return doc_ ? mainPath_ : eng::FileUtils::getInstance().getWritablePath() + kMainFile;
}

std::string kxUserData::backupSavePath() const {
    return doc_ ? backupPath_ : eng::FileUtils::getInstance().getWritablePath() + kBackupFile;
}

// Sets save.doc only when every test passes; otherwise save.problem holds a phrase that completes
// the log sentence "save [path] ...". An absent file is told apart by save.exists, because open()
// treats it differently from a damaged one.
kxUserData::ReadSave kxUserData::readSave(const std::string& path) const {
    ReadSave save;
    std::error_code ec;
    save.exists = std::filesystem::exists(path, ec);
    if (!save.exists) {
        save.problem = "is missing";
        return save;
    }
    DocPtr doc = loadDoc(path, kEntryName);
    const pugi::xml_node top = doc->document_element();
    if (!top) {
        save.problem = "holds no readable save";
    } else if (std::string(top.name()) != kRootElement) {
        // The getters look for their keys under "root", so a well-formed document with another top
        // element would appear to be empty progress.
        save.problem = "holds a <" + std::string(top.name()) + "> document instead of <root>";
    } else if (check_ && !check_(*doc, save.problem)) {
        // The check may write its own reason; this text fills in when it gives none. Without a
        // check, any document with the right root is accepted.
        if (save.problem.empty()) save.problem = "fails its check";
    } else {
        save.doc = doc;
    }
    return save;
}

// The rejected main save may still hold progress worth rescuing by hand
// (or be one the game could not even read); the next save would replace
// it, so it is moved aside first, untouched.
bool kxUserData::keepDamagedMain() const {
    std::error_code ec;
    // The error code overload keeps a failed rename from throwing. open() then goes on and merely
    // leaves the note about the kept file out of its log line.
    std::filesystem::rename(mainPath_, mainPath_ + kDamagedSuffix, ec);
    return !ec;
}

// A save killed before its rename leaves its temporary behind; nothing
// else ever reads or removes it.
void kxUserData::removeStaleTemporaries(const std::string& dir) const {
    const std::string ours[] = {std::string(kMainFile) + kTempInfix, std::string(kBackupFile) + kTempInfix};
    auto isOurTemporary = [&ours](const std::string& name) {
        // The exact length matters as well as the prefix: "savedata.dat.tmp" plus six characters
        // makes 22, so "savedata.dat.tmp" itself or a longer name is left alone.
        for (const std::string& prefix : ours)
            if (name.size() == prefix.size() + kTempRandomChars && name.rfind(prefix, 0) == 0) return true;
        return false;
    };
    // A temporary written in the last minute may be another running
    // game's save in progress: removing it would make that save fail.
    const auto recent = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    // With the error code overload, a folder that does not exist yet gives an empty iteration
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!isOurTemporary(entry.path().filename().string()) || !entry.is_regular_file(ec)) continue;
        // A file whose time cannot be read does not count as recent, so its removal is still
        // attempted.
        if (entry.last_write_time(ec) > recent && !ec) continue;
        if (std::filesystem::remove(entry.path(), ec))
            eng::logAt(eng::LogLevel::Info, "save: removed [%s], left by an interrupted save", entry.path().c_str());
    }
}

// doc_ is assigned near the end and marks the save as open, so later calls return at once. Both
// paths must be set before the steps that follow, as the reading, renaming and logging use them.
void kxUserData::open() {
    if (doc_) return;
    const std::string dir = eng::FileUtils::getInstance().getWritablePath();
    mainPath_ = dir + kMainFile;
    backupPath_ = dir + kBackupFile;
    removeStaleTemporaries(dir);

    ReadSave main = readSave(mainPath_);
    DocPtr doc = main.doc;
    if (doc) {
        // The main save is good: it becomes the fallback for the next run.
        eng::FileUtils::getInstance().createDirectory(dir);
        int error = 0;
        // A failed backup is only a warning: the document has been read and stays usable in
        // memory.
        if (!saveDoc(backupPath_, kEntryName, *doc, false, &error)) {
            eng::logAt(eng::LogLevel::Warning,
                       "save [%s] read, but the folder cannot be written (%s); the game goes on read-only until it can",
                       mainPath_.c_str(), errorText(error).c_str());
        }
    } else {
        // The backup is read only when the main save was rejected, and it is not rewritten on this
        // path. It therefore stays as it is until a later start finds a good main save.
        ReadSave backup = readSave(backupPath_);
        doc = backup.doc;
        if (!main.exists && !backup.exists) {
            eng::logAt(eng::LogLevel::Info, "no save in [%s] yet: beginning a fresh save", dir.c_str());
        } else {
            // The rename is tried only if there is a main file. When it is merely missing, the
            // backup is used and no kept file is mentioned.
            const bool kept = main.exists && keepDamagedMain();
            const std::string keptNote = kept ? " (the damaged file is kept as [" + mainPath_ + kDamagedSuffix + "])" : "";
            if (doc) {
                eng::logAt(eng::LogLevel::Warning, "save [%s] %s: recovered from the backup [%s]%s", mainPath_.c_str(),
                           main.problem.c_str(), backupPath_.c_str(), keptNote.c_str());
            } else {
                eng::logAt(eng::LogLevel::Warning, "save [%s] %s and its backup [%s] %s: reset to a fresh start%s",
                           mainPath_.c_str(), main.problem.c_str(), backupPath_.c_str(), backup.problem.c_str(),
                           keptNote.c_str());
            }
        }
        if (!doc) doc = std::make_shared<pugi::xml_document>();
    }
    doc_ = doc;
    // A fresh document has no elements yet; after this line the root exists for every reader and
    // writer.
    if (!doc_->child(kRootElement)) doc_->append_child(kRootElement);
}

void kxUserData::clearValues(const std::vector<std::string>& kept) {
    // A profile that has never been written to gives a null node here, whose child list is empty,
    // so nothing happens.
    pugi::xml_node values = valuesElement(false);
    std::vector<pugi::xml_node> dropped;
    for (pugi::xml_node element : values.children()) {
        // A value is an element without element children; one with them is
        // another profile's values.
        if (profile_.empty() && element.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; }))
            continue;
        if (std::find(kept.begin(), kept.end(), std::string(element.name())) != kept.end()) continue;
        dropped.push_back(element);
    }
    // Removal waits until the walk is over, because removing an element during it would invalidate
    // the iterator standing on it.
    for (pugi::xml_node element : dropped) values.remove_child(element);
}

// Every access to values passes through here, which is what loads the save on first use. Without
// create, a missing profile comes back as a null node and is not added to the document.
pugi::xml_node kxUserData::valuesElement(bool create) {
    open();
    pugi::xml_node root = doc_->child(kRootElement);
    if (!root && create) root = doc_->append_child(kRootElement);
    if (profile_.empty() || !root) return root;
    pugi::xml_node profile = root.child(profile_.c_str());
    if (!profile && create) profile = root.append_child(profile_.c_str());
    return profile;
}

std::string kxUserData::get_str(const std::string& key, const std::string& defaultValue) {
    // pugixml lets calls on null nodes and attributes pass through, so a missing profile, key or
    // attribute ends as an empty string. A value stored as empty therefore also gives the default.
    std::string value = valuesElement(false).child(key.c_str()).attribute("value").as_string();
    return value.empty() ? defaultValue : value;
}

// The typed getters turn the default into text and convert it back along the same path as a stored
// value.
bool kxUserData::get(const std::string& key, bool defaultValue) { return strToBool(get_str(key, toStr(defaultValue))); }

int kxUserData::get(const std::string& key, int defaultValue) { return strToInt(get_str(key, toStr(defaultValue))); }

unsigned int kxUserData::get(const std::string& key, unsigned int defaultValue) {
    return strToUnsigned(get_str(key, toStr(defaultValue)));
}

float kxUserData::get(const std::string& key, float defaultValue) {
    // floatText keeps the default exact on its way through text.
    return strToFloat(get_str(key, floatText(defaultValue)));
}

void kxUserData::write(const std::string& key, const std::string& value) {
    // A name that is not valid XML would make the saved file unreadable, so such a write is
    // dropped silently. The profile is checked too, as valuesElement(true) would create an element
    // with that name.
    if (!isElementName(key) || (!profile_.empty() && !isElementName(profile_))) return;
    pugi::xml_node values = valuesElement(true);
    pugi::xml_node element = values.child(key.c_str());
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
    // The suspension has to be a named local: an unnamed temporary would end before the read on
    // the next line.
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
    // Set before the event is raised, so that listeners already read the new profile's values. No
    // element is created for the profile until something is written to it.
    profile_ = name;
    onChangeProfile.pushevent();
}

int kxUserData::getSessionNumber() { return commondata_get(kSessionNumber, 0); }

// Goes through the plain write, so the language belongs to the current profile and not to the
// common values.
void kxUserData::lang_set(const std::string& language) { write(kUserLanguage, language); }

std::string kxUserData::lang_get() { return get_str(kUserLanguage); }

bool kxUserData::save() {
    // Needed first: it sets mainPath_ and doc_, both used below.
    open();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string folder = folderOf(mainPath_);
    files.createDirectory(folder);
    // Remembered before the attempt changes the error, so that the recovery message appears once,
    // at the first success after a failure.
    const bool wasFailing = lastSaveError_ != 0;
    int error = 0;
    if (saveDoc(mainPath_, kEntryName, *doc_, false, &error)) {
        lastSaveError_ = 0;
        if (wasFailing) eng::logAt(eng::LogLevel::Warning, "progress saved again in [%s]", folder.c_str());
        return true;
    }
    // Must not stay 0, since a nonzero value is what marks the last save as failed. The changes
    // remain in memory, so the next successful save writes them all.
    lastSaveError_ = error != 0 ? error : EIO;
    eng::logAt(eng::LogLevel::Error, "progress could not be saved in [%s]: %s; the next save tries again",
               folder.c_str(), errorText(lastSaveError_).c_str());
    onSaveFailed.pushevent(folder, lastSaveError_);
    return false;
}

void kxUserData::level_complite(int level) {
    // The explicit std::string picks the text overload; a bare const char* would convert to bool
    // and store the wrong value.
    write(levelKey(level, "complite_"), std::string(kCompletedYes));
    // Levels count from 0, so the count passed is also the index of the next level. With a count
    // of 3, finishing level 3 makes it 4, while replaying level 1 or finishing level 5 leaves it
    // at 3.
    if (level == level_getCountPassed()) level_setCountPassed(level + 1);
}

bool kxUserData::level_isComplite(int level) {
    return get_str(levelKey(level, "complite_"), kCompletedNo) == kCompletedYes;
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
    // Read before the write below, because the old score decides whether this is the first one
    // above 0.
    const int stored = level_getScoresByIndex(level, mode);
    if (scores < stored) return;
    write(levelModeKey(level, mode, "scores_"), scores);
    // Example: with 4 replays counted, going from 0 to 120 records 4 as the replays before the
    // win. A later 150 replaces the score but not that number.
    if (scores > 0 && stored == 0) level_saveReplayCountBeforeWin(level, mode);
}

void kxUserData::level_saveReplayCountBeforeWin(int level, int mode) {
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

int kxUserData::level_getReplayCountSmart(int level, int mode) {
    // This suffix has no trailing underscore, and it names a separate counter from "replay_".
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

// Finds the levels from the element names themselves, so no level count is needed. The result
// holds only levels with a stored entry for this mode, sorted by level.
std::map<int, int> kxUserData::level_getStoredScores(int mode) {
    std::map<int, int> scores;
    const std::string suffix = "mode_" + toStr(mode) + "scores_";
    for (pugi::xml_node element : valuesElement(false).children()) {
        const std::string name = element.name();
        // 6 is the length of "level_". The name must be longer than prefix and suffix together,
        // which leaves at least one character for the number and keeps the subtraction below from
        // wrapping.
        if (name.rfind("level_", 0) != 0 || name.size() <= 6 + suffix.size()) continue;
        if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        // For mode 1, "level_12mode_1scores_" has 21 characters, less 6 and 13 leaves the two of
        // "12". A name for mode 11 has already failed the suffix comparison.
        const std::string digits = name.substr(6, name.size() - 6 - suffix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const int level = strToInt(digits);
        // Only the key the level's own getter reads ("level_3...", not "level_03...").
        if (toStr(level) == digits) scores[level] = level_getScoresByIndex(level, mode);
    }
    return scores;
}

int kxUserData::level_getLastLaunchMode() { return get(kLaunchMode, 0); }

void kxUserData::level_setLastLaunchMode(int mode) { write(kLaunchMode, mode); }
