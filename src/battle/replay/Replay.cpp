/*
 * Turns a Replay into lines of words and back, fingerprints the data a level plays from, and finds
 * where two runs' lines part. toText and parseReplay are the two halves of one format, so a change
 * to one needs the same change in the other. The reader goes line by line and chooses by the first
 * word: the format line comes first, operations stand before the wave lines, and only blank or
 * comment lines may follow the end line. loadReplay feeds it a whole file, and contentHash and
 * compareLines serve the check that plays a replay again.
 */
#include "battle/replay/Replay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/FileUtils.h"

namespace {

constexpr const char* kMagic = "palisade-replay";
constexpr int kFormat = 1;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text must be the number: strtol stops at the first character it cannot use, so "12x"
// leaves end on the x and is refused. out is written even then, so callers look at the result
// first.
bool toLong(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0';
}

// Takes -2^30 to 2^30, which fits an int. A text too long for strtol comes back as the largest or
// smallest long and falls outside this range too.
bool toInt(const std::string& text, int& out) {
    long v = 0;
    if (!toLong(text, v) || v < -(1L << 30) || v > (1L << 30)) return false;
    out = int(v);
    return true;
}

// "name value name value ..." after the first word, in the given order.
bool namedInts(const std::vector<std::string>& w, size_t from, const std::vector<const char*>& names,
               std::vector<int*> values) {
    // The count must be exact, so missing and extra words both fail. A wave line has from = 2 and
    // four names, hence ten words, with names at 2, 4, 6, 8 and their values at 3, 5, 7, 9.
    if (w.size() != from + 2 * names.size()) return false;
    for (size_t i = 0; i < names.size(); ++i)
        if (w[from + 2 * i] != names[i] || !toInt(w[from + 2 * i + 1], *values[i])) return false;
    return true;
}

// Takes the hash so far and returns it carried on, so that calls can be chained over several
// strings. The unsigned char matters: a signed byte above 127 would spread its sign over the upper
// bits.
uint64_t fnv1a(uint64_t hash, const std::string& bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string waveLineText(const ReplayWaveLine& w) {
    // Five ints of at most 11 characters and 35 characters of fixed text make 90, so the line is
    // not cut.
    char line[128];
    std::snprintf(line, sizeof line, "wave %d: lives %d money %d kills %d leaked %d", w.wave, w.lives, w.money, w.kills,
                  w.leaked);
    return line;
}

std::string Replay::linesText() const {
    std::string text;
    for (const ReplayWaveLine& w : waves) text += waveLineText(w) + "\n";
    // -1 stands for a level without a survived count; 0 is a real result and gets its line.
    if (wavesSurvived >= 0) text += "waves survived " + std::to_string(wavesSurvived) + "\n";
    return text;
}

// The order written here is the order parseReplay insists on. The game, content and challenge
// lines need exactly one word each, so an empty value is written as "unknown" or "none" instead of
// leaving a line the reader refuses.
std::string Replay::toText() const {
    std::string t;
    t += std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    t += "game " + (game.empty() ? std::string("unknown") : game) + "\n";
    t += "content " + (content.empty() ? std::string("unknown") : content) + "\n";
    t += "level " + std::to_string(level) + "\n";
    t += std::string("mode ") + (mode == kGameModeHard ? "hard" : "normal") + "\n";
    t += "seed " + std::to_string(seed) + "\n";
    t += "challenge " + (challenge.empty() ? std::string("none") : challenge) + "\n";
    char number[32];
    // Nine significant digits bring the same float back when read: 0.95f is written as
    // 0.949999988. Fewer could replay the battle at a slightly different difficulty.
    std::snprintf(number, sizeof number, "%.9g", double(difficulty));
    t += std::string("difficulty ") + number + "\n";
    if (!towers.empty()) t += "towers " + towers + "\n";
    for (const std::string& g : gear) t += "gear " + g + "\n";
    for (const ReplayOperation& op : operations) {
        t += "op " + std::to_string(op.frame) + " " + op.name;
        for (const std::string& a : op.args) t += " " + a;
        t += "\n";
    }
    for (const ReplayWaveLine& w : waves)
        t += "wave " + std::to_string(w.wave) + " lives " + std::to_string(w.lives) + " money " + std::to_string(w.money) +
             " kills " + std::to_string(w.kills) + " leaked " + std::to_string(w.leaked) + "\n";
    // A battle that has not ended gets no end line, and parseReplay then refuses the text as cut
    // short.
    if (finished) {
        t += std::string("end ") + (won ? "won" : "lost") + " stars " + std::to_string(stars) + " lives " +
             std::to_string(lives) + " frames " + std::to_string(frames);
        if (wavesSurvived >= 0) t += " survived " + std::to_string(wavesSurvived);
        t += "\n";
    }
    return t;
}

// Starts from a fresh Replay, so nothing of an earlier read stays in out. After a failure out
// holds whatever was read before the bad line, so it is of use only when the result is true.
bool parseReplay(const std::string& text, Replay& out, std::string& error) {
    out = Replay();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool magic = false, sawLevel = false, sawSeed = false;
    long lastFrame = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error is the line's number
        // in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (!magic) {
            long format = 0;
            if (w.size() != 2 || w[0] != kMagic || !toLong(w[1], format)) return fail("not a replay file");
            if (format != kFormat) return fail("replay format " + w[1] + ", this game reads " + std::to_string(kFormat));
            magic = true;
            continue;
        }
        if (out.finished) return fail("text after the end line");
        const std::string& key = w[0];
        if (key == "game" || key == "content" || key == "challenge") {
            if (w.size() != 2) return fail(key + " needs one word");
            (key == "game" ? out.game : key == "content" ? out.content : out.challenge) = w[1];
        } else if (key == "level") {
            if (w.size() != 2 || !toInt(w[1], out.level) || out.level < 0) return fail("bad level");
            sawLevel = true;
        } else if (key == "mode") {
            if (w.size() != 2 || (w[1] != "normal" && w[1] != "hard")) return fail("mode is normal or hard");
            out.mode = w[1] == "hard" ? kGameModeHard : kGameModeNormal;
        } else if (key == "seed") {
            // Read as a long first, so that the range can be checked before the value is narrowed
            // to 32 bits.
            long seed = 0;
            if (w.size() != 2 || !toLong(w[1], seed) || seed < 0 || seed > 0xffffffffL) return fail("bad seed");
            out.seed = uint32_t(seed);
            sawSeed = true;
        } else if (key == "difficulty") {
            char* end = nullptr;
            if (w.size() != 2) return fail("bad difficulty");
            out.difficulty = std::strtof(w[1].c_str(), &end);
            // Written as a negated range so that "nan" fails as well: its comparisons are false.
            if (!end || *end != '\0' || !(out.difficulty > 0 && out.difficulty < 100)) return fail("bad difficulty");
        } else if (key == "towers") {
            for (size_t i = 1; i < w.size(); ++i) out.towers += (i > 1 ? " " : "") + w[i];
        } else if (key == "gear") {
            if (w.size() != 4) return fail("gear is tower, kind and level");
            out.gear.push_back(w[1] + " " + w[2] + " " + w[3]);
        } else if (key == "op") {
            ReplayOperation op;
            // Three words are the least, "op 300 name"; what follows the name is kept as arguments
            // unchecked, since their number depends on the operation.
            if (w.size() < 3 || !toLong(w[1], op.frame) || op.frame < 0) return fail("an operation needs its frame and name");
            // Equal frames are allowed, as several operations can come before one step; their
            // order in the file is the order they are played in.
            if (op.frame < lastFrame) return fail("operations out of frame order");
            if (!out.waves.empty()) return fail("an operation after the wave lines");
            lastFrame = op.frame;
            op.name = w[2];
            op.args.assign(w.begin() + 3, w.end());
            out.operations.push_back(std::move(op));
        } else if (key == "wave") {
            ReplayWaveLine l;
            if (w.size() != 2 + 2 * 4 || !toInt(w[1], l.wave) ||
                !namedInts(w, 2, {"lives", "money", "kills", "leaked"}, {&l.lives, &l.money, &l.kills, &l.leaked}))
                return fail("a wave line is: wave N lives L money M kills K leaked E");
            out.waves.push_back(l);
        } else if (key == "end") {
            if (w.size() < 2 || (w[1] != "won" && w[1] != "lost")) return fail("the end is won or lost");
            out.won = w[1] == "won";
            int frames = 0;
            // The plain end line has 8 words and the endless one 10, with "survived N" added.
            // namedInts wants an exact count, so it gets only the first 8; a ninth word alone
            // passes it and is caught by the size check below.
            const bool endless = w.size() == 10;
            std::vector<std::string> head(w.begin(), w.begin() + std::min<size_t>(w.size(), 8));
            if (!namedInts(head, 2, {"stars", "lives", "frames"}, {&out.stars, &out.lives, &frames}))
                return fail("the end line is: end won|lost stars S lives L frames F");
            if (endless && (w[8] != "survived" || !toInt(w[9], out.wavesSurvived)))
                return fail("the end line's survived count");
            if (w.size() != 8 && !endless) return fail("the end line has extra words");
            out.frames = frames;
            out.finished = true;
        } else {
            return fail("unknown line '" + key + "'");
        }
    }
    if (!magic) return fail("empty file, not a replay");
    if (!sawLevel || !sawSeed) return fail("the level or seed is missing");
    // The end line is the last one toText writes, so its absence shows a file that broke off, even
    // if each line before it reads well.
    if (!out.finished) return fail("cut short: no end line");
    return true;
}

bool loadReplay(const std::string& path, Replay& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!parseReplay(bytes.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Each file's name is hashed before its bytes, so a renamed unit changes the result as an edited
// one does. The set gives the unit names a fixed order, which a directory listing does not
// promise, and counts a unit found in both roots once.
std::string contentHash(int level) {
    auto& files = eng::FileUtils::getInstance();
    uint64_t hash = 14695981039346656037ull;
    std::vector<std::string> names{"ini/levels.xml", "ini/towers.xml", "ini/gameparams.xml",
                                   "ini/maps/map" + std::to_string(level) + ".xml"};
    // Unit definitions, from the data root and an overlay alike.
    std::set<std::string> units;
    for (const std::string& root : {files.getDataRoot(), files.getOverlayRoot()}) {
        if (root.empty()) continue;
        // With an error code, a root without a units folder gives an empty listing instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "ini/units", ec))
            if (entry.path().extension() == ".xml") units.insert("ini/units/" + entry.path().filename().string());
    }
    names.insert(names.end(), units.begin(), units.end());
    for (const std::string& name : names) hash = fnv1a(fnv1a(hash, name), files.getDataFromFile(name));
    // Sixteen digits, padded with zeros, and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string compareLines(const std::string& recorded, const std::string& played) {
    if (recorded == played) return {};
    std::istringstream a(recorded), b(played);
    std::string la, lb;
    while (true) {
        const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
        // Both ran out with no line different, as when only the final newline differs.
        if (!ha && !hb) return {};
        if (!ha) return "the replay goes on past the recorded run: " + lb;
        if (!hb) return "the replay ends before the recorded run's " + la;
        if (la != lb) return "recorded '" + la + "', played '" + lb + "'";
    }
}
