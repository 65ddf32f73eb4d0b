/*
 * Breaks text into lines and places them in a box, all in unscaled font units. breakLines cuts the
 * text at newlines and feeds each paragraph's words to a LineBuilder, which tracks the pen and
 * emits finished lines. layout picks a scale first, breaks at the width limit divided by that
 * scale, then cuts surplus lines, aligns the rest and works out the content size. Shrinking
 * therefore enlarges the box and leaves glyph measures alone.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Slack for float rounding, so a line that exactly fills the limit is not wrapped.
constexpr float kEpsilon = 1e-3f;

// Builds lines glyph by glyph, tracking the pen and kerning pairs.
class LineBuilder {
public:
    LineBuilder(const GlyphMetrics& metrics, float maxWidth, std::vector<LaidLine>& out)
        : metrics_(metrics), maxWidth_(maxWidth), out_(out) {}

    bool empty() const { return line_.text.empty(); }

    // Width the run would add to the current line.
    float measure(std::u32string_view run) const {
        float w = 0;
        // Starts from the line's last glyph so the kerning across the join is counted, just as
        // append will add it. 0 stands for no left neighbour.
        char32_t prev = empty() ? 0 : line_.text.back();
        for (char32_t c : run) {
            if (prev) w += metrics_.kerning(prev, c);
            w += metrics_.advance(c);
            prev = c;
        }
        return w;
    }

    bool fits(std::u32string_view run) const {
        return maxWidth_ <= 0 || pen_ + measure(run) <= maxWidth_ + kEpsilon;
    }

    void append(std::u32string_view run) {
        for (char32_t c : run) {
            // Kerning moves the pen before the position is stored. With advances of 10 and a
            // kerning of -1, a pair gets pens 0 and 9 and a width of 19.
            if (!line_.text.empty()) pen_ += metrics_.kerning(line_.text.back(), c);
            line_.text.push_back(c);
            line_.penX.push_back(pen_);
            pen_ += metrics_.advance(c);
        }
    }

    // Places a run that does not fit on one line character by character,
    // at least one character per line so a very narrow limit still ends.
    void appendBroken(std::u32string_view run) {
        // With advances of 10, no kerning and a limit of 25, "abcde" becomes "ab", "cd" and "e".
        // The last piece stays open, so following words can join it.
        for (size_t i = 0; i < run.size(); ++i) {
            std::u32string_view one = run.substr(i, 1);
            if (!empty() && !fits(one)) finish();
            append(one);
        }
    }

    void finish() {
        line_.width = pen_;
        out_.push_back(std::move(line_));
        line_ = LaidLine();
        pen_ = 0;
    }

private:
    const GlyphMetrics& metrics_;
    float maxWidth_;
    std::vector<LaidLine>& out_;
    LaidLine line_;
    float pen_ = 0;
};

// Spaces are held back until the next word shows whether they stay. With advances of 10, no
// kerning and a limit of 45, "aa bb" would need 50, so "aa" is finished at width 20 and "bb"
// starts the next line without the space. The builder must be empty on entry, which the finish at
// the end ensures for the next paragraph.
void breakParagraph(std::u32string_view para, LineBuilder& builder, bool& brokeWord) {
    std::u32string pendingSpaces;
    bool firstLine = true;
    size_t i = 0;
    while (i < para.size()) {
        size_t j = i;
        if (para[i] == U' ') {
            while (j < para.size() && para[j] == U' ') ++j;
            pendingSpaces.append(para.substr(i, j - i));
            i = j;
            continue;
        }
        while (j < para.size() && para[j] != U' ') ++j;
        std::u32string_view word = para.substr(i, j - i);
        i = j;
        if (builder.empty()) {
            // Leading spaces count on a paragraph's first line only.
            std::u32string run = firstLine ? pendingSpaces + std::u32string(word) : std::u32string(word);
            if (builder.fits(run)) {
                builder.append(run);
            } else {
                brokeWord = true;
                builder.appendBroken(run);
            }
        } else {
            std::u32string run = pendingSpaces + std::u32string(word);
            if (builder.fits(run)) {
                builder.append(run);
            } else {
                builder.finish();
                firstLine = false;
                if (builder.fits(word)) {
                    builder.append(word);
                } else {
                    brokeWord = true;
                    builder.appendBroken(word);
                }
            }
        }
        pendingSpaces.clear();
    }
    // A line of spaces only still shows them; trailing spaces are dropped.
    if (builder.empty() && firstLine && !pendingSpaces.empty()) builder.append(pendingSpaces);
    // Runs for an empty paragraph too, so blank lines take up height: "a\n\nb" gives three lines
    // and "a\n" gives two.
    builder.finish();
}

// The space is negative when a line is wider than the box: at -10, centring starts it at -5 so it
// overhangs both sides equally, and right alignment lets it run out on the left.
float alignOffset(float space, TextHAlignment a) {
    switch (a) {
        case TextHAlignment::Center: return space / 2;
        case TextHAlignment::Right: return space;
        case TextHAlignment::Left: break;
    }
    return 0;
}

float alignOffset(float space, TextVAlignment a) {
    switch (a) {
        case TextVAlignment::Center: return space / 2;
        case TextVAlignment::Bottom: return space;
        case TextVAlignment::Top: break;
    }
    return 0;
}

}  // namespace

std::vector<LaidLine> TextLayout::breakLines(const std::u32string& text, const GlyphMetrics& metrics,
                                             float maxWidth, bool* brokeWord) {
    std::vector<LaidLine> lines;
    bool broke = false;
    // Empty text gives no lines at all, not one empty line.
    if (!text.empty()) {
        LineBuilder builder(metrics, maxWidth, lines);
        size_t start = 0;
        while (true) {
            size_t nl = text.find(U'\n', start);
            std::u32string_view para(text.data() + start, (nl == std::u32string::npos ? text.size() : nl) - start);
            // Windows line ends: the carriage return is not a glyph.
            if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
            breakParagraph(para, builder, broke);
            if (nl == std::u32string::npos) break;
            start = nl + 1;
        }
    }
    if (brokeWord) *brokeWord = broke;
    return lines;
}

TextLayoutResult TextLayout::layout(const std::u32string& text, const GlyphMetrics& metrics,
                                    const TextLayoutParams& params) {
    TextLayoutResult r;
    r.lineHeight = std::max(0.0f, metrics.lineHeight());
    const float boxW = std::max(0.0f, params.dimensions.width);
    const float boxH = std::max(0.0f, params.dimensions.height);
    const float limit = boxW > 0 ? boxW : std::max(0.0f, params.maxLineWidth);
    const float lh = r.lineHeight;

    float scale = 1;
    if (params.overflow == Overflow::Shrink && (boxW > 0 || boxH > 0)) {
        // The text fits at scale s when no word needs splitting and all
        // lines stay inside the height; search the largest such s.
        auto fits = [&](float s) {
            bool broke = false;
            // Drawing glyphs at scale s in a fixed width is the same as wrapping unscaled glyphs
            // in width / s: a limit of 100 at scale 0.5 wraps at 200.
            auto lines = breakLines(text, metrics, limit > 0 ? limit / s : 0, &broke);
            if (limit > 0 && broke) return false;
            return boxH <= 0 || float(lines.size()) * lh * s <= boxH + kEpsilon;
        };
        // Full size is tried first, so text that already fits keeps a scale of exactly 1.
        if (!fits(1)) {
            float lo = std::clamp(params.minShrinkScale, 0.001f, 1.0f), hi = 1;
            float best = lo;
            // Bisection: lo rises only to scales that passed and hi falls to ones that failed.
            // Twenty halvings leave a gap under a millionth. If no tried scale fits, best stays at
            // the minimum and the text may still overflow.
            for (int i = 0; i < 20; ++i) {
                float mid = (lo + hi) / 2;
                if (fits(mid)) best = lo = mid;
                else hi = mid;
            }
            scale = best;
        }
    }
    r.scale = scale;
    r.lines = breakLines(text, metrics, limit > 0 ? limit / scale : 0);

    // Measured before clamping removes lines, so textSize covers the whole text.
    for (const auto& line : r.lines) r.textSize.width = std::max(r.textSize.width, line.width);
    r.textSize.height = float(r.lines.size()) * lh;

    // The box is in font units too: a width of 100 at scale 0.5 gives a box 200 wide.
    r.box.width = boxW > 0 ? boxW / scale : r.textSize.width;
    if (params.overflow == Overflow::ResizeHeight || boxH <= 0) r.box.height = r.textSize.height;
    else r.box.height = boxH / scale;

    if (params.overflow == Overflow::Clamp && boxH > 0 && lh > 0) {
        // Only whole lines are kept: a height of 50 with lines of 20 keeps two, and a box lower
        // than one line keeps none.
        size_t keep = size_t(std::floor((r.box.height + kEpsilon) / lh));
        if (r.lines.size() > keep) {
            r.lines.resize(keep);
            r.clipped = true;
        }
    }

    // Counted after the cut, so vertical alignment places only the lines that remain.
    float blockH = float(r.lines.size()) * lh;
    float top = alignOffset(r.box.height - blockH, params.vAlign);
    for (size_t i = 0; i < r.lines.size(); ++i) {
        LaidLine& line = r.lines[i];
        line.x = alignOffset(r.box.width - line.width, params.hAlign);
        line.y = top + float(i) * lh;
        // breakLines leaves pens relative to the line's start; this makes them relative to the
        // box.
        for (float& x : line.penX) x += line.x;
    }
    // Fixed sides stay exact; the others follow the (scaled) text.
    bool fixedHeight = boxH > 0 && params.overflow != Overflow::ResizeHeight;
    r.contentSize = Size(boxW > 0 ? boxW : r.box.width * scale, fixedHeight ? boxH : r.box.height * scale);
    return r;
}

}  // namespace eng
