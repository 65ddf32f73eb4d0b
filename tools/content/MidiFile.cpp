/*
 * Turns a score into the bytes of a MIDI file. midiBytes picks the parts that play, gives each
 * melodic part its own channel and collects its settings and notes as events at absolute ticks.
 * track then sorts the events and writes them with the time between neighbours, as the format
 * wants. Notes of one key are first made free of overlaps, since a note-off names just channel and
 * key and can't tell two notes apart.
 */
#include "content/MidiFile.h"

#include <algorithm>

namespace content {

namespace {

// General MIDI keeps its tenth channel for percussion, which is 9 when counted from zero.
constexpr int kDrumChannel = 9;

struct Event {
    int64_t tick;
    int order;  // settings, then note-offs, then note-ons at one tick
    std::string bytes;
};

// Most significant byte first, as MIDI stores its fixed-size numbers: the value 1 in two bytes is
// 00 01.
void putNumber(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += char((value >> (8 * i)) & 0xff);
}

// Seven bits a byte, highest group first, with the top bit set on every byte but the last: 200
// becomes 81 48 in hex. The groups come out lowest first, so they are buffered and written
// backwards. Ten bytes hold any 64-bit value.
void putVarLength(std::string& out, uint64_t value) {
    char buf[10];
    int n = 0;
    buf[n++] = char(value & 0x7f);
    while (value >>= 7) buf[n++] = char(0x80 | (value & 0x7f));
    while (n > 0) out += buf[--n];
}

std::string bytes3(int a, int b, int c) { return {char(a), char(b), char(c)}; }

std::string track(std::vector<Event> events, int64_t end) {
    // The sort must be stable: settings at tick 0 share one order value and stay as they were
    // added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    int64_t at = 0;
    for (const Event& e : events) {
        putVarLength(body, uint64_t(e.tick - at));
        body += e.bytes;
        at = e.tick;
    }
    // The end mark waits until end, which keeps the tail of silence in the file. When an event
    // lies past end, the mark follows it directly.
    putVarLength(body, uint64_t(std::max<int64_t>(0, end - at)));
    body += "\xff\x2f";
    // Added on its own, because a zero byte inside the literal would end the C string and be lost.
    body += '\0';
    std::string out = "MTrk";
    // The length counts the body alone, without the chunk name and this field.
    putNumber(out, uint32_t(body.size()), 4);
    return out + body;
}

std::string meta(int type, const std::string& data) {
    std::string out = {char(0xff), char(type)};
    putVarLength(out, data.size());
    return out + data;
}

}  // namespace

std::string midiBytes(const Score& score, const MidiOptions& options, std::string& error) {
    std::vector<const ScorePart*> parts;
    for (const ScorePart& p : score.parts)
        if (p.layer.empty() || std::find(options.layers.begin(), options.layers.end(), p.layer) != options.layers.end())
            parts.push_back(&p);
    const int passes = std::max(1, options.passes);
    const int64_t end = score.length * passes + std::max<int64_t>(0, options.tailTicks);

    std::vector<std::string> tracks;
    std::vector<Event> tempo;
    std::string mpq;
    // Three bytes of microseconds per quarter; at 120 beats a minute that is 500000, or 07 a1 20
    // in hex.
    putNumber(mpq, uint32_t(score.microsecondsPerQuarter()), 3);
    tempo.push_back({0, 0, meta(0x51, mpq)});
    // The meter's lower number is stored as a power of two, so 8 is written as 3.
    int unitLog = 0;
    while ((1 << unitLog) < score.meterUnit) ++unitLog;
    tempo.push_back({0, 0, meta(0x58, {char(score.meterBeats), char(unitLog), char(24), char(8)})});
    tracks.push_back(track(tempo, end));

    int nextChannel = 0;
    bool drumsSet = false;
    for (const ScorePart* p : parts) {
        int channel = kDrumChannel;
        if (!p->drums) {
            // Melodic parts take channels 0 to 8 and 10 to 15, stepping over the drum channel; a
            // sixteenth part would get 16 and is refused.
            if (nextChannel == kDrumChannel) ++nextChannel;
            if (nextChannel > 15) {
                error = "more than fifteen melodic parts";
                return {};
            }
            channel = nextChannel++;
        }
        std::vector<Event> events;
        events.push_back({0, 0, meta(0x03, p->name)});
        // Drum parts share one channel: the first one sets its mix, and each
        // part's volume scales its own velocities instead.
        if (!p->drums || !drumsSet) {
            if (!p->drums) events.push_back({0, 0, std::string{char(0xc0 | channel), char(p->program)}});
            events.push_back({0, 0, bytes3(0xb0 | channel, 7, p->drums ? 100 : p->volume)});
            events.push_back({0, 0, bytes3(0xb0 | channel, 10, p->pan)});
            events.push_back({0, 0, bytes3(0xb0 | channel, 11, 127)});
            events.push_back({0, 0, bytes3(0xb0 | channel, 91, p->reverb)});
            events.push_back({0, 0, bytes3(0xb0 | channel, 93, p->chorus)});
            drumsSet = drumsSet || p->drums;
        }
        // One key struck twice at once sounds once (the longer note); a note
        // still sounding when its key strikes again ends there. Otherwise
        // the first note-off would silence the other note.
        std::vector<ScoreNote> all, notes;
        for (int pass = 0; pass < passes; ++pass)
            for (ScoreNote n : p->notes) {
                n.start += score.length * pass;
                all.push_back(n);
            }
        // Sorting by key before time puts the notes of one key side by side, so the loop below has
        // to look no further back than the last note kept.
        std::stable_sort(all.begin(), all.end(), [](const ScoreNote& a, const ScoreNote& b) {
            return a.pitch != b.pitch ? a.pitch < b.pitch : a.start < b.start;
        });
        for (const ScoreNote& n : all) {
            if (!notes.empty() && notes.back().pitch == n.pitch && notes.back().start == n.start) {
                notes.back().length = std::max(notes.back().length, n.length);
                notes.back().velocity = std::max(notes.back().velocity, n.velocity);
                continue;
            }
            // A note at tick 0 of length 480 whose key strikes again at 240 is cut to 240. Its
            // note-off then shares a tick with the new note-on, and the event order puts the
            // note-off first.
            if (!notes.empty() && notes.back().pitch == n.pitch && notes.back().start + notes.back().length > n.start)
                notes.back().length = n.start - notes.back().start;
            notes.push_back(n);
        }
        for (const ScoreNote& n : notes) {
            int velocity = n.velocity;
            // Velocity 100 in a part of volume 50 becomes 50. The lower bound is 1 because a
            // note-on of velocity 0 means note-off in MIDI.
            if (p->drums) velocity = std::clamp(velocity * p->volume / 100, 1, 127);
            events.push_back({n.start, 2, bytes3(0x90 | channel, n.pitch, velocity)});
            events.push_back({n.start + n.length, 1, bytes3(0x80 | channel, n.pitch, 0)});
        }
        tracks.push_back(track(events, end));
    }

    std::string out = "MThd";
    // Six bytes of header data follow: the format, the number of tracks and the ticks per quarter,
    // two bytes each.
    putNumber(out, 6, 4);
    putNumber(out, 1, 2);
    putNumber(out, uint32_t(tracks.size()), 2);
    putNumber(out, Score::kTicksPerQuarter, 2);
    for (const std::string& t : tracks) out += t;
    return out;
}

}  // namespace content
