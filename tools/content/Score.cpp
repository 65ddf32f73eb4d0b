/*
 * Reads the text form of a score into parts with timed notes. The Reader first goes through the
 * lines and stores parts, figures, phrases and sections, then walks the play order and turns each
 * named section into notes at a moving cursor. Section text stays unread until then, so a section
 * may use a part, phrase or figure that is defined further down. Notes collect in a per-part state
 * first and enter the score when the whole section has passed its checks. Errors travel as a false
 * return with the message in error_, to which read adds the line number.
 */
#include "content/Score.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace content {

// Names for the General MIDI percussion keys. None of them can be mistaken for a note, since a
// note name has just sharps, flats and a number after its letter.
const std::vector<DrumName> kDrums = {
    {"kick2", 35},     {"kick", 36},        {"stick", 37},    {"snare", 38},     {"clap", 39},       {"snare2", 40},
    {"tom1", 41},      {"hat", 42},         {"tom2", 43},     {"phat", 44},      {"tom3", 45},       {"ohat", 46},
    {"tom4", 47},      {"tom5", 48},        {"crash", 49},    {"tom6", 50},      {"ride", 51},       {"china", 52},
    {"ridebell", 53},  {"tamb", 54},        {"splash", 55},   {"cowbell", 56},   {"crash2", 57},     {"vibraslap", 58},
    {"ride2", 59},     {"bongohi", 60},     {"bongolo", 61},  {"congamute", 62}, {"congahi", 63},    {"congalo", 64},
    {"timbalehi", 65}, {"timbalelo", 66},   {"agogohi", 67},  {"agogolo", 68},   {"cabasa", 69},     {"maracas", 70},
    {"whistle", 71},   {"longwhistle", 72}, {"guiro", 73},    {"longguiro", 74}, {"claves", 75},     {"woodhi", 76},
    {"woodlo", 77},    {"cuica", 78},       {"opencuica", 79}, {"trimute", 80},  {"triangle", 81},
};

int64_t Score::samplesAt(int64_t ticks, int rate) const {
    // ticks * us-per-quarter * rate / (1e6 * ticks-per-quarter), rounded;
    // an hour of music at 20 beats a minute stays far inside 64 bits.
    const int64_t num = ticks * microsecondsPerQuarter() * int64_t(rate);
    const int64_t den = int64_t(1000000) * kTicksPerQuarter;
    // Adding half the divisor rounds to the nearest sample. The product is divided once at the
    // end, so positions counted from tick 0 don't gather rounding errors: a quarter at 120 beats a
    // minute and 48000 Hz is 24000 samples.
    return (num + den / 2) / den;
}

namespace {

constexpr int64_t kWhole = Score::kTicksPerQuarter * 4;

struct Dynamic {
    const char* name;
    int velocity;
};
// The loudness marks written as "!mf" in a part line. A number such as "!90" sets the velocity
// directly.
const Dynamic kDynamics[] = {{"ppp", 30}, {"pp", 42}, {"p", 55}, {"mp", 68},
                             {"mf", 82},  {"f", 96},  {"ff", 110}, {"fff", 122}};

// Intervals are semitones above the root.
struct Quality {
    const char* name;
    std::vector<int> intervals;
};
// The empty name is the major triad, as a plain "C" leaves no text after its root. Ninths are
// written as 14 but parseChord folds them into one octave, so they sound next to the root.
const std::vector<Quality> kQualities = {
    {"", {0, 4, 7}},           {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
    {"m7", {0, 3, 7, 10}},     {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},    {"aug", {0, 4, 8}},
    {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},       {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},
    {"9", {0, 4, 7, 10, 14}},  {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},  {"m9", {0, 3, 7, 10, 14}},
    {"maj9", {0, 4, 7, 11, 14}}, {"5", {0, 7}},           {"7sus4", {0, 5, 7, 10}},  {"m7b5", {0, 3, 6, 10}},
};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts an optional minus and digits, nothing else. The limit of nine characters keeps std::stoi
// within the range of int, where it would throw otherwise. out is left alone on failure.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    if (s.size() > 9) return false;
    out = std::stoi(s);
    return true;
}

// The letter must be a to g in either case; it is used as an index without a check, so callers
// test it first.
int pitchClass(char letter) {
    static const int pcs[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return pcs[std::tolower(static_cast<unsigned char>(letter)) - 'a'];
}

// "eb5" -> 75; false when the text is no note name.
bool parseNote(const std::string& s, int& pitch) {
    // Lower case alone is a note; a capital letter starts a chord symbol.
    if (s.empty() || s[0] < 'a' || s[0] > 'g') return false;
    size_t i = 1;
    int shift = 0;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) shift += s[i++] == '#' ? 1 : -1;
    int octave = 0;
    if (!toInt(s.substr(i), octave)) return false;
    // c4 is 60 and c-1 is 0. The octave belongs to the letter and the shift comes after, so cb4 is
    // 59, one below c4. The range test refuses names such as g#9, which would be 128.
    pitch = (octave + 1) * 12 + pitchClass(s[0]) + shift;
    return pitch >= 0 && pitch <= 127;
}

bool parseDrum(const std::string& s, int& pitch) {
    for (const DrumName& d : kDrums)
        if (s == d.name) {
            pitch = d.note;
            return true;
        }
    return false;
}

// "4" quarter, "8." dotted eighth, "4t" a third of a half.
bool parseDuration(const std::string& s, int64_t& ticks) {
    size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    int n = 0;
    // n & (n - 1) is 0 just for powers of two, so 1, 2, 4 up to 64 pass and 3 or 12 are refused.
    if (!toInt(s.substr(0, i), n) || n <= 0 || n > 64 || (n & (n - 1)) != 0) return false;
    int64_t base = kWhole / n, total = base;
    // Each dot adds half of what was added before: "4." is one and a half quarters, "4.." one and
    // three quarters.
    for (; i < s.size() && s[i] == '.'; ++i) {
        base /= 2;
        total += base;
    }
    if (i < s.size() && s[i] == 't') {
        // Two thirds of the length, dots included. Multiplying first keeps the division from
        // losing ticks early.
        total = total * 2 / 3;
        ++i;
    }
    ticks = total;
    // Text left over after the number, dots and "t" makes the duration invalid. Lengths above 0
    // also matter to playChord, whose loop would not end on a figure of empty steps.
    return i == s.size() && ticks > 0;
}

// The tones of a chord symbol voiced upward from `low`, and its bass note
// in the octave below. "Bbm7/F": root B flat, minor seventh, F in the bass.
bool parseChord(const std::string& s, int low, std::vector<int>& tones, int& bass) {
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    size_t i = 1;
    int root = pitchClass(s[0]);
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) root += s[i++] == '#' ? 1 : -1;
    std::string rest = s.substr(i), quality = rest, slash;
    const size_t cut = rest.find('/');
    if (cut != std::string::npos) {
        quality = rest.substr(0, cut);
        slash = rest.substr(cut + 1);
    }
    const Quality* q = nullptr;
    for (const Quality& k : kQualities)
        if (quality == k.name) q = &k;
    if (!q) return false;
    // Without a slash the bass is the root.
    int bassPc = root;
    if (!slash.empty()) {
        if (slash[0] < 'A' || slash[0] > 'G' || slash.size() > 2) return false;
        bassPc = pitchClass(slash[0]);
        if (slash.size() == 2) {
            if (slash[1] != '#' && slash[1] != 'b') return false;
            bassPc += slash[1] == '#' ? 1 : -1;
        }
    }
    auto above = [&](int pc) {
        // The lowest pitch of this class at or above low. The remainder is taken twice because %
        // keeps the sign of a negative number: for low 55 and class 0, -55 % 12 is -7, which
        // becomes 5, so the pitch is 60.
        int p = low + ((pc - low) % 12 + 12) % 12;
        return p;
    };
    tones.clear();
    // The tones all land within the octave that starts at low, so the chord may come out inverted:
    // C with low 55 gives 55, 60, 64, that is g, c, e. A tone that falls on one already there is
    // left out.
    for (int iv : q->intervals) {
        int p = above(root + iv);
        if (std::find(tones.begin(), tones.end(), p) == tones.end()) tones.push_back(p);
    }
    // Figures number the tones from the lowest up, so index 0 is the lowest sounding tone and not
    // always the root.
    std::sort(tones.begin(), tones.end());
    // Between low - 12 and low - 1, so the bass lies under every tone of the chord.
    bass = above(bassPc) - 12;
    return bass >= 0 && tones.back() <= 127;
}

// A token split into its body, duration and trailing marks.
struct Token {
    std::string body;
    bool hasDuration = false;
    int64_t duration = 0;
    bool staccato = false, accent = false;
};

// The marks are taken off the end first, in either order, or they would count as part of the
// duration. "c4:8^>" gives the body c4, an eighth, staccato and accent. t must come in fresh, as
// unused fields aren't reset.
bool splitToken(const std::string& text, Token& t, std::string& error) {
    std::string s = text;
    while (!s.empty() && (s.back() == '^' || s.back() == '>')) {
        (s.back() == '^' ? t.staccato : t.accent) = true;
        s.pop_back();
    }
    const size_t colon = s.find(':');
    // Without a colon the count is npos and substr takes the whole text.
    t.body = s.substr(0, colon);
    if (colon != std::string::npos) {
        t.hasDuration = true;
        if (!parseDuration(s.substr(colon + 1), t.duration)) {
            error = "bad duration in [" + text + "]";
            return false;
        }
    }
    if (t.body.empty()) {
        error = "empty token [" + text + "]";
        return false;
    }
    return true;
}

// A doubled or trailing plus gives an empty item, which the callers refuse as neither a note nor a
// figure step.
std::vector<std::string> splitPlus(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find('+', start);
        out.push_back(s.substr(start, p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// One step of a figure. Items stay as text because what they sound depends on the chord: "b" is
// its bass, "B" the bass an octave up, "c" all its tones and a number one tone.
struct FigureStep {
    std::vector<std::string> items;  // "0", "b", "c"; empty with rest or hold
    bool rest = false, hold = false, accent = false;
    int64_t length = Score::kTicksPerQuarter;
};

struct Figure {
    std::vector<FigureStep> steps;
};

struct PartOptions {
    std::string figure;  // default figure of chord symbols
};

// A note while a section is read: its written length still grows with holds.
struct Pending {
    int64_t start, written;
    int pitch, velocity;
    bool staccato;
};

struct SectionLine {
    std::string part;
    std::string tokens;
    int line;
};

struct Section {
    std::string name;
    int line = 0;
    std::vector<SectionLine> lines;
};

// Serves for a single read. Tempo and meter hold for the whole piece: sections are placed after
// the last line is read, so the last "meter" line decides the bar length of each of them.
class Reader {
public:
    explicit Reader(Score& score) : score_(score) {}

    bool read(const std::string& text, std::string& error) {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            const size_t hash = raw.find('#');
            // "#" inside a note name (c#4) is no comment: a comment starts a word.
            size_t cut = std::string::npos;
            for (size_t i = hash; i != std::string::npos; i = raw.find('#', i + 1))
                if (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1]))) {
                    cut = i;
                    break;
                }
            const std::string line = raw.substr(0, cut);
            if (!readLine(line, number)) {
                error = "line " + std::to_string(number) + ": " + error_;
                return false;
            }
        }
        if (play_.empty()) {
            error = "no \"play\" line";
            return false;
        }
        // A section named several times is read anew for each entry, at a later cursor.
        for (const auto& [name, line] : play_) {
            auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return s.name == name; });
            if (it == sections_.end()) {
                error = "line " + std::to_string(line) + ": no section [" + name + "]";
                return false;
            }
            if (!place(*it)) {
                error = "line " + std::to_string(errorLine_) + ": " + error_;
                return false;
            }
        }
        score_.length = cursor_;
        // place adds notes in the order they were written, and a part's second line or a chord
        // figure need not follow the time order that the score wants.
        for (ScorePart& p : score_.parts)
            std::stable_sort(p.notes.begin(), p.notes.end(),
                             [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
        return true;
    }

private:
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    bool readLine(const std::string& line, int number) {
        std::vector<std::string> w = words(line);
        if (w.empty()) return true;
        // Tested before the keywords, so a part may be named like one: "loop:" is a part line.
        if (w[0].back() == ':' && w[0].size() > 1) {
            if (sections_.empty()) return fail("part line [" + w[0] + "] outside a section");
            const size_t colon = line.find(':');
            // The text is stored unread with its line number, which place needs for its messages.
            sections_.back().lines.push_back({w[0].substr(0, w[0].size() - 1), line.substr(colon + 1), number});
            return true;
        }
        const std::string& key = w[0];
        if (key == "tempo") {
            if (w.size() != 2 || !toInt(w[1], score_.tempo) || score_.tempo < 20 || score_.tempo > 400)
                return fail("tempo wants one number from 20 to 400");
        } else if (key == "meter") {
            int b = 0, u = 0;
            if (w.size() != 2 || std::sscanf(w[1].c_str(), "%d/%d", &b, &u) != 2 || b < 1 || b > 16 ||
                (u != 2 && u != 4 && u != 8 && u != 16))
                return fail("meter wants N/2, N/4, N/8 or N/16");
            score_.meterBeats = b;
            score_.meterUnit = u;
        } else if (key == "loop") {
            score_.loop = true;
        } else if (key == "part") {
            return readPart(w);
        } else if (key == "figure") {
            return readFigure(line);
        } else if (key == "phrase") {
            const size_t eq = line.find('=');
            std::vector<std::string> head = words(line.substr(0, eq));
            if (eq == std::string::npos || head.size() != 2) return fail("phrase wants \"phrase NAME = TOKENS\"");
            if (phrases_.count(head[1])) return fail("phrase [" + head[1] + "] twice");
            // Kept as text and written out at each use, so it takes on the duration, loudness and
            // figure in force there.
            phrases_[head[1]] = line.substr(eq + 1);
        } else if (key == "section") {
            if (w.size() != 2) return fail("section wants one name");
            for (const Section& s : sections_)
                if (s.name == w[1]) return fail("section [" + w[1] + "] twice");
            sections_.push_back({w[1], number, {}});
        } else if (key == "play") {
            for (size_t i = 1; i < w.size(); ++i) {
                std::string name = w[i];
                int times = 1;
                const size_t star = name.find('*');
                if (star != std::string::npos) {
                    if (!toInt(name.substr(star + 1), times) || times < 1 || times > 64)
                        return fail("bad repeat in [" + name + "]");
                    name = name.substr(0, star);
                }
                // "A*3 B" becomes A, A, A, B; each entry keeps the line number for the message
                // about a missing section.
                for (int k = 0; k < times; ++k) play_.push_back({name, number});
            }
        } else {
            return fail("unknown word [" + key + "]");
        }
        return true;
    }

    bool readPart(const std::vector<std::string>& w) {
        if (w.size() < 2) return fail("part wants a name");
        for (const ScorePart& p : score_.parts)
            if (p.name == w[1]) return fail("part [" + w[1] + "] twice");
        ScorePart part;
        PartOptions options;
        part.name = w[1];
        for (size_t i = 2; i < w.size(); ++i) {
            const std::string& opt = w[i];
            if (opt == "drums") {
                part.drums = true;
                continue;
            }
            if (i + 1 >= w.size()) return fail("option [" + opt + "] wants a value");
            // Takes the value as well, so the loop goes on with the next option name. "drums" has
            // no value and is handled before this.
            const std::string& v = w[++i];
            int n = 0;
            // Stores the number if it lies in the range; otherwise fail sets the message and gives
            // the false that ends up in ok.
            auto number = [&](int& field, int lo, int hi) {
                if (!toInt(v, n) || n < lo || n > hi)
                    return fail(opt + " wants " + std::to_string(lo) + " to " + std::to_string(hi));
                field = n;
                return true;
            };
            bool ok = true;
            if (opt == "program") ok = number(part.program, 0, 127);
            else if (opt == "volume") ok = number(part.volume, 0, 127);
            else if (opt == "pan") ok = number(part.pan, 0, 127);
            else if (opt == "reverb") ok = number(part.reverb, 0, 127);
            else if (opt == "chorus") ok = number(part.chorus, 0, 127);
            else if (opt == "human") ok = number(part.human, 0, 40);
            else if (opt == "low") {
                // The bass of a chord sounds up to an octave under low, so a low under 12 could
                // give a negative pitch.
                if (!parseNote(v, part.low) || part.low < 12) return fail("low wants a note such as g3");
            } else if (opt == "gate") {
                char* end = nullptr;
                part.gate = std::strtod(v.c_str(), &end);
                // strtod stops at the first character it can't read; anything other than the end
                // of the text there means the value is no plain number.
                if (*end || part.gate <= 0 || part.gate > 1) return fail("gate wants a number above 0 up to 1");
            } else if (opt == "layer") part.layer = v;
            else if (opt == "figure") options.figure = v;
            else return fail("unknown part option [" + opt + "]");
            if (!ok) return false;
        }
        score_.parts.push_back(part);
        // Pushed together with the part, because place uses one index for both lists. The figure's
        // name isn't looked up yet, as its line may still follow.
        options_.push_back(options);
        return true;
    }

    bool readFigure(const std::string& line) {
        const size_t eq = line.find('=');
        std::vector<std::string> head = words(line.substr(0, eq));
        if (eq == std::string::npos || head.size() != 2) return fail("figure wants \"figure NAME = STEPS\"");
        if (figures_.count(head[1])) return fail("figure [" + head[1] + "] twice");
        Figure f;
        int64_t duration = Score::kTicksPerQuarter;
        for (const std::string& text : words(line.substr(eq + 1))) {
            Token t;
            if (!splitToken(text, t, error_)) return false;
            // A duration holds until the next one is given: in "0:8 1 2" all three steps are
            // eighths. Before the first one, steps are quarters.
            if (t.hasDuration) duration = t.duration;
            FigureStep step;
            step.length = duration;
            step.accent = t.accent;
            if (t.body == "r") step.rest = true;
            else if (t.body == "-") step.hold = true;
            else {
                for (const std::string& item : splitPlus(t.body)) {
                    int index = 0;
                    // A number counts chord tones from 0; past the last tone it goes on an octave
                    // higher, which playChord works out.
                    if (item != "b" && item != "B" && item != "c" && !(toInt(item, index) && index >= 0 && index < 32))
                        return fail("figure step [" + item + "] is no tone index, b, B or c");
                    step.items.push_back(item);
                }
            }
            f.steps.push_back(step);
        }
        // playChord takes a remainder by the number of steps, so an empty figure must never be
        // stored.
        if (f.steps.empty()) return fail("figure [" + head[1] + "] has no steps");
        figures_[head[1]] = f;
        return true;
    }

    int partIndex(const std::string& name) const {
        for (size_t i = 0; i < score_.parts.size(); ++i)
            if (score_.parts[i].name == name) return int(i);
        return -1;
    }

    // One part's lines of a section, read into notes from tick 0.
    struct PartState {
        int64_t position = 0;
        int64_t duration = Score::kTicksPerQuarter;
        // 0 means a full bar, which holds until a chord symbol in this section brings its own
        // duration.
        int64_t chordDuration = 0;
        int velocity = 82;
        std::string figure;
        std::vector<Pending> notes;
        // Positions in notes instead of pointers, since the vector moves its content as it grows.
        std::vector<size_t> last;  // the notes a hold extends
        // Lets the part's default figure be set once, so a figure chosen with "@" on one line
        // still holds on the part's next line.
        bool started = false;
    };

    // The words of a part line with phrases ("*name", "*name*3") written out.
    bool expand(const std::string& text, std::vector<std::string>& out, int depth) {
        std::string spaced;
        for (char c : text) {
            // Spaces around the bar line make it a word of its own, so "c4|d4" is read like "c4 |
            // d4".
            if (c == '|') spaced += " | ";
            else spaced += c;
        }
        for (const std::string& word : words(spaced)) {
            if (word[0] != '*') {
                out.push_back(word);
                continue;
            }
            std::string name = word.substr(1);
            int times = 1;
            const size_t star = name.find('*');
            if (star != std::string::npos) {
                if (!toInt(name.substr(star + 1), times) || times < 1 || times > 64)
                    return fail("bad repeat in [" + word + "]");
                name = name.substr(0, star);
            }
            auto it = phrases_.find(name);
            if (it == phrases_.end()) return fail("no phrase [" + name + "]");
            // A phrase that contains itself would expand without end; the depth limit turns that
            // into an error.
            if (depth > 8) return fail("phrase [" + name + "] nests too deep");
            for (int k = 0; k < times; ++k)
                if (!expand(it->second, out, depth + 1)) return false;
        }
        return true;
    }

    bool readTokens(PartState& st, const ScorePart& part, const std::string& text) {
        std::vector<std::string> all;
        if (!expand(text, all, 0)) return false;
        for (const std::string& word : all) {
            if (word == "|") {
                // Positions count from the start of the section, which begins on a bar. The sign
                // adds no time; it checks that the notes before it fill whole bars.
                if (st.position % score_.barTicks() != 0)
                    return fail("part [" + part.name + "] is not on a bar line at [|]");
                continue;
            }
            Token t;
            if (!splitToken(word, t, error_)) return false;
            const std::string& b = t.body;
            if (b[0] == '!') {
                bool found = false;
                for (const Dynamic& d : kDynamics)
                    if (b.substr(1) == d.name) {
                        st.velocity = d.velocity;
                        found = true;
                    }
                int v = 0;
                if (!found && toInt(b.substr(1), v) && v >= 1 && v <= 127) {
                    st.velocity = v;
                    found = true;
                }
                if (!found) return fail("unknown loudness [" + b + "]");
                continue;
            }
            if (b[0] == '@') {
                st.figure = b.substr(1);
                // "@" alone clears the figure, and chords are then struck as blocks.
                if (!st.figure.empty() && !figures_.count(st.figure)) return fail("no figure [" + st.figure + "]");
                continue;
            }
            if (b[0] >= 'A' && b[0] <= 'G') {
                // Chords keep their own duration, apart from that of notes, so a change between
                // chords and single notes leaves both as they were.
                if (t.hasDuration) st.chordDuration = t.duration;
                if (!playChord(st, part, b, t)) return false;
                continue;
            }
            if (t.hasDuration) st.duration = t.duration;
            const int64_t len = st.duration;
            if (b == "r") {
                // Forgetting the last notes makes a hold after a rest mean more silence instead of
                // stretching a note across the gap.
                st.last.clear();
            } else if (b == "-") {
                // Every note of the last strike grows by this length, and the position moves on
                // below, so "c4:4 -" is a half note.
                for (size_t i : st.last) st.notes[i].written += len;
            } else {
                st.last.clear();
                for (const std::string& item : splitPlus(b)) {
                    int pitch = 0;
                    if (!parseNote(item, pitch) && !parseDrum(item, pitch))
                        return fail("[" + item + "] is no note or drum sound");
                    addNote(st, st.position, len, pitch, t.accent, t.staccato);
                }
            }
            // Chords and signs never get here; playChord moves the position by itself.
            st.position += len;
        }
        return true;
    }

    void addNote(PartState& st, int64_t start, int64_t len, int pitch, bool accent, bool staccato) {
        // An accent adds 16, so "mf" at 82 becomes 98, and the clamp keeps loud accents within the
        // MIDI range.
        const int velocity = std::clamp(st.velocity + (accent ? 16 : 0), 1, 127);
        // The index is noted before the push, when the size is still the new note's position.
        st.last.push_back(st.notes.size());
        st.notes.push_back({start, len, pitch, velocity, staccato});
    }

    bool playChord(PartState& st, const ScorePart& part, const std::string& symbol, const Token& t) {
        std::vector<int> tones;
        int bass = 0;
        if (!parseChord(symbol, part.low, tones, bass)) return fail("[" + symbol + "] is no chord symbol");
        const int64_t total = st.chordDuration > 0 ? st.chordDuration : score_.barTicks();
        Figure block;
        // Stands in when no figure is set: a single step with all tones for the chord's full
        // length.
        block.steps.push_back({{"c"}, false, false, false, total});
        const Figure& f = st.figure.empty() ? block : figures_.at(st.figure);
        int64_t at = 0;
        // The figure starts over with each chord and repeats until the chord is filled. Three
        // quarter steps over four quarters play 0, 1, 2, 0, and the last step is cut by len when
        // it would run past the end.
        for (size_t i = 0; at < total; i = (i + 1) % f.steps.size()) {
            const FigureStep& step = f.steps[i];
            const int64_t len = std::min(step.length, total - at);
            if (step.hold) {
                // last still holds the notes from before this chord, so a figure that opens with a
                // hold ties them over into it.
                for (size_t k : st.last) st.notes[k].written += len;
            } else if (!step.rest) {
                st.last.clear();
                for (const std::string& item : step.items) {
                    if (item == "b" || item == "B") {
                        const int pitch = bass + (item == "B" ? 12 : 0);
                        addNote(st, st.position + at, len, pitch, step.accent || t.accent, t.staccato);
                    } else if (item == "c") {
                        for (int p : tones) addNote(st, st.position + at, len, p, step.accent || t.accent, t.staccato);
                    } else {
                        const int index = std::stoi(item), n = int(tones.size());
                        // Indices past the last tone climb by octaves: on three tones, index 4 is
                        // the second tone, 12 semitones up.
                        const int pitch = tones[index % n] + 12 * (index / n);
                        if (pitch > 127) return fail("figure reaches above the highest note on [" + symbol + "]");
                        addNote(st, st.position + at, len, pitch, step.accent || t.accent, t.staccato);
                    }
                }
            } else {
                st.last.clear();
            }
            at += len;
        }
        st.position += total;
        return true;
    }

    // Reads a section (once) and appends its notes at the cursor.
    bool place(const Section& s) {
        // The states live for one section, so loudness, durations and figure start from their
        // defaults in each. The map visits parts by index.
        std::map<int, PartState> states;
        for (const SectionLine& l : s.lines) {
            errorLine_ = l.line;
            const int index = partIndex(l.part);
            if (index < 0) return fail("no part [" + l.part + "]");
            // Several lines of one part continue the same state: the second line starts where the
            // first one ended.
            PartState& st = states[index];
            if (!st.started) {
                st.started = true;
                st.figure = options_[index].figure;
                if (!st.figure.empty() && !figures_.count(st.figure))
                    return fail("part [" + l.part + "] names no figure [" + st.figure + "]");
            }
            if (!readTokens(st, score_.parts[index], l.tokens)) return false;
        }
        // The checks below concern the section as a whole, so their messages name its own line
        // instead of a part's.
        errorLine_ = s.line;
        int64_t length = -1;
        for (const auto& [index, st] : states) {
            if (st.position % score_.barTicks() != 0)
                return fail("section [" + s.name + "]: part [" + score_.parts[index].name + "] ends inside a bar");
            // Parts must end together because one cursor moves on for all of them; a part without
            // lines in this section is silent and isn't compared.
            if (length >= 0 && st.position != length)
                return fail("section [" + s.name + "]: parts of different lengths (" + score_.parts[index].name + ")");
            length = st.position;
        }
        // The length is still -1 when the section has no part lines, and 0 when their text holds
        // no notes or rests.
        if (length <= 0) return fail("section [" + s.name + "] is empty");
        for (auto& [index, st] : states) {
            ScorePart& part = score_.parts[index];
            for (const Pending& n : st.notes) {
                ScoreNote out;
                out.start = cursor_ + n.start;
                // Staccato replaces the part's gate instead of adding to it: a note written as 480
                // ticks sounds for 240, or for 432 with a gate of 0.9 and no staccato.
                const double share = n.staccato ? 0.5 : part.gate;
                // The gate acts here, after holds have been added to the written length, and
                // leaves at least one tick, so a note-off can't fall on its own note-on.
                out.length = std::max<int64_t>(1, int64_t(double(n.written) * share));
                out.pitch = n.pitch;
                // The change is taken from the tick in the whole piece, so a repeated section
                // needn't sound exactly like its first time.
                out.velocity = std::clamp(n.velocity + jitter(index, out.start, n.pitch, part.human), 1, 127);
                part.notes.push_back(out);
            }
        }
        cursor_ += length;
        return true;
    }

    // The same small change of loudness for the same note at every rendering.
    static int jitter(int part, int64_t tick, int pitch, int range) {
        if (range <= 0) return 0;
        // Mixes part, tick and pitch into one number without any stored state, so the order of
        // calls doesn't matter. Unsigned overflow wraps and is part of the mixing.
        uint32_t h = uint32_t(part) * 2654435761u ^ uint32_t(tick) * 40503u ^ uint32_t(pitch) * 2246822519u;
        h ^= h >> 15;
        h *= 2654435761u;
        h ^= h >> 13;
        // The remainder covers 2 * range + 1 values: for a range of 3 it is 0 to 6, which becomes
        // -3 to 3.
        return int(h % uint32_t(2 * range + 1)) - range;
    }

    // The caller's score, filled in place; it has to outlive the reader.
    Score& score_;
    // Same order and length as score_.parts.
    std::vector<PartOptions> options_;
    std::map<std::string, Figure> figures_;
    std::map<std::string, std::string> phrases_;
    std::vector<Section> sections_;
    std::vector<std::pair<std::string, int>> play_;
    // Tick at which the next section begins; after the last one it is the length of the piece.
    int64_t cursor_ = 0;
    // Set by place alone. Errors of the first pass take the line number from read's own counter.
    int errorLine_ = 0;
    std::string error_;
};

}  // namespace

bool parseScore(const std::string& text, Score& score, std::string& error) {
    // Clears what the caller had, even if reading fails later; after a failure the score may be
    // partly filled and should not be used.
    score = Score();
    Reader reader(score);
    return reader.read(text, error);
}

}  // namespace content
