/*
 * Measures how loud a sound is and turns raw renderings into shipped levels. Levels are linear
 * amplitudes during processing and dB at the interface, with -200 dB standing for silence, which
 * the two mastering functions catch with a test against -199. masterMusic measures once and
 * applies one gain, while masterEffect runs gain, limiter and a new measurement in rounds. cutLoop
 * and measureSeam are a pair: the first builds a join between end and start, the second gives the
 * numbers that seamless judges.
 */
#include "content/Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace content {

// The logarithm of zero is minus infinity, so tiny amplitudes give -200. That is also the exact
// value at 1e-10, so the scale has no step there. An amplitude of 0.5 gives about -6 dB.
double toDb(double amplitude) { return amplitude > 1e-10 ? 20 * std::log10(amplitude) : -200; }
double fromDb(double db) { return std::pow(10.0, db / 20); }

namespace {

double framePeak(const Sound& s, int64_t i) {
    double p = 0;
    for (int c = 0; c < s.channels(); ++c) p = std::max(p, double(std::fabs(s.at(i, c))));
    return p;
}

// The range is clipped to the sound at both ends and n counts just the samples visited, so a range
// that reaches past the end is averaged over what exists, not over silence. A range without
// samples gives 0.
double rmsOf(const Sound& s, int64_t from, int64_t count) {
    double sum = 0;
    int64_t n = 0;
    for (int64_t i = std::max<int64_t>(0, from); i < std::min(s.frames(), from + count); ++i)
        for (int c = 0; c < s.channels(); ++c) {
            sum += double(s.at(i, c)) * s.at(i, c);
            ++n;
        }
    return n ? std::sqrt(sum / double(n)) : 0;
}

}  // namespace

Loudness measure(const Sound& s) {
    Loudness l;
    l.seconds = s.seconds();
    if (s.empty()) return l;
    double peak = 0;
    for (float v : s.samples()) peak = std::max(peak, double(std::fabs(v)));
    l.peakDb = toDb(peak);
    l.rmsDb = toDb(rmsOf(s, 0, s.frames()));
    // Running sum over windows stepped by a tenth of their length; a clip
    // shorter than a window counts as padded with silence.
    const int64_t window = std::max<int64_t>(1, int64_t(kLoudnessWindowSeconds * s.rate()));
    std::vector<double> frameEnergy(static_cast<size_t>(s.frames()));
    for (int64_t i = 0; i < s.frames(); ++i) {
        double e = 0;
        for (int c = 0; c < s.channels(); ++c) e += double(s.at(i, c)) * s.at(i, c);
        frameEnergy[size_t(i)] = e;
    }
    // prefix[i] is the energy of the frames before i, so the energy of a window is one subtraction
    // instead of a new sum for each position.
    std::vector<double> prefix(frameEnergy.size() + 1, 0);
    for (size_t i = 0; i < frameEnergy.size(); ++i) prefix[i + 1] = prefix[i] + frameEnergy[i];
    double loudest = 0;
    // A window under ten frames would give a step of 0 and the loop below would never advance,
    // hence the minimum of 1.
    const int64_t step = std::max<int64_t>(1, window / 10);
    // The test for 0 lets the first window run even when the clip is shorter than it; the division
    // by the full window length then supplies the padding.
    for (int64_t from = 0; from == 0 || from + window <= s.frames(); from += step) {
        const int64_t to = std::min(s.frames(), from + window);
        loudest = std::max(loudest, (prefix[size_t(to)] - prefix[size_t(from)]) / double(window * s.channels()));
    }
    l.loudestDb = toDb(std::sqrt(loudest));
    return l;
}

Seam measureSeam(const Sound& s) {
    Seam seam;
    const int64_t n = s.frames();
    // One frame has no neighbouring steps; steps would stay empty and the size minus one below
    // would wrap around.
    if (n < 2) return seam;
    std::vector<float> steps;
    steps.reserve(size_t(n * s.channels()));
    for (int c = 0; c < s.channels(); ++c) {
        seam.jump = std::max(seam.jump, double(std::fabs(s.at(0, c) - s.at(n - 1, c))));
        for (int64_t i = 1; i < n; ++i) steps.push_back(std::fabs(s.at(i, c) - s.at(i - 1, c)));
    }
    // Taking a high percentile instead of the maximum keeps a few sharp attacks from hiding a bad
    // join. With 100 steps k is 99, the largest one; with 100000 about a hundred larger steps are
    // ignored. nth_element orders just enough to put the right value at k.
    const size_t k = std::min(steps.size() - 1, size_t(double(steps.size()) * 0.999));
    std::nth_element(steps.begin(), steps.begin() + long(k), steps.end());
    seam.usualStep = steps[k];
    // A twentieth of a second, so 2400 frames at 48000 Hz. Subtracting the two dB values compares
    // the quieter edge with the whole clip as a ratio.
    const int64_t edge = std::max<int64_t>(1, s.rate() / 20);
    seam.edgeDb = toDb(std::min(rmsOf(s, n - edge, edge), rmsOf(s, 0, edge))) - toDb(rmsOf(s, 0, n));
    return seam;
}

bool seamless(const Seam& seam) {
    // fromDb(-60) is 0.001, so a jump of 0.0008 passes even in a clip whose usual step is 0.0002.
    const bool noClick = seam.jump <= std::max(seam.usualStep, fromDb(-60));
    return noClick && seam.edgeDb >= -30;
}

// The loop is the second pass, frames loopFrames up to twice that, so the rendering must hold both
// passes in full. firstEnd is the stretch just before it, which ends on the frame that leads into
// the loop's first.
Sound cutLoop(const Sound& render, int64_t loopFrames, int64_t fadeFrames) {
    Sound loop = render.slice(loopFrames, loopFrames);
    const Sound firstEnd = render.slice(loopFrames - fadeFrames, fadeFrames);
    fadeFrames = std::min(fadeFrames, loopFrames);
    for (int64_t j = 0; j < fadeFrames; ++j) {
        const int64_t i = loopFrames - fadeFrames + j;
        // The weight must reach exactly 1 on the last frame, so that the loop ends on the first
        // pass alone. With four fade frames it runs 0.25, 0.5, 0.75, 1.
        const float w = float(j + 1) / float(fadeFrames);
        for (int c = 0; c < loop.channels(); ++c) loop.at(i, c) = (1 - w) * loop.at(i, c) + w * firstEnd.at(j, c);
    }
    return loop;
}

Sound trimSilence(const Sound& s, double thresholdDb, double fadeSeconds) {
    double peak = 0;
    for (int64_t i = 0; i < s.frames(); ++i) peak = std::max(peak, framePeak(s, i));
    // The threshold follows the clip's own peak: -60 dB under a peak of 0.5 is 0.0005. In an
    // all-silent clip the floor is 0 and no frame lies above it, so first runs to the end and an
    // empty sound is returned.
    const double floor = peak * fromDb(thresholdDb);
    int64_t first = 0, last = s.frames() - 1;
    while (first < s.frames() && framePeak(s, first) <= floor) ++first;
    while (last > first && framePeak(s, last) <= floor) --last;
    if (first >= s.frames()) return Sound(s.rate(), s.channels(), 0);
    first = std::max<int64_t>(0, first - s.rate() / 1000);  // keep the onset whole
    Sound out = s.slice(first, last - first + 1);
    const int64_t fade = std::min(out.frames(), int64_t(fadeSeconds * s.rate()));
    for (int64_t j = 0; j < fade; ++j) {
        // The weight ends at exactly 0, so the clip stops without a click; four frames get 0.75,
        // 0.5, 0.25, 0. A clip shorter than the fade is faded over its whole length.
        const float w = float(fade - 1 - j) / float(fade);
        for (int c = 0; c < out.channels(); ++c) out.at(out.frames() - fade + j, c) *= w;
    }
    return out;
}

void applyGain(Sound& s, double db) {
    const float g = float(fromDb(db));
    for (float& v : s.samples()) v *= g;
}

void limitPeaks(Sound& s, double ceilingDb, double lookaheadSeconds, double releaseSeconds) {
    const int64_t n = s.frames();
    if (n == 0) return;
    const double ceiling = fromDb(ceilingDb);
    // At least one frame, because the averaging below divides by it.
    const int64_t ahead = std::max<int64_t>(1, int64_t(lookaheadSeconds * s.rate()));
    std::vector<double> need(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        const double p = framePeak(s, i);
        // The gain that brings this frame down to the ceiling: a peak at twice the ceiling needs
        // 0.5, a frame under it needs 1.
        need[size_t(i)] = p > ceiling ? ceiling / p : 1.0;
    }
    // The least gain needed within the look-ahead (a sliding minimum) ...
    std::vector<double> least(static_cast<size_t>(n));
    // Holds frame numbers whose needed gain rises from front to back, so the front is the minimum
    // of frames i to i + ahead. Walking backwards, a new frame drops those at the back that need
    // no less gain than it does, as they can't be the minimum again. Each frame enters once, so
    // the cost stays linear.
    std::deque<int64_t> window;
    for (int64_t i = n - 1; i >= 0; --i) {
        while (!window.empty() && need[size_t(window.back())] >= need[size_t(i)]) window.pop_back();
        window.push_back(i);
        while (window.front() > i + ahead) window.pop_front();
        least[size_t(i)] = need[size_t(window.front())];
    }
    // ... averaged over the look-ahead behind, so the gain glides down and
    // is low enough when the peak arrives; it then recovers slowly.
    const double recover = 1 - std::exp(-1.0 / (releaseSeconds * s.rate()));
    // The sum starts as if the frames before the sound had the first frame's value, so a peak at
    // the very start is met with the gain already lowered.
    double sum = least[0] * double(ahead), gain = 1;
    for (int64_t i = 0; i < n; ++i) {
        sum += least[size_t(i)] - least[size_t(std::max<int64_t>(0, i - ahead))];
        const double smooth = std::min(1.0, sum / double(ahead));
        // A fall in smooth is followed at once, while a rise is held back by recover. After
        // releaseSeconds about 37% of the missing gain is left.
        gain = std::min(smooth, gain + (1 - gain) * recover);
        for (int c = 0; c < s.channels(); ++c) s.at(i, c) = float(std::clamp(s.at(i, c) * gain, -ceiling, ceiling));
    }
}

double masterMusic(Sound& s) {
    const Loudness l = measure(s);
    if (l.rmsDb <= -199) return 0;
    // The smaller gain wins. A track at -30 dB RMS with its peak at -5 dB wants +8 but may have
    // +3.5, and ends at -26.5 dB RMS.
    const double gain = std::min(kMusicRmsDb - l.rmsDb, kPeakCeilingDb - l.peakDb);
    applyGain(s, gain);
    return gain;
}

double masterEffect(Sound& s) {
    const Loudness before = measure(s);
    if (before.loudestDb <= -199) return 0;
    // Each round restarts from this copy, as limiting an already limited sound would stack the
    // losses and make the gain meaningless.
    const Sound raw = s;
    double gain = kEffectLoudnessDb - before.loudestDb;
    // Limiting takes a little loudness away; a few rounds find the gain
    // that lands on the target after it.
    for (int round = 0; round < 8; ++round) {
        s = raw;
        applyGain(s, gain);
        limitPeaks(s, kPeakCeilingDb);
        // Positive when the result is still too quiet: landing at -17 dB adds 1 dB to the next
        // round's gain.
        const double miss = kEffectLoudnessDb - measure(s).loudestDb;
        if (std::fabs(miss) < 0.05) break;
        gain += miss;
    }
    return gain;
}

}  // namespace content
