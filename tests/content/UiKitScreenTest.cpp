// The UI kit laid out on one screen by the engine itself, drawn offscreen:
// the engine reads the packer's atlas descriptor and the baked bitmap
// fonts, and trimmed frames come back at their original size and place.
// The screenshot is kept in the build tree (content/uikit.png) to look at.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <set>

#include "content/Image.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/SdlApp.h"

using eng::IntrusivePtr;
using eng::Vec2;

namespace {

const std::string kData = PALISADE_BUILD_DATA;

IntrusivePtr<eng::Sprite> frame(eng::Node& parent, const std::string& name, float x, float y, float scale = 1) {
    auto s = eng::Sprite::createWithSpriteFrameName(name);
    if (!s) return s;
    s->setPosition(x, y);
    s->setScale(scale);
    parent.addChild(s, 1);
    return s;
}

void label(eng::Node& parent, const std::string& text, const std::string& font, float x, float y,
           eng::Color4B color = {255, 246, 223, 255}) {
    auto l = eng::Label::createWithBMFont(text, "fonts/" + font + ".fnt");
    if (!l) return;
    l->setTextColor(color);
    l->setPosition(x, y);
    parent.addChild(l, 2);
}

// A nine-piece panel: corners keep their size, edges and centre stretch.
void panel(eng::Node& parent, const std::string& folder, float x, float y, float w, float h) {
    struct Piece { float ax, ay, px, py; };
    const Piece pieces[9] = {{0, 1, 0, 1}, {0.5f, 1, 0.5f, 1}, {1, 1, 1, 1}, {0, 0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f},
                             {1, 0.5f, 1, 0.5f}, {0, 0, 0, 0}, {0.5f, 0, 0.5f, 0}, {1, 0, 1, 0}};
    std::vector<IntrusivePtr<eng::Sprite>> s;
    for (int i = 0; i < 9; ++i) {
        auto p = eng::Sprite::createWithSpriteFrameName(folder + std::to_string(i + 1) + ".png");
        if (!p) return;
        p->setAnchorPoint(Vec2(pieces[i].ax, pieces[i].ay));
        p->setPosition(x + pieces[i].px * w, y + pieces[i].py * h);
        parent.addChild(p, 0);
        s.push_back(p);
    }
    float sx = (w - (s[0]->getContentSize().width + s[8]->getContentSize().width)) / s[1]->getContentSize().width;
    float sy = (h - (s[0]->getContentSize().height + s[8]->getContentSize().height)) / s[4]->getContentSize().height;
    for (int i : {1, 4, 7}) s[i]->setScaleX(sx);
    for (int i : {3, 4, 5}) s[i]->setScaleY(sy);
}

void buildScreen(eng::Scene& scene) {
    // Ground: the one white pixel, stretched and tinted.
    auto ground = eng::Sprite::create("images/square.png");
    ground->setAnchorPoint(Vec2(0, 0));
    ground->setScaleX(1920);
    ground->setScaleY(1080);
    ground->setColor({85, 139, 47});
    scene.addChild(ground, -1);

    // Left: a menu window.
    panel(scene, "ui/panel", 80, 140, 700, 800);
    label(scene, "Palisade", "title_56", 430, 860);
    const char* looks[] = {"normal", "selected", "disabled"};
    const char* texts[] = {"Play", "Настройки", "Locked"};
    for (int i = 0; i < 3; ++i) {
        frame(scene, std::string("ui/button_") + looks[i] + ".png", 430, 700 - i * 150);
        label(scene, texts[i], "bold_36", 430, 700 - i * 150 + (i == 1 ? -6 : 0));
    }
    label(scene, "Частокол: удержи рубеж!", "main_32", 430, 250, {59, 42, 31, 255});
    label(scene, "Sound, music, speed: tap to switch", "main_24", 430, 200, {59, 42, 31, 255});

    // Top right: the heads-up display.
    panel(scene, "ui/panel_dark", 880, 930, 960, 110);
    frame(scene, "gamescene/icon_gold.png", 930, 985);
    label(scene, "1250", "bold_36", 1020, 985);
    frame(scene, "gamescene/icon_lives.png", 1130, 985);
    label(scene, "20", "bold_36", 1200, 985);
    frame(scene, "gamescene/icon_waves.png", 1290, 985);
    label(scene, "3/12", "bold_36", 1380, 985);
    frame(scene, "gamescene/icon_speed1.png", 1540, 985, 0.8f);
    frame(scene, "gamescene/icon_speed2.png", 1650, 985, 0.8f);
    frame(scene, "gamescene/icon_pause.png", 1770, 985, 0.8f);

    // Switches on round buttons, in their three looks.
    const char* icons[] = {"ui/icon_sound_on.png", "ui/icon_sound_off.png", "ui/icon_music_on.png", "ui/icon_music_off.png"};
    const char* bases[] = {"ui/round_normal.png", "ui/round_selected.png", "ui/round_normal.png", "ui/round_disabled.png"};
    for (int i = 0; i < 4; ++i) {
        frame(scene, bases[i], 940 + i * 140, 820);
        frame(scene, icons[i], 940 + i * 140, 820);
    }

    // Stars, progress bar, flags with the road between them.
    frame(scene, "gamescene/icon_star.png", 1560, 820);
    frame(scene, "gamescene/icon_star.png", 1660, 840);
    frame(scene, "gamescene/icon_star_empty.png", 1760, 820);
    frame(scene, "ui/progress_bg.png", 1100, 680);
    auto fill = frame(scene, "ui/progress_fill.png", 908, 682);
    if (fill) {
        fill->setAnchorPoint(Vec2(0, 0.5f));
        fill->setScaleX(0.65f);
    }
    label(scene, "65%", "main_24", 1100, 680);
    for (int i = 0; i < 5; ++i) frame(scene, "point.png", 1420 + i * 45, 560 + i * 12);
    frame(scene, "map/flag_complete.png", 1380, 560);
    frame(scene, "map/flag_open.png", 1660, 620);
    frame(scene, "map/flag_locked.png", 1800, 540);

    // Battle bits: range ring (squashed 1.5 times), tap marker, wave signs.
    auto ring = frame(scene, "gamescene/circle.png", 1100, 420);
    if (ring) ring->setScaleY(1 / 1.5f);
    frame(scene, "gamescene/empty_touch.png", 1100, 420);
    for (int i = 1; i <= 3; ++i) frame(scene, "gamescene/wave_direction" + std::to_string(i) + ".png", 1380 + i * 110, 400);
    frame(scene, "icon_crystal.png", 1500, 250);
    frame(scene, "icon_gold.png", 1580, 250);
    for (int i = 1; i <= 11; i += 2) {
        char name[32];
        std::snprintf(name, sizeof name, "splash1_%04d.png", i);
        frame(scene, name, 960 + i * 40, 180);
    }
}

// The screenshot's pixel at design point (x, y), y up; window = design size.
const uint8_t* at(const content::Image& shot, int x, int y) { return shot.pixel(x, shot.height() - 1 - y); }

bool near(const uint8_t* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

}  // namespace

TEST(UiKitScreen, TheEngineDrawsTheKitFromTheBuiltAtlasAndFonts) {
    eng::FileUtils::getInstance().setDataRoot(kData);
    auto& frames = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/images.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/splash.plist"));

    // Every frame of the descriptor is known to the engine at its original size.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kData + "/images/images.plist").c_str()));
    for (pugi::xml_node f : doc.child("atlas").children("frame")) {
        eng::SpriteFrame* sf = frames.getSpriteFrameByName(f.attribute("name").value());
        ASSERT_NE(sf, nullptr) << f.attribute("name").value();
        int w = 0, h = 0;
        std::sscanf(f.attribute("original").value(), "%d,%d", &w, &h);
        EXPECT_FLOAT_EQ(sf->getOriginalSize().width, float(w));
        EXPECT_FLOAT_EQ(sf->getOriginalSize().height, float(h));
    }

    eng::SdlAppOptions options;
    options.width = 1920;
    options.height = 1080;
    options.offscreen = true;
    options.frames = 2;
    options.screenshotPath = kData + "/../content/uikit.png";
    int rc = eng::SdlApp::run(options, [] {
        auto scene = eng::Scene::create();
        buildScreen(*scene);
        eng::Director::getInstance().runWithScene(scene);
    });
    ASSERT_EQ(rc, eng::SdlApp::kOk);

    content::Image shot = content::Image::load(options.screenshotPath);
    ASSERT_EQ(shot.width(), 1920);
    ASSERT_EQ(shot.height(), 1080);
    // Ground where nothing stands; parchment inside the panel; wood on the
    // normal button (left of its label), grey on the disabled one; gold in
    // the middle of a star; red on the heart.
    EXPECT_TRUE(near(at(shot, 40, 40), 85, 139, 47, 6));
    EXPECT_TRUE(near(at(shot, 200, 360), 243, 227, 191, 10));
    // No seams where the stretched pieces of the panel meet: their borders
    // sample their own (extruded) texels, not the atlas padding.
    for (auto [x, y] : {std::pair{119, 500}, {120, 500}, {121, 500}, {400, 899}, {400, 900}, {740, 600}, {400, 180}})
        EXPECT_TRUE(near(at(shot, x, y), 243, 227, 191, 12)) << x << "," << y << ": " << int(at(shot, x, y)[0]);
    const uint8_t* wood = at(shot, 300, 700);
    EXPECT_TRUE(wood[0] > 180 && wood[0] > wood[1] && wood[1] > wood[2]) << int(wood[0]) << "," << int(wood[1]);
    const uint8_t* grey = at(shot, 300, 400);
    EXPECT_TRUE(std::abs(grey[0] - grey[2]) < 12 && grey[0] > 140) << int(grey[0]) << "," << int(grey[2]);
    EXPECT_TRUE(near(at(shot, 1560, 816), 255, 201, 60, 40));
    EXPECT_TRUE(near(at(shot, 1130, 980), 224, 69, 58, 40));

    eng::Director::getInstance().reset();
}
