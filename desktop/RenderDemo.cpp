/*
 * Builds one scene that exercises the renderer's features and then animates three parts of it: a
 * bar, a radial sweep and a clipped group of stripes. Textures are generated in code, so the scene
 * needs no image files. init creates the nodes, stores the three moving ones in members and only
 * then runs update, which uses them without a null check. Their state is computed from the
 * accumulated time alone, not from the previous frame.
 */
#include "desktop/RenderDemo.h"

#include <cmath>

#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

// A w x h texture whose pixels come from fn(x, y) -> RGBA.
template <class Fn>
IntrusivePtr<Texture2D> generated(int w, int h, Fn fn) {
    // Four bytes a pixel, rows packed without padding; the index below relies on that.
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = fn(x, y);
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

IntrusivePtr<Texture2D> checker() {
    return generated(128, 128, [](int x, int y) {
        // Squares of 16 pixels: the sum of the column and row numbers is even for light ones, so
        // (0, 0) is light, (16, 0) dark and (16, 16) light again.
        bool light = ((x / 16) + (y / 16)) % 2 == 0;
        return light ? Color4B{235, 225, 200, 255} : Color4B{90, 110, 150, 255};
    });
}

IntrusivePtr<Texture2D> glow() {
    return generated(128, 128, [](int x, int y) {
        float dx = (float(x) - 63.5f) / 64, dy = (float(y) - 63.5f) / 64;
        // Without the lower limit of 0 the corners would light up: there the distance is about
        // 1.4, and squaring the negative remainder of -0.4 would give an alpha near 41.
        float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
        return Color4B{255, 255, 255, uint8_t(a * a * 255)};
    });
}

IntrusivePtr<Texture2D> stripes() {
    return generated(256, 32, [](int x, int) {
        return (x / 16) % 2 ? Color4B{220, 80, 60, 255} : Color4B{250, 200, 70, 255};
    });
}

IntrusivePtr<DrawNode> panel(float w, float h, Color4F fill) {
    auto d = DrawNode::create();
    d->drawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, fill, 3, {1, 1, 1, 0.5f});
    return d;
}

}  // namespace

IntrusivePtr<RenderDemo> RenderDemo::create() { return make<RenderDemo>(); }

bool RenderDemo::init() {
    if (!Scene::init()) return false;
    Size vs = Director::getInstance().getVisibleSize();
    float cx = vs.width / 2;

    auto background = DrawNode::create();
    background->drawSolidRect({0, 0}, {vs.width, vs.height}, {0.10f, 0.12f, 0.16f, 1});
    // Below the default order of 0, so the rest of the scene draws over it.
    addChild(background, -10);

    // Sprites: plain, rotated, skewed, tinted and faded.
    auto tex = checker();
    auto plain = Sprite::createWithTexture(tex.get());
    plain->setPosition(cx - 600, 820);
    addChild(plain);
    auto rotated = Sprite::createWithTexture(tex.get());
    rotated->setPosition(cx - 400, 820);
    rotated->setRotation(30);
    addChild(rotated);
    auto skewed = Sprite::createWithTexture(tex.get());
    skewed->setPosition(cx - 200, 820);
    skewed->setSkewX(25);
    skewed->setColor({255, 160, 160});
    addChild(skewed);
    auto faded = Sprite::createWithTexture(tex.get());
    faded->setPosition(cx - 300, 760);
    faded->setOpacity(128);
    faded->setFlippedX(true);
    addChild(faded);

    // Additive glows: where they overlap the colours add up to white.
    auto g = glow();
    const Color3B tints[] = {{255, 40, 40}, {40, 255, 40}, {40, 40, 255}};
    for (int i = 0; i < 3; ++i) {
        auto s = Sprite::createWithTexture(g.get());
        // Angles of 90, 210 and 330 degrees put the glows on a triangle 45 units from its centre.
        // Each is about 205 wide after scaling, so all three overlap in the middle.
        float a = degToRad(90.0f + 120.0f * float(i));
        s->setPosition(cx + 150 + std::cos(a) * 45, 820 + std::sin(a) * 45);
        s->setScale(1.6f);
        s->setColor(tints[i]);
        s->setBlendFunc(BlendFunc::Additive);
        addChild(s);
    }

    // A draw node: lines, a thick segment, polygons and dots.
    auto shapes = DrawNode::create();
    shapes->setPosition(cx + 350, 700);
    shapes->setLineWidth(3);
    shapes->drawLine({0, 0}, {250, 0}, {1, 1, 1, 1});
    shapes->drawSegment({0, 60}, {250, 220}, 8, {0.3f, 0.8f, 1, 1});
    shapes->drawPolygon({{20, 120}, {120, 100}, {140, 200}, {40, 230}}, {0.9f, 0.5f, 0.2f, 0.8f}, 4, {1, 1, 1, 1});
    shapes->drawCircle({200, 110}, 40, 32, {1, 1, 0.3f, 1});
    shapes->drawDot({200, 110}, 12, {1, 0.2f, 0.4f, 1});
    addChild(shapes);

    // A particle fountain.
    auto fountain = ParticleSystem::createWithTotalParticles(300);
    // At 120 particles a second living 2.2 seconds on average, about 264 are alive at once, under
    // the limit of 300. A higher rate or longer life needs a higher limit.
    fountain->setEmissionRate(120);
    fountain->setLife(2.2f);
    fountain->setLifeVar(0.4f);
    fountain->setAngle(90);
    fountain->setAngleVar(18);
    fountain->setSpeed(420);
    fountain->setSpeedVar(60);
    // With a speed of 420 a particle going straight up peaks after about 1.1 seconds and is back
    // at its starting height after about 2.2, close to its average life.
    fountain->setGravity({0, -380});
    fountain->setPosVar({10, 0});
    fountain->setStartColor({1, 0.7f, 0.2f, 1});
    fountain->setStartColorVar({0, 0.2f, 0.2f, 0});
    fountain->setEndColor({0.8f, 0.1f, 0.1f, 0});
    fountain->setStartSize(28);
    fountain->setStartSizeVar(8);
    fountain->setEndSize(6);
    fountain->setBlendAdditive(true);
    // A fixed seed, so the fountain does not take a different course on each run.
    fountain->setRandomSeed(2024);
    fountain->setPosition(cx - 450, 120);
    addChild(fountain);

    // Progress: a bar filling from the left and a radial sweep.
    addChild(panel(520, 60, {0.2f, 0.2f, 0.25f, 1}), 0);
    // The panel was added without a variable and is picked up again as the last child, so no other
    // child may be added in between.
    getChildren().back()->setPosition(cx - 260, 380);
    bar_ = ProgressTimer::create(Sprite::createWithTexture(stripes().get()).get());
    bar_->setType(ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate in x only make the bar grow rightwards at
    // full height.
    bar_->setMidpoint({0, 0.5f});
    bar_->setBarChangeRate({1, 0});
    // Scales the 256 by 32 stripes to 512 by 48, which leaves a small margin inside the 520 by 60
    // panel.
    bar_->setScale(2, 1.5f);
    bar_->setPosition(cx, 410);
    addChild(bar_);
    radial_ = ProgressTimer::create(Sprite::createWithTexture(glow().get()).get());
    radial_->setType(ProgressTimer::Type::Radial);
    radial_->getSprite()->setColor({120, 255, 160});
    radial_->setPosition(cx + 450, 410);
    radial_->setScale(1.5f);
    addChild(radial_);

    // A clipped area: stripes scroll inside a window, with a nested clip
    // showing only the overlap of two rectangles.
    auto frame = panel(420, 260, {0.05f, 0.05f, 0.08f, 1});
    frame->setPosition(cx + 250, 60);
    addChild(frame);
    // Same place and size as the frame, and added after it, so the clipped content draws over the
    // panel and its coordinates start at the panel's lower left corner.
    auto clip = ClippingRectangleNode::create(Rect(0, 0, 420, 260));
    clip->setPosition(cx + 250, 60);
    addChild(clip);
    // A node of its own lets update scroll all the stripes with one call while the clip rectangle
    // stays still.
    clippedContent_ = Node::create();
    clip->addChild(clippedContent_);
    auto st = stripes();
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::createWithTexture(st.get());
        s->setAnchorPoint({0, 0});
        // Each strip is 640 long after scaling and starts 100 left of the window, so it still
        // spans the 420 width when the group shifts by up to 32 either way.
        s->setPosition(-100, float(i) * 40 - 80);
        s->setRotation(-20);
        s->setScaleX(2.5f);
        clippedContent_->addChild(s);
    }
    // The rectangle reaches x = 500 and y = 350, beyond the outer 420 by 260, so only the 120 by
    // 110 area from (300, 150) to (420, 260) shows.
    auto nested = ClippingRectangleNode::create(Rect(300, 150, 200, 200));
    clip->addChild(nested);
    auto nestedGlow = Sprite::createWithTexture(g.get());
    nestedGlow->setPosition(360, 200);
    nestedGlow->setScale(2);
    nestedGlow->setColor({80, 200, 255});
    nested->addChild(nestedGlow);

    // Left empty here for derived scenes to find by name; the order of 100 keeps their content on
    // top.
    auto overlay = Node::create();
    overlay->setName("overlay");
    addChild(overlay, 100);

    // Sets the starting state before the first frame. It has to follow the creation of the bar,
    // the radial sweep and the clipped group.
    update(0);
    scheduleUpdate();
    return true;
}

void RenderDemo::update(float dt) {
    time_ += dt;
    // Repeats every 4 seconds: at time 5 the remainder is 1, so the bar stands at 25 percent.
    float phase = std::fmod(time_, 4.0f) / 4.0f;
    bar_->setPercentage(phase * 100);
    // A 3-second cycle started one second in, so the sweep begins at about 33 percent and runs out
    // of step with the bar.
    radial_->setPercentage(std::fmod(time_ + 1, 3.0f) / 3.0f * 100);
    // Moves 60 units a second from -32 towards 32 and then jumps back, so the shift stays bounded
    // however long the scene runs.
    clippedContent_->setPosition(std::fmod(time_ * 60, 64.0f) - 32, 0);
}
