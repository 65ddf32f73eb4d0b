// A layout with a scroll menu drawn offscreen: its items show inside the
// clipping rectangle and are cut away outside it, while the unclipped child
// shows outside. The frame is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/DataRootSwap.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlWindow.h"
#include "framework/ImageManager.h"
#include "framework/ScrollMenu.h"
#include "framework/xmlLoader.h"

namespace {

using eng::Color4B;

struct ScrollMenuClipScreenshotTest : ::testing::Test {
    static constexpr int W = 500, H = 400;

    void SetUp() override {
        eng::Director::getInstance().reset();
        eng::SdlWindowOptions options;
        options.width = W;
        options.height = H;
        window = eng::SdlWindow::create(options);
        ASSERT_TRUE(window) << "no accelerated offscreen renderer";
        eng::Director::getInstance().setDesignResolutionSize(float(W), float(H), eng::ResolutionPolicy::ShowAll);
        dataRoot_.enter(std::string(PALISADE_FIXTURES) + "/widgets");
        ImageManager::destroy();
        ImageManager::shared().load_plist("ui.atlas.xml", "ui");
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        scene.reset();
        ImageManager::destroy();
        window.reset();
        dataRoot_.leave();
    }
    // The pixel at design point (x, y), y up.
    Color4B at(float x, float y) const { return window->renderer().capturedPixel(int(x), int(float(H) - y - 1)); }
    static void expectColour(Color4B got, Color4B want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 3) << what;
        EXPECT_NEAR(got.g, want.g, 3) << what;
        EXPECT_NEAR(got.b, want.b, 3) << what;
    }

    std::unique_ptr<eng::SdlWindow> window;
    eng::IntrusivePtr<eng::Scene> scene;

private:
    DataRootSwap dataRoot_;
};

TEST_F(ScrollMenuClipScreenshotTest, ItemsAreCutAtTheClippingRectangle) {
    // The window spans x 100..400, y 100..300; five 80 x 40 buttons stacked
    // every 100 points from y 250 down, centred on x 250.
    auto root = xmlLoader::load_node("scrollmenu_layout.xml");
    ASSERT_TRUE(root);
    auto* menu = dynamic_cast<ScrollMenu*>(root->getChildByName("list"));
    ASSERT_TRUE(menu);
    scene->addChild(root);
    // Scrolled up by 50: the third button (y 80..120) straddles the bottom edge.
    auto finger = eng::Touch::create(1, eng::Vec2());
    finger->moveTo(eng::Vec2(0, 50));
    menu->scrollMoved(finger.get());
    eng::Director::getInstance().mainLoop(1.0f / 60);

    window->renderer().captureNextFrame();
    eng::Director::getInstance().mainLoop(1.0f / 60);
    ASSERT_TRUE(window->renderer().hasCapture());

    const Color4B red{220, 30, 30, 255}, black{0, 0, 0, 255}, yellow{250, 250, 0, 255};
    expectColour(at(215, 290), red, "first button (y 280..320), its part inside the window");
    expectColour(at(215, 310), black, "first button, its part above the window");
    expectColour(at(215, 200), red, "second button, wholly inside");
    expectColour(at(215, 110), red, "third button (y 80..120), its part inside the window");
    expectColour(at(215, 90), black, "third button, its part below the window");
    expectColour(at(250, 5), black, "fourth button, far below");
    expectColour(at(250, 320), yellow, "the unclipped arrow above the window");

    const std::filesystem::path out =
        std::filesystem::path(PALISADE_BUILD_DATA).parent_path() / "screenshots" / "scrollmenu_clip.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(eng::Screenshot::save(window->renderer(), out.string()));
    EXPECT_GT(std::filesystem::file_size(out), 0u);
}

}  // namespace
