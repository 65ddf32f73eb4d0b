/*
 * Checks text layout against a font with simple fixed widths, so each expected number can be
 * worked out by hand. UTF-8 text is decoded to code points, broken into lines for a given width,
 * then placed in a box and, depending on the overflow mode, shrunk, cut or given a new height.
 * Some tests call breakLines directly, while others go through layout by way of lay(). A width or
 * height of 0 means no limit in that direction.
 */
#include <gtest/gtest.h>

#include "engine/TextLayout.h"
#include "engine/Utf8.h"

using namespace eng;

namespace {

// Every glyph 10 wide except space (5) and "W" (30); lines 20 high; the
// pair "AV" kerns by -3.
struct FakeFont : GlyphMetrics {
    float advance(char32_t cp) const override {
        if (cp == U' ') return 5;
        if (cp == U'W') return 30;
        return 10;
    }
    // The order of the pair matters: "AV" is tightened but "VA" is not.
    float kerning(char32_t l, char32_t r) const override { return l == U'A' && r == U'V' ? -3 : 0; }
    float lineHeight() const override { return 20; }
};

// Turns lines back into UTF-8, so that a failed comparison prints readable text.
std::vector<std::string> lineTexts(const std::vector<LaidLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(utf32ToUtf8(l.text));
    return out;
}

TextLayoutResult lay(const std::string& text, TextLayoutParams p) {
    // The font is a temporary that is gone when this statement ends, so the result must not refer
    // to it.
    return TextLayout::layout(utf8ToUtf32(text), FakeFont(), p);
}

TEST(TextLayoutTest, MeasuresOneLineWithKerning) {
    auto r = lay("AVA", {});
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.lines[0].width, 27);  // 10 - 3 + 10 + 10
    // Kerning moves the right-hand glyph of the pair: V starts at 10 - 3 = 7.
    EXPECT_FLOAT_EQ(r.lines[0].penX[1], 7);
    EXPECT_EQ(r.contentSize, Size(27, 20));
    // Empty text takes no height at all, not even that of one line.
    EXPECT_EQ(lay("", {}).contentSize, Size(0, 0));
}

TEST(TextLayoutTest, BreaksLines) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
        bool brokeWord;
    };
    // Worked widths: "aaa bbb" is 30 + 5 + 30 = 65 and fits in 70, while adding " ccc" makes 100.
    // For the limit 45, "abcd" is 40 and a fifth letter would make 50; the rest, "efg x", is 30 +
    // 5 + 10 = 45 and just fits. A line may be exactly as wide as the limit.
    const std::vector<Case> cases = {
        {"no limit keeps one line", "aaa bbb ccc", 0, {"aaa bbb ccc"}, false},
        {"wraps at spaces and drops the break space", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}, false},
        {"a word exactly filling the line", "aaa bbb", 30, {"aaa", "bbb"}, false},
        {"explicit newlines, also empty lines", "ab\n\ncd", 0, {"ab", "", "cd"}, false},
        {"carriage returns are not glyphs", "ab\r\ncd", 0, {"ab", "cd"}, false},
        {"long word broken by characters", "abcdefg", 30, {"abc", "def", "g"}, true},
        {"long word after a short one starts a new line", "ab abcdefg x", 45, {"ab", "abcd", "efg x"}, true},
        {"a glyph wider than the line still goes somewhere", "WW", 20, {"W", "W"}, true},
        {"Cyrillic wraps at spaces", "Привет мир вокруг", 100, {"Привет мир", "вокруг"}, false},
        {"Cyrillic long word by letters", "Здравствуйте", 50, {"Здрав", "ствуй", "те"}, true},
        {"leading spaces count on the first line", "  ab", 0, {"  ab"}, false},
        {"a line of spaces stays", "   ", 0, {"   "}, false},
    };
    for (const auto& c : cases) {
        bool broke = false;
        auto lines = TextLayout::breakLines(utf8ToUtf32(c.text), FakeFont(), c.width, &broke);
        EXPECT_EQ(lineTexts(lines), c.lines) << c.name;
        EXPECT_EQ(broke, c.brokeWord) << c.name;
        for (const auto& l : lines) {
            // A line of one glyph is exempt, because a glyph wider than the limit is still placed:
            // "W" is 30 wide in a line of 20.
            if (c.width > 0 && l.text.size() > 1) {
                EXPECT_LE(l.width, c.width) << c.name;
            }
        }
    }
}

TEST(TextLayoutTest, TrailingSpacesDoNotCountInWidth) {
    auto lines = TextLayout::breakLines(utf8ToUtf32("ab   "), FakeFont(), 0);
    ASSERT_EQ(lines.size(), 1u);
    // The two letters count 20; the three spaces after them would have made it 35.
    EXPECT_FLOAT_EQ(lines[0].width, 20);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float firstX, secondX, top;
    };
    // "aaaa\nbb" in a 100 x 100 box: lines 40 and 20 wide, block 40 high.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, 30, 40, 30},
        {TextHAlignment::Right, TextVAlignment::Bottom, 60, 80, 60},
    };
    for (const auto& c : cases) {
        TextLayoutParams p;
        p.dimensions = Size(100, 100);
        p.hAlign = c.h;
        p.vAlign = c.v;
        auto r = lay("aaaa\nbb", p);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_FLOAT_EQ(r.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(r.lines[1].x, c.secondX);
        // Pen positions already include the line's x, so they are measured from the box and not
        // from the start of the line.
        EXPECT_FLOAT_EQ(r.lines[1].penX[1], c.secondX + 10);
        EXPECT_FLOAT_EQ(r.lines[0].y, c.top);
        EXPECT_FLOAT_EQ(r.lines[1].y, c.top + 20);
        // With dimensions set, the content size is the box, even though the text takes up less.
        EXPECT_EQ(r.contentSize, Size(100, 100));
    }
    // Without dimensions, centring happens within the longest line.
    TextLayoutParams p;
    p.hAlign = TextHAlignment::Center;
    auto r = lay("aaaa\nbb", p);
    EXPECT_EQ(r.contentSize, Size(40, 40));
    // The longest line, 40 wide, serves as the box here: (40 - 20) / 2 = 10.
    EXPECT_FLOAT_EQ(r.lines[1].x, 10);
}

TEST(TextLayoutTest, DimensionWidthWrapsAndHeightFollowsTextWhenZero) {
    TextLayoutParams p;
    p.dimensions = Size(70, 0);
    // With 500 in force the text, 100 wide, would stay on one line.
    p.maxLineWidth = 500;  // the dimension width wins
    auto r = lay("aaa bbb ccc", p);
    EXPECT_EQ(lineTexts(r.lines), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // The width is the given 70 and not the 65 of the longest line; the height is two lines of 20.
    EXPECT_EQ(r.contentSize, Size(70, 40));
}

TEST(TextLayoutTest, ShrinkMakesTextFitTheBox) {
    TextLayoutParams p;
    p.overflow = Overflow::Shrink;
    p.dimensions = Size(100, 40);
    // Fits as is: no shrinking.
    auto fits = lay("abc", p);
    EXPECT_FLOAT_EQ(fits.scale, 1);

    // Six words of 40 (45 with the space) need 3 lines of 20 at scale 1 in
    // 100 wide; 40 high allows 2 lines only.
    auto r = lay("aaaa bbbb cccc dddd eeee ffff", p);
    EXPECT_LT(r.scale, 1);
    EXPECT_LE(float(r.lines.size()) * 20 * r.scale, 40.001f);
    for (const auto& l : r.lines) EXPECT_LE(l.width * r.scale, 100.001f);
    EXPECT_EQ(r.contentSize.width, 100);
    EXPECT_NEAR(r.contentSize.height, 40, 1e-3);
    // Not shrunk more than needed: a little larger no longer fits.
    bool broke = false;
    // Lays the text out again at a scale 5 percent larger. About 124 is then available, too little
    // for three words, so three lines of 60 stand against about 50 of height.
    auto lines = TextLayout::breakLines(utf8ToUtf32("aaaa bbbb cccc dddd eeee ffff"), FakeFont(),
                                        100 / (r.scale * 1.05f), &broke);
    EXPECT_TRUE(broke || float(lines.size()) * 20 > 40 / (r.scale * 1.05f));

    // A single word longer than the width shrinks instead of breaking.
    TextLayoutParams oneLine;
    oneLine.overflow = Overflow::Shrink;
    oneLine.dimensions = Size(50, 0);
    // Ten glyphs take 100 in a width of 50, hence a scale near 0.5. The height of 0 sets no limit,
    // so the width alone decides.
    auto word = lay("abcdefghij", oneLine);
    ASSERT_EQ(word.lines.size(), 1u);
    EXPECT_NEAR(word.scale, 0.5f, 0.01f);
}

TEST(TextLayoutTest, ClampCutsLinesThatDoNotFit) {
    TextLayoutParams p;
    p.overflow = Overflow::Clamp;
    p.dimensions = Size(40, 50);  // room for two lines of 20
    auto r = lay("aaaa bbbb cccc", p);
    // Whole lines are kept or dropped: the second ends at 40, the third would end at 60 and pass
    // the 50 available.
    EXPECT_EQ(lineTexts(r.lines), (std::vector<std::string>{"aaaa", "bbbb"}));
    EXPECT_TRUE(r.clipped);
    EXPECT_EQ(r.contentSize, Size(40, 50));
    EXPECT_FLOAT_EQ(r.scale, 1);
    // The same text without clamping keeps all lines.
    p.overflow = Overflow::None;
    EXPECT_EQ(lay("aaaa bbbb cccc", p).lines.size(), 3u);
}

TEST(TextLayoutTest, ResizeHeightFollowsTheText) {
    TextLayoutParams p;
    p.overflow = Overflow::ResizeHeight;
    p.dimensions = Size(40, 10);
    auto grown = lay("aaaa bbbb cccc", p);
    // The given height of 10 is ignored and replaced by three lines of 20. Below, 500 comes down
    // to 20 in the same way.
    EXPECT_EQ(grown.contentSize, Size(40, 60));
    EXPECT_EQ(grown.lines.size(), 3u);
    p.dimensions = Size(40, 500);
    EXPECT_EQ(lay("aaaa", p).contentSize, Size(40, 20));
}

TEST(TextLayoutTest, BrokenUtf8StillLaysOut) {
    std::string broken = "a\xC3";  // truncated two-byte sequence
    // Appended separately because a hex escape takes in as many hex digits as follow it, and b is
    // one of them.
    broken += "b\xFF";
    auto cps = utf8ToUtf32(broken);
    // Each broken sequence becomes one U+FFFD, and decoding goes on at the next byte, so the b
    // after the cut-off sequence is not lost.
    EXPECT_EQ(cps, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
    EXPECT_EQ(utf8ToUtf32("Ёж"), (std::u32string{0x401, 0x436}));
    // Covers characters of two, three and four bytes; the last one lies above U+FFFF and must
    // still be a single code point.
    EXPECT_EQ(utf32ToUtf8(utf8ToUtf32("Ёж €𝄞")), "Ёж €𝄞");
}

}  // namespace
