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

eng::IntrusivePtr<eng::Sprite> IndicatorNode::makeBar(const eng::Color3B& color, int z) {
    eng::IntrusivePtr<eng::Sprite> bar = loaderServices::sprite("images/square.png");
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
