// Frame animation: frames over the duration, loops, restoring the first frame.
#include <gtest/gtest.h>

#include "support/RecordingRenderer.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace eng;

namespace {

TEST(AnimateTest, ShowsFramesInTurnAndRestoresWhenAsked) {
    Director::getInstance().reset();
    auto tex = solidTexture(40, 10, {255, 255, 255, 255});
    std::vector<IntrusivePtr<SpriteFrame>> frames;
    // The slices start at x 0, 10, 20 and 30, so the origin of the sprite's texture rect tells
    // which frame is shown.
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(tex, Rect(float(i * 10), 0, 10, 10)));
    auto original = SpriteFrame::create(tex, Rect(0, 0, 5, 5));
    // Four frames of 0.25 s over two loops give 4 * 0.25 * 2 = 2 s.
    auto anim = Animation::create(frames, 0.25f, 2);
    anim->setRestoreOriginalFrame(true);
    auto animate = Animate::create(anim);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);

    auto scene = Scene::create();
    auto sprite = Sprite::createWithSpriteFrame(original.get());
    scene->addChild(sprite);
    Director::getInstance().runWithScene(scene);
    // A step of zero time lets the director take up the scene without using any of the 2 s.
    Director::getInstance().mainLoop(0);
    sprite->runAction(animate);
    std::vector<float> shown;
    // Eight steps of 0.25 s reach the end exactly. The eighth already shows the restored frame, so
    // only the first seven origins are compared.
    for (int i = 0; i < 8; ++i) {
        Director::getInstance().mainLoop(0.25f);
        shown.push_back(sprite->getTextureRect().origin.x);
    }
    // The first step lands on frame 1 (0.25 s in); the second loop repeats.
    EXPECT_EQ((std::vector<float>(shown.begin(), shown.begin() + 7)),
              (std::vector<float>{10, 20, 30, 0, 10, 20, 30}));
    // Finished: the original frame is back.
    EXPECT_TRUE(sprite->isFrameDisplayed(original.get()));
    // The original is 5x5 and the animation frames 10x10, so the size shows that restoring also
    // resizes the sprite.
    EXPECT_EQ(sprite->getContentSize(), Size(5, 5));
    Director::getInstance().reset();
}

}  // namespace
