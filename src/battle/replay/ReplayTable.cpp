/*
 * Turns one recorded operation into one call on the table: the name picks the branch, the words
 * are counted and read as that branch needs, and a failure is put into a message that starts with
 * the frame.
 */
#include "battle/replay/ReplayTable.h"

#include <cstdlib>

namespace {

// Takes the number only when strtof stops at the end of the text, so "12x" fails; the empty check
// is needed because strtof stops at the end of an empty text too.
bool toFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

}  // namespace

bool applyOperation(ReplayTable& table, const ReplayOperation& op, std::string& problem) {
    const auto& a = op.args;
    auto need = [&](size_t n) {
        if (a.size() == n) return true;
        problem = "frame " + std::to_string(op.frame) + ": " + op.name + " needs " + std::to_string(n) + " words";
        return false;
    };
    bool done = false;
    if (op.name == "build") {
        if (!need(2)) return false;
        done = table.buildOn(a[0], a[1]);
    } else if (op.name == "upgrade" || op.name == "sell" || op.name == "dig") {
        if (!need(1)) return false;
        done = op.name == "upgrade" ? table.upgradeOn(a[0]) : op.name == "sell" ? table.sellOn(a[0]) : table.digOn(a[0]);
    } else if (op.name == "bonus") {
        float x = 0, y = 0;
        if (!need(3)) return false;
        if (!toFloat(a[1], x) || !toFloat(a[2], y)) {
            problem = "frame " + std::to_string(op.frame) + ": bonus needs a point";
            return false;
        }
        done = table.dropBonus(a[0], x, y);
    } else if (op.name == "wave") {
        if (!need(1)) return false;
        done = table.callWaveWithBonus(std::atoi(a[0].c_str()));
    } else if (op.name == "speed") {
        float rate = 0;
        if (!need(1)) return false;
        // The range test also refuses NaN and infinity, which strtof reads as numbers.
        done = toFloat(a[0], rate) && rate > 0 && rate <= 8 && table.setBattleSpeed(rate);
    } else if (op.name == "target") {
        if (!need(2)) return false;
        done = table.setTargetOn(a[0], a[1]);
    } else {
        problem = "frame " + std::to_string(op.frame) + ": unknown operation '" + op.name + "'";
        return false;
    }
    // The message gives the operation back with its words: "speed 9" at frame 120 becomes "frame
    // 120: speed 9 could not be made".
    if (!done) {
        std::string words;
        for (const std::string& w : a) words += " " + w;
        problem = "frame " + std::to_string(op.frame) + ": " + op.name + words + " could not be made";
    }
    return done;
}
