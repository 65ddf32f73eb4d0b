// Atlas descriptors: frames, trimmed offsets, bad and missing files.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace eng;

namespace {

// Ends with a slash because file names are appended to it directly.
const std::string kDir = std::string(PALISADE_FIXTURES) + "/render/";

// Collects log lines in a vector so that tests can check what was reported. The frame and texture
// caches are singletons, so they are emptied here to keep one test's atlases out of the next.
struct SpriteFrameCacheTest : ::testing::Test {
    void SetUp() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        // setLogSink hands back the sink it replaces, which TearDown needs. Each view is copied
        // into a string, because the text behind it need not outlive the call.
        old = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        // The collecting sink captures this, so it must be taken out before the fixture is
        // destroyed.
        setLogSink(old);
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    LogSink old;
    std::vector<std::string> lines;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesWithTrimAndRemovesThemByFile) {
    auto& c = SpriteFrameCache::getInstance();
    ASSERT_TRUE(c.addSpriteFramesWithFile(kDir + "good.atlas.xml"));
    EXPECT_TRUE(lines.empty());
    SpriteFrame* red = c.getSpriteFrameByName("red.png");
    SpriteFrame* blue = c.getSpriteFrameByName("blue-trimmed.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    // Frames of one atlas share a single texture object and differ in their rectangles.
    EXPECT_EQ(red->getTexture(), blue->getTexture());
    EXPECT_EQ(red->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(red->getOriginalSize(), Size(32, 32));
    EXPECT_EQ(blue->getRect(), Rect(32, 0, 32, 32));
    // The picture was 48 x 40 before trimming and 32 x 32 remain in the texture; the offset
    // records how far the remaining part is shifted.
    EXPECT_EQ(blue->getOffset(), Vec2(4, -2));
    EXPECT_EQ(blue->getOriginalSize(), Size(48, 40));
    EXPECT_FALSE(blue->isRotated());
    EXPECT_EQ(c.getFrameNamesOfFile(kDir + "good.atlas.xml"),
              (std::vector<std::string>{"blue-trimmed.png", "red.png"}));

    auto sprite = Sprite::createWithSpriteFrameName("blue-trimmed.png");
    ASSERT_TRUE(sprite);
    // A sprite takes the untrimmed size, 48 x 40, so trimming does not change its layout.
    EXPECT_EQ(sprite->getContentSize(), Size(48, 40));

    // Frames live on in sprites after the atlas goes.
    c.removeSpriteFramesFromFile(kDir + "good.atlas.xml");
    EXPECT_EQ(c.getSpriteFrameByName("red.png"), nullptr);
    EXPECT_FALSE(c.isFileLoaded(kDir + "good.atlas.xml"));
    // The sprite holds its own reference to the frame, so the frame stays readable after the cache
    // has let go of it.
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(32, 0, 32, 32));
}

TEST_F(SpriteFrameCacheTest, BadFilesLoadNothingAndSayWhy) {
    // A descriptor that must be refused, and a piece of text its log line must contain.
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {
        {"no-such.atlas.xml", "missing or not an atlas file"},
        {"illformed.atlas.xml", "missing or not an atlas file"},
        {"not-an-atlas.xml", "missing or not an atlas file"},
        {"missing-texture.atlas.xml", "texture"},
    };
    auto& c = SpriteFrameCache::getInstance();
    for (auto& k : cases) {
        // Cleared for each file, so that the count below covers this file's messages alone.
        lines.clear();
        EXPECT_FALSE(c.addSpriteFramesWithFile(kDir + k.file)) << k.file;
        // Must stop the test on failure, since lines[0] is read next. One refused file gives
        // exactly one message, which also names the file.
        ASSERT_EQ(lines.size(), 1u) << k.file;
        EXPECT_NE(lines[0].find(k.file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(k.logged), std::string::npos) << lines[0];
        EXPECT_FALSE(c.isFileLoaded(kDir + k.file));
    }
    EXPECT_EQ(c.getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(c.getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedAndTheRestLoads) {
    auto& c = SpriteFrameCache::getInstance();
    // A bad frame does not fail its file: the call still returns true, and the problems show up in
    // the log.
    ASSERT_TRUE(c.addSpriteFramesWithFile(kDir + "bad-frames.atlas.xml"));
    EXPECT_EQ(c.getFrameNamesOfFile(kDir + "bad-frames.atlas.xml"), (std::vector<std::string>{"kept.png"}));
    EXPECT_EQ(lines.size(), 5u);
    for (const char* name : {"outside.png", "not-numbers.png", "short.png", "bad-original.png"})
        EXPECT_EQ(c.getSpriteFrameByName(name), nullptr) << name;
}

TEST_F(SpriteFrameCacheTest, UsesAGivenTextureAndKeepsTheFirstOwnerOfAName) {
    auto& c = SpriteFrameCache::getInstance();
    // Four bytes per pixel. At 64 x 32 the texture just holds the blue frame, whose rectangle ends
    // at x = 32 + 32 = 64.
    std::vector<uint8_t> px(64 * 32 * 4, 7);
    auto tex = Texture2D::createWithPixels(64, 32, px);
    ASSERT_TRUE(c.addSpriteFramesWithFile(kDir + "good.atlas.xml", tex.get()));
    // When a texture is passed in, the frames point to it and not to a picture loaded for the
    // descriptor.
    EXPECT_EQ(c.getSpriteFrameByName("red.png")->getTexture(), tex.get());
    ASSERT_TRUE(c.addSpriteFramesWithFile(kDir + "bad-frames.atlas.xml"));
    lines.clear();
    // The second atlas's removal leaves frames it did not register.
    c.removeSpriteFramesFromFile(kDir + "bad-frames.atlas.xml");
    // red.png was registered by good.atlas.xml, so it stays until that file is removed.
    EXPECT_NE(c.getSpriteFrameByName("red.png"), nullptr);
}

}  // namespace
