/*
 * Checks text labels from measuring and line layout to pixels and the quad handed to the renderer,
 * without a window. TrueType tests use a system font and compare sizes relative to each other,
 * while bitmap font tests use small fixtures whose exact metrics allow exact numbers. Setters such
 * as setString or setOverflow are followed directly by reads of size, layout or texture, so the
 * label has to bring itself up to date on each read. The font cache and the overlay root are
 * shared by the whole process, which is why the fixture clears the one and restores the other.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

using namespace eng;

namespace {

// DejaVu Sans from the Debian package fonts-dejavu-core (installed by `make deps`).
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// PALISADE_FIXTURES has to be defined by the build as a path string. The exact sizes and columns
// checked below depend on this font's metrics.
const std::string kBMFont = std::string(PALISADE_FIXTURES) + "/text/tiny.fnt";

struct LabelTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kFont)) << "install fonts-dejavu-core";
        // Drops fonts that earlier tests loaded, so each test loads its own afresh.
        FontCache::getInstance().purge();
        // The system font is read from its folder as an overlay.
        oldOverlay_ = FileUtils::getInstance().getOverlayRoot();
        FileUtils::getInstance().setOverlayRoot(std::filesystem::path(kFont).parent_path().string());
    }
    // The overlay root is global, so leaving it changed would alter file lookup for later tests.
    void TearDown() override { FileUtils::getInstance().setOverlayRoot(oldOverlay_); }

private:
    std::string oldOverlay_;
};

// Reads the alpha of texel (x, y).
uint8_t alphaAt(const Texture2D& t, int x, int y) {
    // Texels are stored row by row with four bytes each, alpha last. In a texture 14 wide, texel
    // (3, 4) has its alpha at (4 * 14 + 3) * 4 + 3 = 239.
    return t.getPixels()[(size_t(y) * size_t(t.getPixelsWide()) + size_t(x)) * 4 + 3];
}

int opaqueTexels(const Texture2D& t) {
    int n = 0;
    // Starts at the first alpha byte and steps by whole texels; the threshold leaves out faint
    // edge texels.
    for (size_t i = 3; i < t.getPixels().size(); i += 4) n += t.getPixels()[i] > 128;
    return n;
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel) {
    // A label is returned even though the font cannot be loaded: it keeps its string but has no
    // size and no texture.
    auto label = Label::createWithTTF("Hello", "no/such/font.ttf", 24);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFont(), nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setString("Other");  // still fine
    label->setDimensions(50, 20);
    // Dimensions set by hand count even without a font to measure with.
    EXPECT_EQ(label->getContentSize(), Size(50, 20));
    EXPECT_FALSE(label->setTTFConfig(TTFConfig{"", 0}));

    // A font that fails to load keeps the font the label has.
    auto ttf = Label::createWithTTF("Hello", kFont, 24);
    Font* before = ttf->getFont();
    float width = ttf->getContentSize().width;
    EXPECT_FALSE(ttf->setBMFontFilePath(""));
    EXPECT_FALSE(ttf->setTTFConfig(TTFConfig{"missing.ttf", 30}));
    EXPECT_EQ(ttf->getFont(), before);
    EXPECT_EQ(ttf->getTTFConfig().fontFilePath, kFont);
    EXPECT_FLOAT_EQ(ttf->getContentSize().width, width);
    EXPECT_TRUE(ttf->setBMFontFilePath(kBMFont));
    // Switching to a bitmap font succeeds and clears the TrueType settings, so only one kind of
    // font is described at a time.
    EXPECT_EQ(ttf->getTTFConfig(), TTFConfig{});
    EXPECT_EQ(ttf->getBMFontFilePath(), kBMFont);

    auto bm = Label::createWithBMFont("AB", std::string(PALISADE_FIXTURES) + "/text/no-common-line.fnt");
    ASSERT_TRUE(bm);
    EXPECT_EQ(bm->getFont(), nullptr);
    EXPECT_EQ(bm->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, MeasuresTrueTypeTextHeadless) {
    auto label = Label::createWithTTF("Hello", kFont, 24);
    ASSERT_TRUE(label->getFont());
    Size hello = label->getContentSize();
    EXPECT_GT(hello.width, 30);
    EXPECT_FLOAT_EQ(hello.height, label->getLineHeight());
    EXPECT_GT(label->getLineHeight(), 20);

    label->setString("Hello Hello");
    // Twice the word plus a space, hence more than double the width.
    EXPECT_GT(label->getContentSize().width, 2 * hello.width);
    label->setString("Hello\nHello");
    // The width of several lines is that of the widest one, here the same word twice.
    EXPECT_FLOAT_EQ(label->getContentSize().width, hello.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());
    EXPECT_EQ(label->getStringNumLines(), 2);

    // A larger size measures larger.
    auto big = Label::createWithTTF("Hello", kFont, 48);
    // Double the font size should give about double the width; 1.8 leaves room for rounding of
    // glyph widths.
    EXPECT_GT(big->getContentSize().width, 1.8f * hello.width);
}

TEST_F(LabelTest, WrapsCyrillicAtSpaces) {
    auto label = Label::createWithTTF("Привет", kFont, 24);
    float word = label->getContentSize().width;
    ASSERT_GT(word, 40);
    label->setString("Привет Привет Привет");
    // Room for two words and the space between them, but not for three.
    label->setMaxLineWidth(word * 2.5f);
    ASSERT_EQ(label->getStringNumLines(), 2);
    // The space at which the line breaks belongs to neither line.
    EXPECT_EQ(label->getLayout().lines[0].text, U"Привет Привет");
    EXPECT_EQ(label->getLayout().lines[1].text, U"Привет");
    EXPECT_LE(label->getContentSize().width, word * 2.5f);

    // Cyrillic glyphs render as real pixels.
    label->setString("Ж");
    ASSERT_TRUE(label->getTexture());
    EXPECT_GT(opaqueTexels(*label->getTexture()), 20);
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheDimensions) {
    auto label = Label::createWithTTF("Hi", kFont, 20, Size(200, 100), TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    const auto& line = label->getLayout().lines.at(0);
    // Line positions are measured from the top left of the box, so right alignment ends at x = 200
    // and bottom alignment at y = 100.
    EXPECT_FLOAT_EQ(line.x + line.width, 200);
    EXPECT_FLOAT_EQ(line.y + label->getLineHeight(), 100);

    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    const auto& centred = label->getLayout().lines.at(0);
    EXPECT_FLOAT_EQ(centred.x, (200 - centred.width) / 2);
    EXPECT_FLOAT_EQ(centred.y, (100 - label->getLineHeight()) / 2);

    // The text lands where the layout says: right-aligned ink is in the right part.
    label->setHorizontalAlignment(TextHAlignment::Right);
    Texture2D* t = label->getTexture();
    ASSERT_TRUE(t);
    int leftInk = 0, rightInk = 0;
    // Two letters at size 20 fit well inside the last 50 columns, so even a faint texel left of
    // 150 means misplaced text.
    for (int y = 0; y < t->getPixelsHigh(); ++y)
        for (int x = 0; x < t->getPixelsWide(); ++x)
            (x < 150 ? leftInk : rightInk) += alphaAt(*t, x, y) > 0;
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 0);
}

TEST_F(LabelTest, OverflowModes) {
    const std::string text = "one two three four five six seven eight nine ten";
    auto label = Label::createWithTTF(text, kFont, 24);
    label->setDimensions(120, 60);

    label->setOverflow(Overflow::Shrink);
    EXPECT_LT(label->getRenderingFontScale(), 1);
    EXPECT_EQ(label->getContentSize(), Size(120, 60));
    const auto& shrunk = label->getLayout();
    // Line sizes in the layout are unscaled, so they are multiplied by the scale before comparing
    // with the box. The extra 0.01 allows for float rounding.
    EXPECT_LE(float(shrunk.lines.size()) * label->getLineHeight() * shrunk.scale, 60.01f);
    for (const auto& l : shrunk.lines) EXPECT_LE(l.width * shrunk.scale, 120.01f);
    // The texture is drawn at font scale and shown scaled.
    ASSERT_TRUE(label->getTexture());
    EXPECT_GT(label->getTexture()->getPixelsWide(), 120);

    label->setOverflow(Overflow::Clamp);
    EXPECT_FLOAT_EQ(label->getRenderingFontScale(), 1);
    EXPECT_EQ(label->getContentSize(), Size(120, 60));
    // Clamping keeps the full font size and leaves out lines that do not fit, which the flag
    // reports.
    EXPECT_TRUE(label->getLayout().clipped);
    EXPECT_LE(float(label->getStringNumLines()) * label->getLineHeight(), 60);

    label->setOverflow(Overflow::ResizeHeight);
    int lines = label->getStringNumLines();
    // The height of 60 no longer limits the text: the width stays 120 and the box grows with the
    // number of lines.
    EXPECT_GT(lines, 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(label->getContentSize().height, float(lines) * label->getLineHeight());

    // A shrunk label grows back when the text gets shorter.
    label->setOverflow(Overflow::Shrink);
    label->setString("ok");
    EXPECT_FLOAT_EQ(label->getRenderingFontScale(), 1);
}

TEST_F(LabelTest, TextColourTintsThePixels) {
    auto label = Label::createWithTTF("Tint", kFont, 30);
    label->setTextColor(Color4B{255, 0, 0, 255});
    Texture2D* t = label->getTexture();
    ASSERT_TRUE(t);
    // A texture has whole texels, so the fractional text width is rounded up and the last column
    // is not cut off.
    EXPECT_EQ(t->getPixelsWide(), int(std::ceil(label->getContentSize().width)));
    const auto& px = t->getPixels();
    int red = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        // The colour of a fully transparent texel is never seen, so only visible ones must be free
        // of green and blue.
        if (px[i + 3] == 0) continue;
        EXPECT_EQ(px[i + 1], 0);
        EXPECT_EQ(px[i + 2], 0);
        red += px[i] == 255;
    }
    EXPECT_GT(red, 20);
}

TEST_F(LabelTest, BitmapFontLabelDrawsGlyphPictures) {
    auto label = Label::createWithBMFont("AB", kBMFont);
    ASSERT_TRUE(label->getFont());
    // A (7) kerned -1 against B (8); one line of 10.
    EXPECT_EQ(label->getContentSize(), Size(14, 10));
    Texture2D* t = label->getTexture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 14);
    EXPECT_EQ(alphaAt(*t, 3, 0), 0);    // yoffset 1 leaves the top row empty
    EXPECT_EQ(alphaAt(*t, 3, 4), 255);  // A: columns 0-5
    EXPECT_EQ(alphaAt(*t, 6, 4), 0);    // the gap
    EXPECT_EQ(alphaAt(*t, 7, 4), 255);  // B: pen 6 + xoffset 1
    EXPECT_EQ(alphaAt(*t, 12, 8), 255);
    EXPECT_EQ(alphaAt(*t, 13, 4), 0);

    // Cyrillic from a bitmap font, wrapped at the space.
    label->setString("Д Д");
    label->setMaxLineWidth(10);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Each letter is 7 wide, so both with a space exceed the limit of 10 and break into two lines
    // of 10, giving 7 by 20.
    EXPECT_EQ(label->getContentSize(), Size(7, 20));
    // A broken page reference still measures, without pixels.
    auto noPage = Label::createWithBMFont("AA", std::string(PALISADE_FIXTURES) + "/text/missing-page.fnt");
    // Sizes come from the font description, so measuring works without the picture, and the
    // texture is made but stays empty.
    EXPECT_EQ(noPage->getContentSize(), Size(18, 12));
    ASSERT_TRUE(noPage->getTexture());
    EXPECT_EQ(opaqueTexels(*noPage->getTexture()), 0);
}

// Captures what the renderer submits.
struct CapturingRenderer : Renderer {
    std::vector<Vertex> vertices;
    Texture2D* texture = nullptr;
    int calls = 0;
    // Only triangles matter here; the other hooks are empty because the class must override them
    // to be usable.
    void submitBeginFrame(const Color4F&) override {}
    void submitEndFrame() override {}
    void submitTriangles(Texture2D* t, BlendFunc, const Vertex* v, size_t n, const int*, size_t) override {
        ++calls;
        texture = t;
        // Copied, since the caller's array need not outlive the call. A later call replaces the
        // contents, so the tests check the number of calls too.
        vertices.assign(v, v + n);
    }
    void submitClip(const Rect*) override {}
    void submitTarget(Texture2D*, const Color4F*) override {}
};

TEST_F(LabelTest, DrawsItsTextureOverTheContentBox) {
    auto label = Label::createWithBMFont("AB", kBMFont);
    label->setPosition(100, 50);  // anchor (0.5, 0.5): the box spans 93..107 x 45..55
    label->setColor(Color3B{0, 255, 0});
    CapturingRenderer r;
    r.beginFrame(Color4F{});
    label->visit(r, AffineTransform::identity());
    // The frame is closed before checking, so anything the renderer has queued is submitted by
    // then.
    r.endFrame();
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.texture, label->getTexture());
    ASSERT_EQ(r.vertices.size(), 4u);
    // The corners may come in any order, so the box is found from the extremes, starting from
    // values that any vertex will replace.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : r.vertices) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
        // The node's colour travels with the vertices.
        EXPECT_EQ(v.color, (Color4B{0, 255, 0, 255}));
        // v = 0 is the texture's top row, which belongs at the top of the box.
        EXPECT_FLOAT_EQ(v.uv.y, v.pos.y > 50 ? 0.0f : 1.0f);
    }
    EXPECT_FLOAT_EQ(minX, 93);
    EXPECT_FLOAT_EQ(maxX, 107);
    EXPECT_FLOAT_EQ(minY, 45);
    EXPECT_FLOAT_EQ(maxY, 55);

    // An empty label draws nothing.
    label->setString("");
    CapturingRenderer empty;
    empty.beginFrame(Color4F{});
    label->visit(empty, AffineTransform::identity());
    empty.endFrame();
    // Without text there must be no submission at all, not even an empty one.
    EXPECT_EQ(empty.calls, 0);
}

}  // namespace
