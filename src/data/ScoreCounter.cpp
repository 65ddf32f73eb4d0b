#include "data/ScoreCounter.h"

#include "data/UserData.h"
#include "framework/ValueConvert.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#ifndef PALISADE_SCORE_KEY
#error "PALISADE_SCORE_KEY must be defined by the build"
#endif

// Stored keys, user data version 2 and later: the two enciphered words of
// each kind as unsigned decimal text,
//   <scores_L1 value="2841963310"/> <scores_R1 value="977100482"/>  (words depend on the key)
// Version 1 saves held the plain amount: <scores_1 value="500"/>.

namespace {

const char* const kUser_Scores_suffix = "scores_";
constexpr int kLastKind = 6;

std::string wordKey(const char* side, int kind) { return kUser_Scores_suffix + std::string(side) + toStr(kind); }

unsigned int storedWord(const pugi::xml_node& root, const std::string& key, unsigned int defaultWord) {
    const pugi::xml_attribute value = root.child(key.c_str()).attribute("value");
    return value && *value.value() ? unsigned(std::strtoul(value.value(), nullptr, 10)) : defaultWord;
}

int32_t clampToInt(long long value) { return int32_t(std::clamp(value, (long long)INT32_MIN, (long long)INT32_MAX)); }

}  // namespace

ScoreCounter::ScoreCounter() : key_(xtea::convertKeyToXtea(PALISADE_SCORE_KEY)) {}

void ScoreCounter::onCreate() {
    UserData& user = UserData::shared();
    // Read once: migrating one kind saves, which stamps the new version, and
    // the remaining kinds must still be read in the old form.
    const bool oldFormat = user.version() < 2;
    XteaWord zero{0, 0};
    xtea::crypt(zero, key_);
    for (int kind = 0; kind <= kLastKind; ++kind) {
        int value = 0;
        if (oldFormat) {
            value = user.commondata_get(kUser_Scores_suffix + toStr(kind), 0);
        } else {
            XteaWord words{user.get(wordKey("L", kind), zero.first), user.get(wordKey("R", kind), zero.second)};
            xtea::decrypt(words, key_);
            // A pair that does not check is damage, not an amount.
            value = words.second == 1 ? int32_t(words.first) : 0;
        }
        if (value > 0) change(kind, value, true);
    }
}

void ScoreCounter::reload() {
    for (int kind = 0; kind <= kLastKind; ++kind)
        if (getMoney(kind) != 0) setMoney(kind, 0, false);
    onCreate();
}

bool ScoreCounter::storedAmountsIntact(const pugi::xml_document& doc, std::string& reason) {
    const pugi::xml_node root = doc.child("root");
    if (!amountsIntact(root, root, reason)) return false;
    // Each profile keeps its amounts in its own element.
    for (pugi::xml_node profile : root.children())
        if (profile.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; }) &&
            !amountsIntact(root, profile, reason))
            return false;
    return true;
}

bool ScoreCounter::amountsIntact(const pugi::xml_node& root, const pugi::xml_node& values, std::string& reason) {
    // Every save holding enciphered words was written with version 2 (the
    // store stamps it on each save), so an older version beside them is a
    // damaged version, which would read every amount as 0.
    const bool oldFormat = strToInt(root.child("version").attribute("value").as_string("1")) < 2;
    const xtea::Key key = xtea::convertKeyToXtea(PALISADE_SCORE_KEY);
    XteaWord zero{0, 0};
    xtea::crypt(zero, key);
    for (int kind = 0; kind <= kLastKind; ++kind) {
        const std::string left = wordKey("L", kind), right = wordKey("R", kind);
        if (!values.child(left.c_str()) && !values.child(right.c_str())) continue;
        if (oldFormat) {
            reason = "holds enciphered amounts under a damaged version";
            return false;
        }
        XteaWord words{storedWord(values, left, zero.first), storedWord(values, right, zero.second)};
        xtea::decrypt(words, key);
        if (words.second != 1) {
            reason = "holds a damaged amount of kind " + toStr(kind) + " (its check word is not 1)";
            return false;
        }
    }
    return true;
}

int ScoreCounter::getMoney(int kind) const {
    auto it = amounts_.find(kind);
    if (it == amounts_.end()) return 0;
    XteaWord words = it->second;
    xtea::decrypt(words, key_);
    return int32_t(words.first);
}

void ScoreCounter::change(int kind, int delta, bool save) {
    const int32_t amount = clampToInt((long long)getMoney(kind) + delta);
    XteaWord words{uint32_t(amount), 1};
    xtea::crypt(words, key_);
    amounts_[kind] = words;
    observer(kind).pushevent(amount);
    if (save) {
        UserData& user = UserData::shared();
        user.write(wordKey("L", kind), words.first);
        user.write(wordKey("R", kind), words.second);
        user.save();
    }
}

void ScoreCounter::subMoney(int kind, int delta, bool save) { change(kind, int(clampToInt(-(long long)delta)), save); }

void ScoreCounter::setMoney(int kind, int value, bool save) {
    change(kind, int(clampToInt((long long)value - getMoney(kind))), save);
}
