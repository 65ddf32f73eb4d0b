// The renderer queue: batching, global z-order, nested clipping, targets.
#include <gtest/gtest.h>

#include "support/RecordingRenderer.h"
#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/ParallaxNode.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

struct RenderQueueTest : ::testing::Test {
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }

    // Runs one complete frame with root as the whole tree. What r holds afterwards belongs to that
    // frame alone, so a test can call this again after changing the tree.
    void frame(Node& root) {
        r.beginFrame({0, 0, 0, 1});
        root.visit(r, AffineTransform::identity());
        r.endFrame();
    }
    RecordingRenderer r;
};

TEST_F(RenderQueueTest, SharedTextureAndBlendBatchIntoOneCall) {
    auto a = solidTexture(4, 4, {255, 0, 0, 255}), b = solidTexture(4, 4, {0, 255, 0, 255});
    auto root = Node::create();
    for (int i = 0; i < 10; ++i) root->addChild(Sprite::createWithTexture(a.get()));
    frame(*root);
    EXPECT_EQ(r.getLastStats().geometryCalls, 1u);
    // Ten quads of two triangles and four vertices each.
    EXPECT_EQ(r.getLastStats().triangles, 20u);
    ASSERT_EQ(r.batches.size(), 1u);
    EXPECT_EQ(r.batches[0].vertices.size(), 40u);
    // Indices of later quads are rebased onto their own vertices.
    EXPECT_EQ(r.batches[0].indices[6], 4);

    // A texture change, a blend change, and a return: each breaks the batch.
    auto other = Sprite::createWithTexture(b.get());
    auto additive = Sprite::createWithTexture(a.get());
    additive->setBlendFunc(BlendFunc::Additive);
    root->addChild(other);
    root->addChild(additive);
    root->addChild(Sprite::createWithTexture(a.get()));
    root->addChild(Sprite::createWithTexture(a.get()));
    frame(*root);
    // The runs are ten sprites with a, one with b, one additive, and two with a again: four calls
    // for 10 + 1 + 1 + 2 = 14 commands. The last run cannot join the first, because that would
    // change the drawing order.
    EXPECT_EQ(r.getLastStats().geometryCalls, 4u);
    EXPECT_EQ(r.getLastStats().commands, 14u);
}

TEST_F(RenderQueueTest, GlobalZOrderSortsStablyAcrossTheTree) {
    auto tex = solidTexture(2, 2, {255, 255, 255, 255});
    auto root = Node::create();
    std::vector<IntrusivePtr<Sprite>> s;
    // Both 0 and 5 occur twice, so the result also shows whether equal values keep their order in
    // the tree.
    float zs[] = {0, 5, 0, -1, 5};
    for (int i = 0; i < 5; ++i) {
        auto sp = Sprite::createWithTexture(tex.get());
        sp->setPosition(float(i * 10), 0);
        sp->setGlobalZOrder(zs[i]);
        // Distinct textures make every command its own batch, so order shows.
        sp->setTexture(solidTexture(2, 2, {uint8_t(i), 0, 0, 255}).get());
        s.push_back(sp);
    }
    root->addChild(s[0]);
    s[0]->addChild(s[1]);  // a child with a high global z still goes last
    root->addChild(s[2]);
    root->addChild(s[3]);
    root->addChild(s[4]);
    frame(*root);
    ASSERT_EQ(r.batches.size(), 5u);
    // Sorted by value this gives -1, then the two zeros, then the two fives. Within each pair the
    // sprite visited first comes first.
    std::vector<Texture2D*> expected = {s[3]->getTexture(), s[0]->getTexture(), s[2]->getTexture(),
                                        s[1]->getTexture(), s[4]->getTexture()};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r.batches[i].texture, expected[i]) << i;
}

TEST_F(RenderQueueTest, NestedClipsIntersectAndRestore) {
    auto tex = solidTexture(2, 2, {255, 255, 255, 255});
    auto root = Node::create();
    auto outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    outer->setPosition(10, 10);
    auto inner = ClippingRectangleNode::create(Rect(50, 50, 100, 100));  // in outer's space
    auto deep = Sprite::createWithTexture(tex.get());
    auto mid = Sprite::createWithTexture(tex.get());
    auto after = Sprite::createWithTexture(tex.get());
    root->addChild(outer);
    outer->addChild(inner);
    inner->addChild(deep);
    // Local z 1 puts this sprite after inner, so it is drawn once inner's clip has been popped.
    outer->addChild(mid, 1);
    root->addChild(after);
    frame(*root);
    ASSERT_EQ(r.batches.size(), 3u);
    EXPECT_TRUE(r.batches[0].clipped);
    // In world space outer covers 10 to 110 and inner 60 to 160 on both axes. They share 60 to
    // 110, a square of 50.
    EXPECT_EQ(r.batches[0].clip, Rect(60, 60, 50, 50));
    EXPECT_TRUE(r.batches[1].clipped);
    EXPECT_EQ(r.batches[1].clip, Rect(10, 10, 100, 100));
    EXPECT_FALSE(r.batches[2].clipped);

    // Disjoint nested rectangles clip everything away.
    inner->setClippingRegion(Rect(500, 500, 10, 10));
    frame(*root);
    // The sprite inside inner no longer produces a batch, so batch 0 is now the one from mid.
    ASSERT_EQ(r.batches.size(), 2u);
    EXPECT_EQ(r.batches[0].clip, Rect(10, 10, 100, 100));
}

TEST_F(RenderQueueTest, UnbalancedPushesEndWithTheFrame) {
    auto tex = solidTexture(2, 2, {255, 255, 255, 255});
    r.beginFrame({0, 0, 0, 1});
    r.popClip();  // a stray pop is harmless
    r.popRenderTarget();
    // Neither this clip nor the render target below is popped, so endFrame has to unwind both.
    r.pushClip(Rect(0, 0, 5, 5));
    auto target = Texture2D::createRenderTarget(8, 8);
    r.pushRenderTarget(target.get(), nullptr);
    Sprite::createWithTexture(tex.get())->visit(r, AffineTransform::identity());
    r.endFrame();
    ASSERT_EQ(r.batches.size(), 1u);
    EXPECT_FALSE(r.batches[0].clipped);  // a new target starts unclipped
    EXPECT_EQ(r.log.back(), "noclip");
    // Only the presence of the switch back to the screen is checked, not its place in the log.
    EXPECT_NE(std::find(r.log.begin(), r.log.end(), "screen"), r.log.end());
}

TEST_F(RenderQueueTest, SpriteQuadFollowsTransformColourAndTrim) {
    auto tex = solidTexture(64, 32, {255, 255, 255, 255});
    // The frame is the right half of the texture. It was trimmed from a 48 x 40 picture, and its
    // centre lies (4, -2) away from that picture's centre.
    auto frame = SpriteFrame::create(tex, Rect(32, 0, 32, 32), false, Vec2(4, -2), Size(48, 40));
    auto s = Sprite::createWithSpriteFrame(frame.get());
    EXPECT_EQ(s->getContentSize(), Size(48, 40));
    // With the anchor at the corner, the position is the lower-left of the untrimmed 48 x 40 box,
    // and the trim offsets add directly to (100, 200).
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(100, 200);
    s->setColor({255, 0, 0});
    s->setOpacity(128);
    // The local variable frame hides the fixture's method, hence this->.
    this->frame(*s);
    ASSERT_EQ(r.batches.size(), 1u);
    const auto& v = r.batches[0].vertices;
    // (48-32)/2 + 4 = 12 across, (40-32)/2 - 2 = 2 up.
    EXPECT_EQ(v[0].pos, Vec2(112, 202));
    // The opposite corner is 32 further along each axis: 112 + 32 and 202 + 32.
    EXPECT_EQ(v[3].pos, Vec2(144, 234));
    // The frame starts at texel 32 of 64 and ends at 64 of 64.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[3].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);  // bottom of the picture is the texture's last row
    // Without premultiplication the opacity goes into alpha only and red stays at 255.
    EXPECT_EQ(v[0].color, (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(r.batches[0].blend, BlendFunc::NonPremultiplied);

    // Premultiplied blending scales the colour by the opacity; flipping mirrors.
    s->setBlendFunc(BlendFunc::Premultiplied);
    s->setFlippedX(true);
    this->frame(*s);
    const auto& w = r.batches[0].vertices;
    EXPECT_EQ(w[0].color, (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(w[0].pos, Vec2(104, 202));  // 48 - 12 - 32 = 4 from the left
    // The vertex on the left now samples the right end of the frame.
    EXPECT_FLOAT_EQ(w[0].uv.x, 1.0f);
}

TEST_F(RenderQueueTest, DrawNodeShapesAreSolidTriangles) {
    auto d = DrawNode::create();
    d->drawSolidRect(Vec2(0, 0), Vec2(10, 20), {1, 0, 0, 1});
    d->drawLine(Vec2(0, 0), Vec2(100, 0), {0, 1, 0, 1});  // width 1
    // The fill has alpha 0 and must add no area, or the sum below would be 50 too high.
    d->drawPolygon({{0, 0}, {10, 0}, {0, 10}}, {0, 0, 0, 0}, 2, {1, 1, 1, 1});  // outline only
    d->setOpacity(51);
    frame(*d);
    ASSERT_EQ(r.batches.size(), 1u);
    EXPECT_EQ(r.batches[0].texture, nullptr);
    // Opacity 51 of 255 scales the shape's full alpha down to 51.
    EXPECT_EQ(r.batches[0].vertices[0].color, (Color4B{255, 0, 0, 51}));
    double outline = 2 * (10 + 10 + std::sqrt(200.0));
    EXPECT_NEAR(r.area(), 200 + 100 + outline, 1e-3);
    d->drawDot(Vec2(0, 0), 10, {1, 1, 1, 1});
    // Drops the earlier shapes as well as the dot, so the next frame has nothing to submit.
    d->clear();
    frame(*d);
    EXPECT_TRUE(r.batches.empty());
}

TEST_F(RenderQueueTest, ParallaxChildrenMoveByTheirRatio) {
    auto p = ParallaxNode::create();
    auto far = Node::create(), near = Node::create();
    p->addChild(far, 0, Vec2(0.5f, 1), Vec2(10, 0));
    p->addChild(near, 1, Vec2(2, 0), Vec2(0, 5));
    p->setPosition(100, 40);
    frame(*p);
    // A child lands at the parent's position times its ratio plus its offset: 100 x 0.5 + 10 = 60
    // and 40 x 1 + 0 = 40.
    EXPECT_EQ(far->convertToWorldSpace(Vec2()), Vec2(60, 40));
    // A ratio of 0 pins the axis to its offset: x is 100 x 2 + 0 = 200, y is 40 x 0 + 5 = 5.
    EXPECT_EQ(near->convertToWorldSpace(Vec2()), Vec2(200, 5));
    // A child removed through the plain Node interface is simply forgotten.
    static_cast<Node&>(*p).removeChild(far.get());
    p->setPosition(0, 0);
    frame(*p);
    // With the parent at the origin the ratio has no effect and only the offset remains.
    EXPECT_EQ(near->getPosition(), Vec2(0, 5));
}

}  // namespace
