// Picture glyphs in labels: a character the font cache maps to a picture is
// measured as that picture, drawn in the picture's own colours in a texture
// of its own, and left out of the font's drawing, with bitmap and TrueType
// fonts alike.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RecordingRenderer.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/Log.h"

using namespace eng;

namespace {

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBMFont = std::string(PALISADE_FIXTURES) + "/text/tiny.fnt";
const std::string kPicture = std::string(PALISADE_FIXTURES) + "/text/red_square.png";

struct PictureGlyphsTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kFont)) << "install fonts-dejavu-core";
        FontCache::getInstance().purge();
        oldOverlay_ = FileUtils::getInstance().getOverlayRoot();
        FileUtils::getInstance().setOverlayRoot(std::filesystem::path(kFont).parent_path().string());
        pictures().set(U'@', kPicture);
    }
    void TearDown() override {
        pictures().clear();
        FileUtils::getInstance().setOverlayRoot(oldOverlay_);
    }
    static PictureGlyphs& pictures() { return FontCache::getInstance().pictureGlyphs(); }

private:
    std::string oldOverlay_;
};

const uint8_t* texel(const Texture2D& t, int x, int y) {
    return t.getPixels().data() + (size_t(y) * size_t(t.getPixelsWide()) + size_t(x)) * 4;
}

IntrusivePtr<Label> make(bool bitmap, const std::string& text) {
    return bitmap ? Label::createWithBMFont(text, kBMFont) : Label::createWithTTF(text, kFont, 24);
}

TEST_F(PictureGlyphsTest, APictureIsMeasuredAndDrawnUntintedWhereItsCharacterStands) {
    for (bool bitmap : {true, false}) {
        SCOPED_TRACE(bitmap ? "bitmap font" : "TrueType font");
        auto plain = make(bitmap, "AB");
        auto priced = make(bitmap, "@AB");
        ASSERT_TRUE(plain->getFont() && priced->getFont());
        Font& font = *priced->getFont();
        const PictureGlyphs::Placement place = pictures().place(U'@', font.baseline());
        // Sized to the line: 0.95 of the baseline, square like its picture.
        EXPECT_EQ(place.height, int(std::lround(font.baseline() * PictureGlyphs::kHeightOfBaseline)));
        EXPECT_GT(place.advance, float(place.height));
        EXPECT_NEAR(priced->getContentSize().width, plain->getContentSize().width + place.advance, 0.01f);

        // Label colours tint the text only: the picture keeps its red.
        priced->setTextColor(Color4B{0, 255, 0, 255});
        priced->setColor(Color3B{0, 0, 255});
        priced->setOpacity(128);
        Texture2D* picture = priced->getPictureTexture();
        Texture2D* text = priced->getTexture();
        ASSERT_TRUE(picture && text);
        const int cx = int(place.left) + place.height / 2, cy = int(place.top) + place.height / 2;
        const uint8_t* red = texel(*picture, cx, cy);
        EXPECT_GT(red[0], 200);
        EXPECT_LT(red[1], 60);
        EXPECT_EQ(red[3], 255);
        // The font's own "@" is not drawn under it, the letters after it are.
        EXPECT_EQ(texel(*text, cx, cy)[3], 0);
        int letters = 0;
        for (int y = 0; y < text->getPixelsHigh(); ++y)
            for (int x = int(place.advance); x < text->getPixelsWide(); ++x) letters += texel(*text, x, y)[3] > 0;
        EXPECT_GT(letters, 0);

        RecordingRenderer renderer;
        renderer.beginFrame(Color4F{0, 0, 0, 1});
        priced->draw(renderer, AffineTransform());
        renderer.flush();
        ASSERT_EQ(renderer.batches.size(), 2u);
        const Vertex& textCorner = renderer.batches[0].vertices[0];
        const Vertex& pictureCorner = renderer.batches[1].vertices[0];
        EXPECT_EQ(renderer.batches[1].texture, picture);
        EXPECT_EQ(textCorner.color, (Color4B{0, 0, 255, 128}));
        EXPECT_EQ(pictureCorner.color, (Color4B{255, 255, 255, 128}));
        // Without a picture character a label keeps one texture.
        EXPECT_EQ(plain->getPictureTexture(), nullptr);
    }
}

TEST_F(PictureGlyphsTest, AnUnreadablePictureShowsNothingAndSaysSo) {
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    pictures().set(U'@', "no/such/coin.png");
    auto priced = make(true, "@AB");
    auto plain = make(true, "AB");
    EXPECT_FLOAT_EQ(priced->getContentSize().width, plain->getContentSize().width);
    setLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no/such/coin.png"), std::string::npos);
    // An empty file name makes the character a plain one again.
    pictures().set(U'@', "");
    EXPECT_FALSE(pictures().has(U'@'));
}

}  // namespace
