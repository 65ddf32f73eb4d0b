#include "desktop/DemoScene.h"

#include <algorithm>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/IntervalActions.h"

using namespace eng;

namespace {

constexpr float kBallRadius = 40;
constexpr Size kButtonSize{320, 90};

IntrusivePtr<DrawNode> box(Size size, const Color4F& color) {
    auto n = DrawNode::create();
    n->setContentSize(size);
    n->drawSolidRect({0, 0}, {size.width, size.height}, color);
    return n;
}

Color4F darker(const Color4F& c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; }

}  // namespace

IntrusivePtr<DemoScene> DemoScene::create() { return make<DemoScene>(); }

IntrusivePtr<MenuItemSprite> DemoScene::button(const Color4F& color, MenuItem::Callback callback) {
    auto item = MenuItemSprite::create(box(kButtonSize, color), box(kButtonSize, darker(color)),
                                       box(kButtonSize, {0.4f, 0.4f, 0.4f, 1}), std::move(callback));
    return item;
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    Size visible = Director::getInstance().getVisibleSize();
    addChild(box(visible, {0.12f, 0.16f, 0.12f, 1}), -10);

    // Balls start spread across the screen with fixed speeds, so every run
    // looks the same.
    const Color4F colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1},
                               {0.5f, 0.9f, 0.4f, 1}, {0.8f, 0.4f, 0.9f, 1}};
    for (int i = 0; i < 5; ++i) {
        Ball ball;
        ball.node = DrawNode::create();
        ball.node->drawSolidCircle({0, 0}, kBallRadius, 32, colours[i]);
        ball.node->setPosition(visible.width * (0.15f + 0.17f * float(i)), visible.height * (0.3f + 0.1f * float(i)));
        ball.velocity = Vec2(180.0f + 40.0f * float(i), 260.0f - 70.0f * float(i));
        addChild(ball.node);
        balls_.push_back(ball);
    }

    auto spinner = box({120, 120}, {0.9f, 0.9f, 0.9f, 1});
    spinner->setAnchorPoint({0.5f, 0.5f});
    spinner->setPosition(visible.width - 160, visible.height - 160);
    spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    addChild(spinner);

    auto faster = button({0.3f, 0.7f, 0.3f, 1}, [this](Ref*) {
        ++activations_;
        Scheduler& s = Director::getInstance().getScheduler();
        s.setTimeScale(s.getTimeScale() == 1 ? 2 : 1);
    });
    auto quit = button({0.8f, 0.3f, 0.3f, 1}, [this](Ref*) {
        ++activations_;
        Director::getInstance().end();
    });
    menu_ = Menu::createWithItems({faster, quit});
    menu_->alignItemsVerticallyWithPadding(30);
    addChild(menu_, 10);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode code, Event*) {
        if (code == KeyCode::Back) Director::getInstance().end();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();  // starts with the scene
    return true;
}

void DemoScene::update(float dt) {
    Size visible = Director::getInstance().getVisibleSize();
    for (auto& ball : balls_) {
        Vec2 p = ball.node->getPosition() + ball.velocity * dt;
        if (p.x < kBallRadius || p.x > visible.width - kBallRadius) ball.velocity.x = -ball.velocity.x;
        if (p.y < kBallRadius || p.y > visible.height - kBallRadius) ball.velocity.y = -ball.velocity.y;
        p.x = std::clamp(p.x, kBallRadius, visible.width - kBallRadius);
        p.y = std::clamp(p.y, kBallRadius, visible.height - kBallRadius);
        ball.node->setPosition(p);
    }
}
