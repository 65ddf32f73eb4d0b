#pragma once
// IndicatorNode: a small two-colour bar shown on a unit (its health, its
// countdown). A background bar of full width lies below a foreground bar
// whose width follows the progress.
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class IndicatorNode : public eng::Node {
public:
    static constexpr float kWidth = 30;
    static constexpr float kHeight = 4;

    static eng::IntrusivePtr<IndicatorNode> create(const std::string& name, const eng::Color3B& background,
                                                   const eng::Color3B& foreground);
    using eng::Node::init;
    bool init(const std::string& name, const eng::Color3B& background, const eng::Color3B& foreground);

    // A white 1x1 picture for bars drawn over units: the middle of the units'
    // atlas square when that atlas is loaded, else "images/square.png".
    static eng::IntrusivePtr<eng::Sprite> squareSprite();

    // p is clamped to [0, 1].
    void setProgress(float p);
    float getProgress() const { return progress_; }
    eng::Sprite* getForeground() const { return foreground_.get(); }

private:
    eng::IntrusivePtr<eng::Sprite> makeBar(const eng::Color3B& color, int z);

    eng::IntrusivePtr<eng::Sprite> background_;
    eng::IntrusivePtr<eng::Sprite> foreground_;
    float progress_ = 1;
};
