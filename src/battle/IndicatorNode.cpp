#include "battle/IndicatorNode.h"

#include <algorithm>

#include "framework/LoaderServices.h"

eng::IntrusivePtr<IndicatorNode> IndicatorNode::create(const std::string& name, const eng::Color3B& background,
                                                       const eng::Color3B& foreground) {
    return eng::make<IndicatorNode>(name, background, foreground);
}

bool IndicatorNode::init(const std::string& name, const eng::Color3B& background, const eng::Color3B& foreground) {
    if (!eng::Node::init()) return false;
    setName(name);
    background_ = makeBar(background, -1);
    foreground_ = makeBar(foreground, 1);
    return true;
}

// The white square of the units' atlas, cut to one texel in its middle, so
// that the bars are the same 1x1 picture as "images/square.png" but drawn
// from the texture of the units under them: a crowd of wounded creeps is
// then one batch instead of two per creep.
eng::IntrusivePtr<eng::Sprite> IndicatorNode::squareSprite() {
    eng::IntrusivePtr<eng::SpriteFrame> frame = loaderServices::spriteFrame("units::square.png");
    eng::IntrusivePtr<eng::Sprite> bar;
    if (frame && frame->getRect().size.width >= 3 && frame->getRect().size.height >= 3)
        bar = eng::Sprite::createWithSpriteFrame(frame.get());
    if (!bar) return loaderServices::sprite("images/square.png");
    const eng::Rect r = frame->getRect();
    bar->setTextureRect(eng::Rect(r.origin.x + r.size.width / 2 - 0.5f, r.origin.y + r.size.height / 2 - 0.5f, 1, 1));
    bar->setResourceName("units::square.png");
    return bar;
}

eng::IntrusivePtr<eng::Sprite> IndicatorNode::makeBar(const eng::Color3B& color, int z) {
    eng::IntrusivePtr<eng::Sprite> bar = squareSprite();
    // Without the picture the bar still keeps its geometry, so the unit works.
    if (!bar) bar = eng::Sprite::create();
    bar->setAnchorPoint(eng::Vec2(0, 0));
    bar->setScale(kWidth, kHeight);
    bar->setColor(color);
    addChild(bar, z);
    return bar;
}

void IndicatorNode::setProgress(float p) {
    progress_ = std::clamp(p, 0.f, 1.f);
    foreground_->setScaleX(progress_ * kWidth);
}
