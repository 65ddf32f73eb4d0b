// The score reader and the MIDI writer: notes land where the text puts
// them, chord figures voice their tones from the part's floor, mistakes are
// reported with their line, and the MIDI file holds what the score says
// (read back with a small decoder here).
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "content/MidiFile.h"
#include "content/Score.h"

using content::Score;
using content::ScoreNote;

namespace {

// Parses score text into parts with timed notes, and writes scores out as MIDI bytes. The score
// tests compare start, length and pitch in ticks, written as multiples of Q; the MIDI tests send
// the bytes through the decoder below and compare what comes back. Most scores set "human 0" and
// "gate 1", which keeps velocities and lengths exact enough to compare with fixed numbers.
// Expected notes are listed in the order the parser stores them, since whole vectors are compared.
constexpr int64_t Q = Score::kTicksPerQuarter;

// A parse error fails the test but does not stop it, since ASSERT cannot be used in a function
// that returns a value; the caller then works with whatever was filled in.
Score parsed(const std::string& text) {
    Score s;
    std::string error;
    EXPECT_TRUE(content::parseScore(text, s, error)) << error;
    return s;
}

// start, written length as it sounds, pitch
using Note = std::tuple<int64_t, int64_t, int>;

// Leaves velocity out, so tests of loudness read the part's notes directly. An unknown part name
// gives an empty list.
std::vector<Note> notesOf(const Score& s, const std::string& part) {
    std::vector<Note> out;
    for (const auto& p : s.parts)
        if (p.name == part)
            for (const ScoreNote& n : p.notes) out.emplace_back(n.start, n.length, n.pitch);
    return out;
}

// Notes of a MIDI file: channel -> (tick, pitch, velocity, length).
struct MidiNote {
    int64_t tick, length;
    int pitch, velocity;
};
struct MidiRead {
    // The format stays -1 when the bytes do not begin with a MIDI header.
    int format = -1, tracks = 0, division = 0, tempo = 0;
    std::map<int, std::vector<MidiNote>> notes;
    std::map<int, int> programs;
    std::vector<int64_t> trackEnds;
};

// Walks the chunks track by track, pairing note-ons with note-offs. On a wrong chunk name it
// returns what it has read so far, so the tests' own counts have to reveal a broken file. Notes
// are stored when they end, so each channel's list is ordered by note-off within a track, not by
// start.
MidiRead readMidi(const std::string& b) {
    MidiRead r;
    // Reads a big-endian number: the bytes 01 E0 give 1 * 256 + 224 = 480. The cast to uint8_t
    // matters where char is signed, as a byte from 0x80 up would otherwise fill the higher bits
    // with ones.
    auto num = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | uint8_t(b[at + i]);
        return v;
    };
    if (b.compare(0, 4, "MThd") != 0) return r;
    r.format = int(num(8, 2));
    r.tracks = int(num(10, 2));
    r.division = int(num(12, 2));
    // The header chunk takes 14 bytes: a name of 4, a length of 4 and three 2-byte numbers.
    size_t at = 14;
    for (int t = 0; t < r.tracks; ++t) {
        if (b.compare(at, 4, "MTrk") != 0) return r;
        const size_t end = at + 8 + num(at + 4, 4);
        at += 8;
        // Deltas count from the start of their own track, so the clock begins at zero for each
        // one.
        int64_t tick = 0;
        // Keys now sounding: channel and pitch lead to the start tick and velocity. A second
        // note-on of a sounding key replaces the entry, and the earlier start is lost.
        std::map<std::pair<int, int>, std::pair<int64_t, int>> open;
        while (at < end) {
            uint64_t delta = 0;
            uint8_t c;
            do {
                c = uint8_t(b[at++]);
                // Deltas come in groups of seven bits, highest first, with the top bit set on all
                // but the last byte. 83 60 gives 3 * 128 + 96 = 480.
                delta = (delta << 7) | (c & 0x7f);
            } while (c & 0x80);
            tick += int64_t(delta);
            // A status byte is expected in front of every event; running status, where a repeated
            // one is left out, is not understood here.
            const uint8_t status = uint8_t(b[at++]);
            if (status == 0xff) {
                const uint8_t type = uint8_t(b[at++]);
                const uint8_t len = uint8_t(b[at++]);
                // Reads without moving the position; the payload of every meta event is skipped in
                // one place, after these checks.
                if (type == 0x51) r.tempo = int(num(at, 3));
                // The tick already includes the delta before the end mark, so silence held after
                // the last note counts.
                if (type == 0x2f) r.trackEnds.push_back(tick);
                at += len;
            } else if ((status & 0xf0) == 0xc0) {
                // A program change has a single data byte, while the branch below takes two;
                // mixing them up would put every later event out of step.
                r.programs[status & 0x0f] = uint8_t(b[at++]);
            } else {
                const int ch = status & 0x0f, d1 = uint8_t(b[at]), d2 = uint8_t(b[at + 1]);
                at += 2;
                // A note-on with velocity 0, which MIDI allows as a note-off, does not close a
                // note here; only a real note-off does.
                if ((status & 0xf0) == 0x90 && d2 > 0) {
                    open[{ch, d1}] = {tick, d2};
                } else if ((status & 0xf0) == 0x80) {
                    auto it = open.find({ch, d1});
                    // A note-off for a key that is not sounding is ignored.
                    if (it != open.end()) {
                        r.notes[ch].push_back({it->second.first, tick - it->second.first, d1, it->second.second});
                        open.erase(it);
                    }
                }
            }
        }
        // The next track is found from the declared chunk length, not from where the events
        // happened to stop.
        at = end;
    }
    return r;
}

}  // namespace

TEST(Score, NotesDurationsRestsHoldsAndLoudness) {
    // A note without a duration takes the one before it, so "f#4" is an eighth like "e4". The hold
    // "-:4" lengthens g4 from two quarters to three.
    const Score s = parsed(R"(
tempo 100
meter 3/4
part flute program 73 gate 1 human 0   # full length, no variation
section A
flute: !p c4:4 e4:8 f#4 r:4 | g4:2 -:4 |
flute: r:4 !f bb4:8.> c5:16^ eb5:8t d5 c5 |
play A*2
)");
    EXPECT_EQ(s.tempo, 100);
    EXPECT_EQ(s.barTicks(), 3 * Q);
    // The first flute line holds two bars and the second one: 1 + 3/4 + 1/4 + three triplet
    // eighths = 3 quarters.
    EXPECT_EQ(s.length, 2 * 3 * 3 * Q) << "three bars, played twice";
    const std::vector<Note> expected = {
        {0, Q, 60},          {Q, Q / 2, 64},          {3 * Q / 2, Q / 2, 66}, {3 * Q, 3 * Q, 67},
        {7 * Q, 3 * Q / 4, 70}, {7 * Q + 3 * Q / 4, Q / 8, 72},  // staccato: half its sixteenth
        {8 * Q, Q / 3, 75},  {8 * Q + Q / 3, Q / 3, 74},   {8 * Q + 2 * Q / 3, Q / 3, 72},  // triplet eighths
    };
    std::vector<Note> got = notesOf(s, "flute");
    // Fatal because the loop indexes both passes, the second one expected.size() places further
    // on.
    ASSERT_EQ(got.size(), 2 * expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i], expected[i]) << i;
        auto [start, len, pitch] = expected[i];
        // One pass is three bars of 3 * Q, so the repeat is shifted by 9 * Q.
        EXPECT_EQ(got[i + expected.size()], Note(start + 9 * Q, len, pitch)) << "second pass " << i;
    }
    const auto& notes = s.parts[0].notes;
    EXPECT_EQ(notes[0].velocity, 55) << "!p";
    // Rests and holds make no notes of their own, so index 4 is the accented bb4.
    EXPECT_EQ(notes[4].velocity, 96 + 16) << "!f with an accent";
    // The accent covers one note only; the next is back at the plain level of !f.
    EXPECT_EQ(notes[5].velocity, 96);
}

TEST(Score, ChordSymbolsPlayFiguresOverTonesVoicedFromTheFloor) {
    // In a figure, numbers pick chord tones, "b" is the bass below the floor and "c" is all tones
    // together. A chord with no duration fills its bar, which "arp" does exactly: four eighths and
    // two quarters. With its floor at e2 the bass part puts A and G at 33 and 31, in the octave
    // under 40.
    const Score s = parsed(R"(
part keys low g3 gate 1 human 0
part bass low e2 gate 1 human 0 figure walk
figure arp = 0:8 1 2 3 b:4 c
figure walk = b:2 -
section A
keys: @arp Am | C/E:2 @ F:2 |
bass: Am | G |
play A
)");
    // Am from G3 up: A3 C4 E4; index 3 wraps to A4; bass A2 in the octave below G3.
    const std::vector<Note> keys = {
        {0, Q / 2, 57},      {Q / 2, Q / 2, 60},  {Q, Q / 2, 64},      {3 * Q / 2, Q / 2, 69},
        {2 * Q, Q, 45},      {3 * Q, Q, 57},      {3 * Q, Q, 60},      {3 * Q, Q, 64},
        // C/E over two beats, from G3 up: G3 C4 E4 and G4; the figure stops at the chord's end.
        {4 * Q, Q / 2, 55},  {4 * Q + Q / 2, Q / 2, 60}, {5 * Q, Q / 2, 64}, {5 * Q + Q / 2, Q / 2, 67},
        // "@" alone: F's tones held together, from G3 up: A3 C4 F4.
        {6 * Q, 2 * Q, 57},  {6 * Q, 2 * Q, 60},  {6 * Q, 2 * Q, 65},
    };
    EXPECT_EQ(notesOf(s, "keys"), keys);
    // The part's own figure: the bass for a half note, held for another.
    EXPECT_EQ(notesOf(s, "bass"), (std::vector<Note>{{0, 4 * Q, 33}, {4 * Q, 4 * Q, 31}}));
}

TEST(Score, DrumsLayersAndSectionsInPlayOrder) {
    // With no meter line the bars are 4/4. Simultaneous sounds joined by "+" become separate notes
    // with the same start.
    const Score s = parsed(R"(
part drums drums human 0 gate 1
part pad program 48 layer intense human 0 gate 1
section intro
drums: kick+hat:4 snare:4 r:2 |
section A
drums: crash:1 |
pad: c4:1 |
play intro A intro
)");
    EXPECT_TRUE(s.parts[0].drums);
    EXPECT_EQ(s.parts[1].layer, "intense");
    EXPECT_EQ(notesOf(s, "drums"),
              (std::vector<Note>{{0, Q, 36}, {0, Q, 42}, {Q, Q, 38}, {4 * Q, 4 * Q, 49}, {8 * Q, Q, 36}, {8 * Q, Q, 42},
                                 {9 * Q, Q, 38}}));
    // The pad has no line in the intro, yet its note starts at bar two: a part that a section
    // leaves out stays silent for that section's length.
    EXPECT_EQ(notesOf(s, "pad"), (std::vector<Note>{{4 * Q, 4 * Q, 60}}));
    EXPECT_EQ(s.length, 12 * Q);
}

TEST(Score, PhrasesAreWrittenOutWhereTheyAreNamed) {
    // A phrase may name other phrases, repeat them and contain bar lines. "beat" lasts two
    // quarters, so "*bar *beat kick:4 crash" makes two bars, with the crash on the last quarter, 4
    // + 2 + 1 = 7. The figure "oct" is only two quarters long and starts over until its chord
    // ends.
    const Score s = parsed(R"(
phrase beat = kick:8 hat snare hat
phrase bar = *beat*2 |
part drums drums human 0 gate 1
part bass low c3 human 0 gate 1
figure oct = b:4 B
section A
drums: *bar *beat kick:4 crash |
bass: @oct F/A:1 | C |
play A
)");
    const std::vector<int> pitches = {36, 42, 38, 42, 36, 42, 38, 42, 36, 42, 38, 42, 36, 49};
    const std::vector<Note> drums = notesOf(s, "drums");
    // Fatal because the loop below and back() need the notes to be there.
    ASSERT_EQ(drums.size(), pitches.size());
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_EQ(std::get<2>(drums[i]), pitches[i]) << i;
    EXPECT_EQ(std::get<0>(drums.back()), 7 * Q);
    // Slash bass A in the octave below C3, and "B" an octave higher.
    EXPECT_EQ(notesOf(s, "bass"), (std::vector<Note>{{0, Q, 45}, {Q, Q, 57}, {2 * Q, Q, 45}, {3 * Q, Q, 57},
                                                      {4 * Q, Q, 36}, {5 * Q, Q, 48}, {6 * Q, Q, 36}, {7 * Q, Q, 48}}));
}

TEST(Score, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Faults of a whole section are reported at its "section" line, as with the unequal and
    // unfinished parts, and the endless phrase at the line that uses it, not the one that defines
    // it. A missing play line has no line to point at, so its message carries no number.
    const Case cases[] = {
        {"part a\nsection A\na: c4:4 d4 e4 |\nplay A", "line 3: part [a] is not on a bar line"},
        {"part a\npart b\nsection A\na: c4:1\nb: c4:1 c4:1\nplay A", "line 3: section [A]: parts of different lengths"},
        {"part a\nsection A\na: c4:2\nplay A", "line 2: section [A]: part [a] ends inside a bar"},
        {"part a\nsection A\na: h4:1\nplay A", "line 3: [h4] is no note or drum sound"},
        {"part a\nsection A\na: c4:3\nplay A", "line 3: bad duration in [c4:3]"},
        {"part a\nsection A\na: Cmaj13:1\nplay A", "line 3: [Cmaj13] is no chord symbol"},
        {"part a\nsection A\na: @nope C\nplay A", "line 3: no figure [nope]"},
        {"part a\nsection A\nb: c4:1\nplay A", "line 3: no part [b]"},
        {"part a\nsection A\na: c4:1\nplay A B", "line 4: no section [B]"},
        {"part a\nsection A\na: c4:1\n", "no \"play\" line"},
        {"part a program 300\n", "line 1: program wants 0 to 127"},
        {"part a\npart a\n", "line 2: part [a] twice"},
        {"a: c4:1\n", "line 1: part line [a:] outside a section"},
        {"tempo fast\n", "line 1: tempo wants one number"},
        {"meter 4/3\n", "line 1: meter wants"},
        {"figure f = 0 x\n", "line 1: figure step [x] is no tone index"},
        {"volume 3\n", "line 1: unknown word [volume]"},
        {"part a\nsection A\na: !loud c4:1\nplay A", "line 3: unknown loudness [!loud]"},
        {"part a\nsection A\nplay A", "line 2: section [A] is empty"},
        {"part a\nsection A\na: *x\nplay A", "line 3: no phrase [x]"},
        {"phrase p = c4 *p\npart a\nsection A\na: *p\nplay A", "line 4: phrase [p] nests too deep"},
    };
    for (const Case& c : cases) {
        Score s;
        std::string error;
        EXPECT_FALSE(content::parseScore(c.text, s, error)) << c.text;
        EXPECT_EQ(error.find(c.error), 0u) << "got [" << error << "] for\n" << c.text;
    }
}

TEST(Score, SharpsAreNoCommentsAndLoudnessVariesTheSameWayEachTime) {
    // "#" inside a note name is a sharp; after a space it starts a comment. Four notes played
    // three times give the 12 checked below.
    const std::string text = "part a human 6\nsection A\na: c#4:4 f#4 c#4 f#4 | # a comment\nplay A*3\n";
    const Score s = parsed(text), again = parsed(text);
    ASSERT_EQ(s.parts[0].notes.size(), 12u);
    EXPECT_EQ(s.parts[0].notes[0].pitch, 61);
    bool varied = false;
    for (size_t i = 0; i < 12; ++i) {
        const int v = s.parts[0].notes[i].velocity;
        EXPECT_EQ(v, again.parts[0].notes[i].velocity);
        // The default loudness is 82 and "human 6" allows 6 either way, so velocities run from 76
        // to 88.
        EXPECT_LE(std::abs(v - 82), 6);
        varied = varied || v != s.parts[0].notes[0].velocity;
    }
    // Without this a parser that ignored "human" would pass, since constant velocities are also
    // repeatable and within range.
    EXPECT_TRUE(varied);
}

TEST(Score, TimesFollowTheMidiTempo) {
    Score s;
    s.tempo = 132;  // 454545 us a quarter, as the MIDI file says
    EXPECT_EQ(s.microsecondsPerQuarter(), 454545);
    // The rounded tempo has to be used: 240 quarters * 454545 us is 109.0908 s, or 4810904
    // samples. The exact 60 / 132 s a quarter would give 4810909, and audio would drift from the
    // MIDI file by five samples.
    EXPECT_EQ(s.samplesAt(Q * 4 * 60, 44100), 4810904) << "60 bars of 4/4";
    EXPECT_NEAR(s.secondsAt(Q * 4 * 60), 109.09, 0.01);
}

TEST(MidiFile, HoldsEveryNoteOfEveryPassOnItsChannel) {
    const Score s = parsed(R"(
tempo 90
loop
part lead program 56 human 0 gate 1
part drums drums volume 50 human 0 gate 1
part extra program 61 layer intense human 0 gate 1
part drums2 drums human 0 gate 1
section A
lead: !100 c5:2 c5 |
drums: !100 kick:1 |
extra: g4:1 |
drums2: !100 snare:1 |
play A
)");
    content::MidiOptions options;
    options.passes = 2;
    options.tailTicks = Q;
    std::string error;
    const MidiRead plain = readMidi(content::midiBytes(s, options, error));
    EXPECT_EQ(plain.format, 1);
    EXPECT_EQ(plain.tracks, 4) << "tempo track, lead, drums, drums2; the intense layer left out";
    EXPECT_EQ(plain.division, int(Q));
    // 60000000 / 90 is 666666.67, so the tempo is rounded to the nearest microsecond, not cut off.
    EXPECT_EQ(plain.tempo, 666667);
    // Two passes of one bar plus the tail. The tempo track and the parts must all end together.
    for (int64_t end : plain.trackEnds) EXPECT_EQ(end, 2 * 4 * Q + Q);
    EXPECT_EQ(plain.programs.at(0), 56);
    ASSERT_EQ(plain.notes.at(0).size(), 4u);
    for (int pass = 0; pass < 2; ++pass) {
        const MidiNote& a = plain.notes.at(0)[size_t(2 * pass)];
        EXPECT_EQ(a.tick, pass * 4 * Q);
        // The second c5 starts on the tick where the first ends, so the note-off has to be written
        // first. The other way round, the decoder would replace the open note and close it at once
        // with length 0.
        EXPECT_EQ(a.length, 2 * Q) << "a repeated key keeps its whole length";
        EXPECT_EQ(a.pitch, 72);
        EXPECT_EQ(a.velocity, 100);
    }
    // Both drum parts share channel 10 (9 from 0); each part's volume scales its velocities.
    ASSERT_EQ(plain.notes.at(9).size(), 4u);
    // Keyed by pitch to tell the two drum parts apart: the kick is only in "drums", the snare only
    // in "drums2". At volume 50 the kick's 100 becomes 50, while the part with no volume keeps
    // 100.
    std::map<int, int> drumVelocity;
    for (const MidiNote& n : plain.notes.at(9)) drumVelocity[n.pitch] = n.velocity;
    EXPECT_EQ(drumVelocity[36], 50);
    EXPECT_EQ(drumVelocity[38], 100);

    options.layers = {"intense"};
    const MidiRead intense = readMidi(content::midiBytes(s, options, error));
    EXPECT_EQ(intense.tracks, 5);
    // The drum part declared in between uses up no melodic channel, so "extra" follows "lead" on
    // channel 1.
    EXPECT_EQ(intense.programs.at(1), 61);
    EXPECT_EQ(intense.notes.at(1).size(), 2u);
}

TEST(MidiFile, AKeyStruckTwiceAtOnceSoundsOnceForItsWholeLength) {
    // Two note-ons of one key and the first note-off would silence both.
    const Score s = parsed("part a gate 1 human 0\nsection A\na: c4+e4+c4:1 |\nplay A\n");
    std::string error;
    const MidiRead r = readMidi(content::midiBytes(s, {}, error));
    // Three keys are written, but c4 twice, so only c4 and e4 remain.
    ASSERT_EQ(r.notes.at(0).size(), 2u);
    for (const MidiNote& n : r.notes.at(0)) EXPECT_EQ(n.length, 4 * Q) << n.pitch;
}

TEST(MidiFile, MoreThanFifteenMelodicPartsAreRefused) {
    std::string text;
    // MIDI has sixteen channels and one is kept for drums, which leaves fifteen. Only p0 gets any
    // notes below, so it is declared parts that count, not sounding ones.
    for (int i = 0; i < 16; ++i) text += "part p" + std::to_string(i) + "\n";
    text += "section A\np0: c4:1\nplay A\n";
    const Score s = parsed(text);
    std::string error;
    // Empty bytes are the sign of failure, with the reason left in error.
    EXPECT_TRUE(content::midiBytes(s, {}, error).empty());
    EXPECT_EQ(error, "more than fifteen melodic parts");
}
