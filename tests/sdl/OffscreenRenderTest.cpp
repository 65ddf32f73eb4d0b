// Offscreen rendering through SDL's offscreen video driver and an accelerated
// renderer: a known scene is drawn and pixels are checked where each feature
// must show (colour, alpha and additive blending, nested clipping, rotation,
// skew, render textures, sampling, letterboxing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Application.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlWindow.h"

using namespace eng;

namespace {

// Builds w * h pixels of four bytes each, in the order red, green, blue, alpha.
IntrusivePtr<Texture2D> solid(int w, int h, Color4B c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return Texture2D::createWithPixels(w, h, std::move(px));
}

// A sprite of one colour, w x h, its bottom-left corner at (x, y).
IntrusivePtr<Sprite> box(float x, float y, float w, float h, Color4B c) {
    // The texture has as many pixels as the box has units, so at scale 1 it is drawn one to one.
    // The sizes are cut to whole numbers, so pass whole ones.
    auto s = Sprite::createWithTexture(solid(int(w), int(h), c).get());
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(x, y);
    return s;
}

struct OffscreenRenderTest : ::testing::Test {
    static constexpr int W = 400, H = 300;
    void SetUp() override {
        Director::getInstance().reset();
        SdlWindowOptions o;
        o.width = W;
        o.height = H;
        window = SdlWindow::create(o);
        ASSERT_TRUE(window) << "no accelerated offscreen renderer";
        // One design unit per pixel keeps the expected pixels readable.
        Director::getInstance().setDesignResolutionSize(float(W), float(H), ResolutionPolicy::ShowAll);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance().reset();
        window.reset();
    }
    void renderFrame() {
        // The capture has to be asked for before the loop runs, because it applies to the next
        // frame drawn.
        window->renderer().captureNextFrame();
        Director::getInstance().mainLoop(1.0f / 60);
        // A failed ASSERT returns only from this helper, not from the test that called it, so the
        // test's pixel checks still run after it.
        ASSERT_TRUE(window->renderer().hasCapture());
    }
    // The pixel at design point (x, y), y up.
    Color4B at(float x, float y) const {
        // Captured rows count down from the top. With H = 300, design y 30 is row 300 - 30 - 1 =
        // 269, and y 0 is the last row, 299.
        return window->renderer().capturedPixel(int(x), int(float(H) - y - 1));
    }
    // Alpha is not compared. The tolerance leaves room for rounding in the blending.
    static void expectNear(Color4B got, Color4B want, const char* what, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }
    std::unique_ptr<SdlWindow> window;
    IntrusivePtr<Scene> scene;
};

TEST_F(OffscreenRenderTest, RunsOnAnAcceleratedRenderer) {
    std::string name = window->rendererName();
    EXPECT_TRUE(name == "opengl" || name == "opengles2") << name;
    EXPECT_EQ(Director::getInstance().getFrameSize(), Size(W, H));
}

TEST_F(OffscreenRenderTest, KnownSceneShowsEveryFeatureAtItsPixels) {
    // Colour.
    scene->addChild(box(10, 10, 40, 40, {255, 0, 0, 255}));
    // Alpha blending: half-transparent blue texture over red.
    scene->addChild(box(60, 10, 40, 40, {255, 0, 0, 255}));
    // Alpha 128 of 255 leaves 255 - 128 = 127 of the red and adds 128 of blue, which gives the
    // (127, 0, 128) checked below.
    scene->addChild(box(70, 20, 20, 20, {0, 0, 255, 128}));
    // Node opacity blends the same way.
    scene->addChild(box(110, 10, 40, 40, {255, 0, 0, 255}));
    auto faded = box(120, 20, 20, 20, {0, 255, 0, 255});
    // Opacity 64 gives 64 of green and leaves 255 - 64 = 191 of the red.
    faded->setOpacity(64);
    scene->addChild(faded);
    // Additive: green added onto red is yellow.
    scene->addChild(box(160, 10, 40, 40, {255, 0, 0, 255}));
    auto add = box(170, 20, 20, 20, {0, 255, 0, 255});
    add->setBlendFunc(BlendFunc::Additive);
    scene->addChild(add);
    // Disabled blending writes the colour as it is.
    scene->addChild(box(210, 10, 40, 40, {255, 0, 0, 255}));
    auto opaque = box(220, 20, 20, 20, {0, 0, 255, 60});
    // The alpha of 60 must have no effect here. Ordinary blending would leave about 195 of red and
    // only 60 of blue.
    opaque->setBlendFunc(BlendFunc::Disable);
    scene->addChild(opaque);
    // Premultiplied: (0, 0, 128, 128) means half-covering blue.
    scene->addChild(box(260, 10, 40, 40, {255, 0, 0, 255}));
    auto pre = box(270, 20, 20, 20, {0, 0, 128, 128});
    // The blue is added as it stands, 128, over 127 of red. Multiplying it by its alpha a second
    // time would leave only about 64.
    pre->setBlendFunc(BlendFunc::Premultiplied);
    scene->addChild(pre);
    // Nested clipping: only the overlap of the two rectangles shows.
    auto outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    outer->setPosition(10, 100);
    // The inner rectangle is given in the outer node's coordinates, so on screen it spans x
    // 60..160, y 150..250. The outer one spans x 10..110, y 100..200, which leaves x 60..110, y
    // 150..200 visible.
    auto inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));
    outer->addChild(inner);
    // The white box covers x 0..200, y 90..290 on screen, which takes in all four clipping probes.
    // A black probe therefore means the box was cut there, not that it fell short.
    inner->addChild(box(-10, -10, 200, 200, {255, 255, 255, 255}));
    scene->addChild(outer);
    // Rotation: a 100 x 10 bar turned upright around its centre.
    auto bar = box(0, 0, 100, 10, {0, 255, 255, 255});
    // box() anchors at the corner, so the anchor is moved to the centre before placing and
    // turning. The bar then covers x 195..205, y 150..250 instead of x 150..250, y 195..205.
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    bar->setPosition(200, 200);
    bar->setRotation(90);
    scene->addChild(bar);
    // Skew: a 40 x 40 square leaning right by 45 degrees.
    auto skewed = box(300, 150, 40, 40, {255, 0, 255, 255});
    // At 45 degrees each row moves right by its height above the base. At y 185 the square covers
    // x 335..375, so 365 is inside and 305 is not; at y 152 it covers 302..342.
    skewed->setSkewX(45);
    scene->addChild(skewed);
    renderFrame();
    EXPECT_EQ(Director::getInstance().getRunningScene(), scene.get());

    expectNear(at(30, 30), {255, 0, 0, 255}, "colour");
    expectNear(at(5, 5), {0, 0, 0, 255}, "clear colour");
    expectNear(at(80, 30), {127, 0, 128, 255}, "alpha blend");
    expectNear(at(130, 30), {191, 64, 0, 255}, "opacity");
    expectNear(at(180, 30), {255, 255, 0, 255}, "additive");
    expectNear(at(230, 30), {0, 0, 255, 255}, "disabled blend");
    expectNear(at(280, 30), {127, 0, 128, 255}, "premultiplied");

    expectNear(at(75, 175), {255, 255, 255, 255}, "inside both clips");
    expectNear(at(30, 120), {0, 0, 0, 255}, "outer clip only");
    expectNear(at(130, 230), {0, 0, 0, 255}, "inner clip only");
    expectNear(at(115, 175), {0, 0, 0, 255}, "outside both");

    expectNear(at(200, 240), {0, 255, 255, 255}, "rotated bar top");
    expectNear(at(240, 200), {0, 0, 0, 255}, "where the unrotated bar would be");

    expectNear(at(365, 185), {255, 0, 255, 255}, "skewed top right");
    expectNear(at(305, 185), {0, 0, 0, 255}, "skewed top left is empty");
    expectNear(at(305, 152), {255, 0, 255, 255}, "skewed bottom left");
}

TEST_F(OffscreenRenderTest, RenderTextureCapturesAndShowsNodes) {
    auto rt = RenderTexture::create(64, 32);
    auto content = box(0, 0, 32, 32, {0, 255, 0, 255});
    auto half = box(32, 0, 32, 32, {255, 0, 0, 128});
    // Clearing to full transparency keeps the captured alpha meaningful: the half-red part must
    // still let the backdrop through when the texture is shown later.
    rt->beginWithClear(0, 0, 0, 0);
    // The nodes are visited by hand between begin and end and never join the scene, so they reach
    // the screen only through the render texture.
    content->visit(window->renderer(), AffineTransform::identity());
    half->visit(window->renderer(), AffineTransform::identity());
    rt->end();
    auto px = rt->readPixels();
    // 64 * 32 pixels of four bytes make 8192. The check stops the test before pixel() could index
    // past a shorter buffer.
    ASSERT_EQ(px.size(), 64u * 32 * 4);
    // Points at the four bytes of one pixel. Both boxes fill the full height, so the checks below
    // do not depend on which row comes first.
    auto pixel = [&](int x, int y) { return &px[(size_t(y) * 64 + size_t(x)) * 4]; };
    EXPECT_EQ(pixel(10, 10)[1], 255);
    EXPECT_EQ(pixel(10, 10)[3], 255);
    EXPECT_NEAR(pixel(50, 10)[0], 128, 2);  // premultiplied red
    EXPECT_NEAR(pixel(50, 10)[3], 128, 2);

    rt->setAnchorPoint(Vec2(0, 0));
    rt->setPosition(100, 100);
    // The blue backdrop is added first so that it lies under the render texture, and it is larger,
    // so the point (180, 140) shows it alone.
    scene->addChild(box(90, 90, 100, 60, {0, 0, 255, 255}));
    scene->addChild(rt);
    renderFrame();
    expectNear(at(110, 110), {0, 255, 0, 255}, "captured green");
    // This is column 50 of the texture. Its stored 128 of red is added as it is, over 255 - 128 =
    // 127 of blue.
    expectNear(at(150, 110), {128, 0, 127, 255}, "captured half red over blue");
    expectNear(at(180, 140), {0, 0, 255, 255}, "outside the render texture");
}

TEST_F(OffscreenRenderTest, SamplingIsNearestOrLinearPerTexture) {
    auto tex = Texture2D::createWithPixels(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    auto s = Sprite::createWithTexture(tex.get());
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(0, 0);
    // The 2 x 1 texture is stretched to 200 x 50, one texel per 100 units, with the border between
    // black and white at x 100.
    s->setScale(100, 50);
    scene->addChild(s);
    tex->setAliasTexParameters();
    renderFrame();
    EXPECT_EQ(at(80, 25).r, 0);
    EXPECT_EQ(at(120, 25).r, 255);
    // The filter is changed after the texture has already been drawn once, so the second frame
    // also shows that a later change takes effect.
    tex->setAntiAliasTexParameters();
    renderFrame();
    // The texel centres lie at x 50 and 150, so a linear blend at x 90 is about 0.4 of white, near
    // 103. Nearest sampling would give 0 there.
    EXPECT_GT(at(90, 25).r, 40);
    EXPECT_LT(at(90, 25).r, 215);
}

TEST_F(OffscreenRenderTest, ProgressBarAndDrawNodeReachTheScreen) {
    auto timer = ProgressTimer::create(Sprite::createWithTexture(solid(100, 20, {255, 255, 255, 255}).get()).get());
    timer->setType(ProgressTimer::Type::Bar);
    // The bar grows from its left end, and the change rate below lets it vary along x only. At 40
    // percent of 100 units it covers x 10..50, so the probe at 40 is filled and the one at 60 is
    // not.
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(40);
    timer->setAnchorPoint(Vec2(0, 0));
    timer->setPosition(10, 10);
    scene->addChild(timer);
    auto d = DrawNode::create();
    d->drawDot(Vec2(300, 200), 20, {1, 1, 0, 1});
    // The radius of 5 reaches to both sides of the line, so the segment covers y 95..105: the
    // probe at 102 hits it and the one at 110 misses.
    d->drawSegment(Vec2(200, 100), Vec2(300, 100), 5, {0, 1, 1, 1});
    scene->addChild(d);
    renderFrame();
    expectNear(at(40, 20), {255, 255, 255, 255}, "filled part");
    expectNear(at(60, 20), {0, 0, 0, 255}, "unfilled part");
    expectNear(at(300, 200), {255, 255, 0, 255}, "dot");
    expectNear(at(250, 102), {0, 255, 255, 255}, "segment");
    expectNear(at(250, 110), {0, 0, 0, 255}, "beside the segment");
}

TEST_F(OffscreenRenderTest, SharedTexturesDrawInOneGeometryCall) {
    // All fifty sprites must share this one texture object. Calling solid() inside the loop would
    // make fifty textures and break both counts below.
    auto tex = solid(8, 8, {255, 255, 255, 255});
    for (int i = 0; i < 50; ++i) {
        auto s = Sprite::createWithTexture(tex.get());
        s->setPosition(float(i * 7), 150);
        scene->addChild(s);
    }
    renderFrame();
    // The count is for the whole frame, so adding anything else that draws to this scene can
    // change it.
    EXPECT_EQ(window->renderer().getLastStats().geometryCalls, 1u);
    EXPECT_EQ(window->renderer().getUploadedTextureCount(), 1u);
    expectNear(at(7 * 20, 150), {255, 255, 255, 255}, "a batched sprite");
}

TEST_F(OffscreenRenderTest, ScreenshotIsAReadablePng) {
    // The box covers the left half of the frame over its full height, so the top row starts green
    // and ends in the clear colour.
    scene->addChild(box(0, 0, 200, 300, {10, 200, 30, 255}));
    renderFrame();
    auto path = std::filesystem::temp_directory_path() / "palisade-offscreen-shot.png";
    ASSERT_TRUE(Screenshot::save(window->renderer(), path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first argument keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image img;
    ASSERT_TRUE(img.decode(bytes));
    EXPECT_EQ(img.width, W);
    EXPECT_EQ(img.height, H);
    EXPECT_EQ(img.rgba[1], 200);                                // top-left: the green box
    // The top row's last pixel starts at byte 399 * 4 = 1596, and one more gives its green.
    EXPECT_EQ(img.rgba[(size_t(W) - 1) * 4 + 1], 0);            // top-right: clear colour
    std::filesystem::remove(path);
}

// An application with a design rule of its own: always 2520 x 1080.
class WideDesignApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationScreenSizeChanged(const Size& frame) override {
        // Keeps the sizes it was called with, so a test can check that the window passed on its
        // frame size.
        asked.push_back(frame);
        Director::getInstance().setDesignResolutionSize(2520, 1080, ResolutionPolicy::ShowAll);
    }
    std::vector<Size> asked;
};

TEST(OffscreenWindowTest, TheDesignSizeIsTheApplicationsOrElseTheFrame) {
    Director::getInstance().reset();
    SdlWindowOptions o;
    o.width = 800;
    o.height = 200;
    {
        // With no application alive, the design size falls back to the frame size. The inner scope
        // closes this window before the second one is made.
        auto window = SdlWindow::create(o);
        ASSERT_TRUE(window);
        EXPECT_EQ(Director::getInstance().getDesignResolutionSize(), Size(800, 200));
    }
    // The application is not passed to the window; it only has to exist before create() for its
    // rule to be used.
    WideDesignApp app;
    auto window = SdlWindow::create(o);
    ASSERT_TRUE(window);
    ASSERT_FALSE(app.asked.empty());
    EXPECT_EQ(app.asked.back(), Size(800, 200));
    EXPECT_EQ(Director::getInstance().getDesignResolutionSize(), Size(2520, 1080));
    Director::getInstance().reset();
}

TEST(OffscreenWindowTest, WideWindowsAreLetterboxed) {
    Director::getInstance().reset();
    WideDesignApp app;
    SdlWindowOptions o;
    o.width = 800;
    o.height = 200;  // wider than 7:3: side borders
    auto window = SdlWindow::create(o);
    ASSERT_TRUE(window);
    EXPECT_EQ(Director::getInstance().getDesignResolutionSize(), Size(2520, 1080));
    auto scene = Scene::create();
    auto all = Sprite::createWithTexture(solid(4, 4, {255, 255, 255, 255}).get());
    all->setAnchorPoint(Vec2(0, 0));
    // The scales are 630 and 270, so the 4 x 4 texture fills the whole 2520 x 1080 design area.
    all->setScale(2520 / 4.0f, 1080 / 4.0f);
    // Drawing past the design area stays inside the viewport.
    auto beyond = Sprite::createWithTexture(solid(4, 4, {255, 0, 0, 255}).get());
    // The sprite is 400 units wide and centred on the left edge, so it spans x -200..200 and half
    // of it lies outside the design area. It is added after the white one and covers it.
    beyond->setPosition(0, 540);
    beyond->setScale(100);
    scene->addChild(all);
    scene->addChild(beyond);
    Director::getInstance().runWithScene(scene);
    window->renderer().captureNextFrame();
    Director::getInstance().mainLoop(0);
    auto& r = window->renderer();
    Rect vp = Director::getInstance().getViewport();
    // The height of 200 pixels sets the scale, 200 / 1080, so the width is about 466.7 pixels and
    // each side border about 166.7.
    EXPECT_NEAR(vp.size.width, 2520 * 200 / 1080.0f, 0.01);
    EXPECT_EQ(r.capturedPixel(10, 100).r, 0);     // left border
    EXPECT_EQ(r.capturedPixel(790, 100).r, 0);    // right border
    EXPECT_EQ(r.capturedPixel(400, 100).g, 255);  // the design area
    // Two pixels in from the viewport's edge is about 11 design units, well within the red
    // sprite's 200.
    EXPECT_EQ(r.capturedPixel(int(vp.origin.x) + 2, 100).g, 0);  // red covers the left edge...
    EXPECT_EQ(r.capturedPixel(int(vp.origin.x) + 2, 100).r, 255);
    Director::getInstance().reset();
}

}  // namespace
