#pragma once
// Score: a piece of music written as plain text. palisade-score reads it and
// writes a standard MIDI file (MidiFile.h) that FluidSynth plays with a
// General MIDI SoundFont, so the soundtrack is kept as source like the art.
//
//   tempo 132                   # quarter notes a minute
//   meter 4/4
//   loop                        # the piece repeats without a seam
//   part horn    program 60 volume 100 pan 50 reverb 50
//   part strings program 48 volume 80 low g3      # chords voiced from G3 up
//   part drums   drums volume 90
//   part brass   program 61 layer intense         # only in the "intense" rendering
//   figure arp = 0:8 1 2 1 b 1 2 1
//   phrase beat = kick:4 snare kick snare
//
//   section A
//   horn:    !mf e5:4 g5:8 a5 g5:4 e5 | c5:2 d5:4> - |
//   strings: @arp C | G7 |
//   drums:   *beat | kick:4 snare kick snare+crash |
//
//   play A A*2
//
// Lines: "#" starts a comment. "tempo", "meter" and "loop" describe the
// piece. "part NAME" declares an instrument: "program N" (General MIDI,
// 0-based), "drums" (the percussion channel), "volume", "pan", "reverb",
// "chorus" (0-127), "low NOTE" (the floor of chord voicings), "gate F" (the
// part of a note's written length that sounds, default 0.92), "human N"
// (velocities vary by up to N, the same way at every rendering), "layer
// NAME" (played only when that layer is asked for), "figure NAME" (the
// figure its chord symbols start with in every section). "figure NAME =
// STEPS" is a pattern over the tones of a chord. "phrase NAME = TOKENS" is
// a run of tokens a part line plays with "*NAME" ("*NAME*4": four times).
// "section NAME" starts a block of "PART: TOKENS" lines (several lines of
// one part are joined); "play" lists the sections in order, "NAME*N"
// playing one N times.
//
// Tokens of a part line:
//   c4 eb5 f#3       a note (octave numbers: c4 is middle C)
//   c4+e4+g4         notes together;   kick snare hat ...  drum sounds (kDrums)
//   :4 :8. :16 :4t   a duration after a note, chord, rest or hold: 1 whole,
//                    2 half, ... "." dotted, "t" triplet; it carries over to
//                    the following tokens of the part until changed
//   ^  >             after a token: staccato (half length), accent (louder)
//   r                a rest;   -  holds the notes before it longer
//   !p !mf !f !90    loudness from here on (pp p mp mf f ff, or a velocity)
//   Am C G7 F/A      a chord symbol (capital root) plays the current figure
//                    over its tones; its duration defaults to one bar
//   @arp  @          the figure chord symbols play from here on; "@" alone
//                    plays the chord's tones held together
//   |                a bar line: the part must be on one here
// Figure steps: a tone index (0 the lowest voiced tone; past the last one
// the tones repeat an octave up), "b" the bass (root or slash note, in the
// octave below "low"; "B" an octave higher), "c" every tone, "r", "-",
// joined by "+", each with an optional duration and accent as above.
//
// Every part written in a section must fill it to the same whole number of
// bars; parts a section does not name are silent there.
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct ScoreNote {
    int64_t start = 0;   // ticks from the start of the piece
    int64_t length = 0;  // ticks the note sounds
    int pitch = 60;      // MIDI note number
    int velocity = 80;   // 1-127
};

struct ScorePart {
    std::string name;
    int program = 0;  // General MIDI, 0-based
    bool drums = false;
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    int low = 55;  // G3
    double gate = 0.92;
    int human = 4;
    std::string layer;  // empty: always played
    std::vector<ScoreNote> notes;  // of one pass through the piece, by start
};

struct Score {
    static constexpr int kTicksPerQuarter = 480;

    int tempo = 120;  // quarter notes a minute
    int meterBeats = 4, meterUnit = 4;
    bool loop = false;
    int64_t length = 0;  // ticks of one pass through the piece
    std::vector<ScorePart> parts;

    int64_t barTicks() const { return int64_t(meterBeats) * kTicksPerQuarter * 4 / meterUnit; }
    // The MIDI tempo; every time below follows from it, as a player does.
    int microsecondsPerQuarter() const { return (60000000 + tempo / 2) / tempo; }
    double secondsAt(int64_t ticks) const { return double(ticks) * microsecondsPerQuarter() / 1e6 / kTicksPerQuarter; }
    int64_t samplesAt(int64_t ticks, int rate) const;
};

// Reads a score; on failure returns false and says which line is wrong
// ("line 12: ...").
bool parseScore(const std::string& text, Score& score, std::string& error);

// The General MIDI percussion sounds a drum part can name.
struct DrumName {
    const char* name;
    int note;
};
extern const std::vector<DrumName> kDrums;

}  // namespace content
