#pragma once
// Mastering: the steps between a raw rendering and the shipped file, and the
// measures the build reports and the content tests check.
//
// Music loops are cut from a rendering of two passes: the second pass holds
// the echoes of the first, as the game hears it when the loop repeats, and
// its last moments are cross-faded into the end of the first pass, which
// runs without a break into the start of the second; so the last sample of
// the loop leads into its first. Music is brought to one average level;
// effects to one level of their loudest tenth of a second, with a limiter
// keeping their peaks under the ceiling, so nothing clips.
#include <cstdint>

#include "content/Sound.h"

namespace content {

// Levels in dB of full scale.
constexpr double kMusicRmsDb = -22;        // average of a whole music track
constexpr double kEffectLoudnessDb = -16;  // loudest 0.1 s of an effect
constexpr double kPeakCeilingDb = -1.5;    // before encoding; decoded files stay below 0
constexpr double kLoudnessWindowSeconds = 0.1;
constexpr double kSeamFadeSeconds = 0.05;

double toDb(double amplitude);
double fromDb(double db);

struct Loudness {
    double seconds = 0;
    double peakDb = -200;     // highest sample
    double rmsDb = -200;      // whole clip
    double loudestDb = -200;  // loudest window of kLoudnessWindowSeconds
};
Loudness measure(const Sound& s);

// How the end of a clip leads into its start when it repeats.
struct Seam {
    double jump = 0;       // largest step from the last frame to the first, over the channels
    double usualStep = 0;  // 99.9th percentile of the steps between neighbouring samples
    double edgeDb = 0;     // the quieter of the last and first 50 ms, against the whole clip's RMS
};
Seam measureSeam(const Sound& s);
// No click (the join is no bigger than the clip's own steps, or below
// -60 dB) and no gap (neither side of the join is 30 dB under the clip).
bool seamless(const Seam& seam);

// One loop of loopFrames cut from a rendering of two passes (see above).
Sound cutLoop(const Sound& render, int64_t loopFrames, int64_t fadeFrames);
// Without the silence before the first and after the last sample above
// thresholdDb (relative to the peak); the end fades out over fadeSeconds.
Sound trimSilence(const Sound& s, double thresholdDb, double fadeSeconds);

void applyGain(Sound& s, double db);
// Keeps every peak at or under ceilingDb: the gain falls ahead of a peak
// over lookaheadSeconds and recovers over releaseSeconds.
void limitPeaks(Sound& s, double ceilingDb, double lookaheadSeconds = 0.003, double releaseSeconds = 0.08);

// Music: one gain to kMusicRmsDb, lowered when the peak would pass the
// ceiling. Effects: gain to kEffectLoudnessDb and the limiter. Returns the
// gain applied in dB.
double masterMusic(Sound& s);
double masterEffect(Sound& s);

}  // namespace content
