// Texture cache: decoding, sharing, async hand-back on the main thread, removal.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <thread>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Ends with a slash because file names are appended to it directly.
const std::string kFixtures = std::string(PALISADE_FIXTURES) + "/render/";

// Gives each test an empty cache, a reset Director and a scratch folder. The folder name holds the
// process id, so test processes running side by side do not share files.
struct TextureCacheTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance().reset();
        TextureCache::getInstance().removeAllTextures();
        dir = fs::temp_directory_path() / ("palisade-texcache-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Pictures written here are read as an overlay's.
        oldOverlay = FileUtils::getInstance().getOverlayRoot();
        FileUtils::getInstance().setOverlayRoot(dir.string());
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        FileUtils::getInstance().setOverlayRoot(oldOverlay);
        fs::remove_all(dir);
    }
    // Runs frames until `done` or two seconds pass.
    bool runFramesUntil(const bool& done) {
        // The flag is a reference to the test's own variable, which a callback sets from inside
        // mainLoop; a copy would not show the change. 400 rounds with 5 ms of sleep give the two
        // seconds. The sleep lets the loading thread get on with its work.
        for (int i = 0; i < 400 && !done; ++i) {
            Director::getInstance().mainLoop(1.0f / 60);
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done;
    }
    fs::path dir;
    std::string oldOverlay;
};

TEST_F(TextureCacheTest, DecodesPngStraightAlphaAndSharesIt) {
    auto& cache = TextureCache::getInstance();
    Texture2D* t = cache.addImage(kFixtures + "atlas.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 64);
    EXPECT_EQ(t->getPixelsHigh(), 32);
    const auto& px = t->getPixels();
    EXPECT_EQ(px[0], 255);   // red, opaque
    EXPECT_EQ(px[3], 255);
    // Byte index of the pixel at x = 40 in the top row, four bytes per pixel: 160. Bytes 162 and
    // 163 are its blue and alpha.
    size_t right = 40 * 4;   // blue with alpha 128, not premultiplied
    // Premultiplied by alpha 128, this blue would read about 128 instead of 255.
    EXPECT_EQ(px[right + 2], 255);
    EXPECT_EQ(px[right + 3], 128);
    // The same pointer and a count of 1 show that the second request is served from the cache.
    EXPECT_EQ(cache.addImage(kFixtures + "atlas.png"), t);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, DecodesJpeg) {
    Image img;
    img.width = 16;
    img.height = 8;
    img.rgba.assign(16 * 8 * 4, 0);
    // Steps through the RGBA bytes one pixel at a time and sets green and alpha, leaving red and
    // blue at 0.
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i + 1] = 200, img.rgba[i + 3] = 255;
    // The surface uses the image's bytes without copying them, so img must stay alive and
    // unchanged until the surface is freed. The row length is 16 pixels * 4 bytes = 64.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), 16, 8, 32, 64, SDL_PIXELFORMAT_RGBA32);
    std::string path = (dir / "green.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0);
    SDL_FreeSurface(s);
    Texture2D* t = TextureCache::getInstance().addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 16);
    // JPEG is lossy, so the green value may drift a little. It stores no alpha, so the decoded
    // picture must come out opaque.
    EXPECT_NEAR(t->getPixels()[1], 200, 6);
    EXPECT_EQ(t->getPixels()[3], 255);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNull) {
    auto& cache = TextureCache::getInstance();
    std::string junk = (dir / "junk.png").string();
    { std::ofstream(junk) << "this is not a picture"; }
    EXPECT_EQ(cache.addImage(kFixtures + "no-such.png"), nullptr);
    EXPECT_EQ(cache.addImage(junk), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    // A failed load leaves no entry behind, not even an empty one.
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadFinishesOnTheMainThreadInAFrame) {
    auto& cache = TextureCache::getInstance();
    const auto mainThread = std::this_thread::get_id();
    bool done = false, second = false;
    Texture2D* got = nullptr;
    std::thread::id calledOn;
    // The callback writes to locals of this test by reference, so it has to run before the test
    // returns.
    cache.addImageAsync(kFixtures + "atlas.png", [&](Texture2D* t) {
        got = t;
        calledOn = std::this_thread::get_id();
        done = true;
    });
    // A second request for the same file joins the first.
    cache.addImageAsync(kFixtures + "atlas.png", [&](Texture2D* t) { second = t == got; });
    // The pending count is one per file being loaded, not one per request.
    EXPECT_EQ(cache.getPendingAsyncCount(), 1u);
    // Nothing arrives without a frame, however long the worker takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    ASSERT_TRUE(runFramesUntil(done));
    EXPECT_EQ(calledOn, mainThread);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 64);
    // No further frame was run for this: both callbacks came in the frame that delivered the
    // texture.
    EXPECT_TRUE(second);
    EXPECT_EQ(cache.getTextureForKey(kFixtures + "atlas.png"), got);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);

    // A cached file calls back at once; a missing one calls back with null.
    bool immediate = false;
    // For a cached file the callback runs inside this call, before it returns, so callers must be
    // ready for that.
    cache.addImageAsync(kFixtures + "atlas.png", [&](Texture2D* t) { immediate = t == got; });
    EXPECT_TRUE(immediate);
    bool failed = false, missingDone = false;
    cache.addImageAsync(kFixtures + "missing.png", [&](Texture2D* t) {
        failed = t == nullptr;
        missingDone = true;
    });
    ASSERT_TRUE(runFramesUntil(missingDone));
    EXPECT_TRUE(failed);
}

// A picture outside the game's folders is not read, by full path or, for
// an asynchronous load, as a name that only the working directory has.
TEST_F(TextureCacheTest, PicturesOutsideTheGamesFoldersAreNotRead) {
    auto& cache = TextureCache::getInstance();
    const fs::path outside = fs::temp_directory_path() / ("palisade-outside-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    // A picture that loads well from the fixtures folder, so a refusal here comes from where the
    // file lies and not from what it holds.
    fs::copy_file(kFixtures + "atlas.png", outside / "picture.png", fs::copy_options::overwrite_existing);
    const std::string full = (outside / "picture.png").string();
    EXPECT_EQ(cache.addImage(full), nullptr);

    const fs::path old = fs::current_path();
    // Makes the bare name "picture.png" exist relative to the working directory, the one place
    // where it could be found.
    fs::current_path(outside);
    int answers = 0, textures = 0;
    for (const std::string& name : {full, std::string("picture.png")}) {
        cache.addImageAsync(name, [&](Texture2D* t) {
            // Counts callbacks and textures separately: both requests must be answered, and both
            // answers must be null.
            ++answers;
            textures += t != nullptr;
        });
    }
    // The working directory belongs to the whole process, so it is put back as soon as the
    // requests are made.
    fs::current_path(old);
    // Waits like runFramesUntil, with the same limit of two seconds, but on a count instead of a
    // flag.
    for (int i = 0; i < 400 && answers < 2; ++i) {
        Director::getInstance().mainLoop(1.0f / 60);
        if (answers < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(textures, 0);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    fs::remove_all(outside);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUse) {
    auto& cache = TextureCache::getInstance();
    // This second reference is what marks the atlas as in use.
    IntrusivePtr<Texture2D> held = cache.addImage(kFixtures + "atlas.png");
    // Nothing but the cache holds this texture, so removeUnusedTextures drops it and the count
    // goes from 2 to 1.
    cache.addTexture("loose", Texture2D::createWithPixels(1, 1, {0, 0, 0, 0}));
    EXPECT_EQ(cache.getTextureCount(), 2u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey(kFixtures + "atlas.png"), held.get());
    // Removal gives up the cache's reference alone, so the texture lives on through held.
    cache.removeTexture(held.get());
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 64);  // the holder keeps its texture
}

}  // namespace

namespace {

// Names resolve through the search paths; a name remembered under one
// language folder resolves again when the search paths change.
TEST_F(TextureCacheTest, RememberedNamesFollowSearchPathChanges) {
    auto& files = FileUtils::getInstance();
    // Data root and search paths are shared settings, so both are saved here and put back at the
    // end.
    std::string oldRoot = files.getDataRoot();
    std::vector<std::string> oldPaths = files.getSearchPaths();
    fs::create_directories(dir / "en");
    fs::create_directories(dir / "ru");
    fs::copy_file(kFixtures + "atlas.png", dir / "en" / "pic.png");
    // The two files have the same content, so the pointers tell which one was loaded, not the
    // pixels.
    fs::copy_file(kFixtures + "atlas.png", dir / "ru" / "pic.png");
    files.setDataRoot(dir.string());
    // Tried in order: the language folder first, then the data root itself, which the empty entry
    // stands for.
    files.setSearchPaths({"en", ""});
    auto& cache = TextureCache::getInstance();
    Texture2D* en = cache.addImage("pic.png");
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(cache.addImage("pic.png"), en);
    files.setSearchPaths({"ru", ""});
    Texture2D* ru = cache.addImage("pic.png");
    ASSERT_NE(ru, nullptr);
    EXPECT_NE(ru, en);
    // Textures are kept per file found and not per name asked for, so the English one stays cached
    // beside the Russian one.
    EXPECT_EQ(cache.getTextureCount(), 2u);
    // A name that was missing is found once its file appears.
    EXPECT_EQ(cache.addImage("late.png"), nullptr);
    fs::copy_file(kFixtures + "atlas.png", dir / "late.png");
    // The earlier miss must not be remembered, or this name would go on failing after the file was
    // copied.
    EXPECT_NE(cache.addImage("late.png"), nullptr);
    files.setDataRoot(oldRoot);
    files.setSearchPaths(oldPaths);
}

}  // namespace
