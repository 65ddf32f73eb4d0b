#pragma once
// Animation: a list of sprite frames shown one after another, each for
// delayPerUnit seconds, repeated `loops` times. Animate plays it on a sprite.
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    static IntrusivePtr<Animation> create();
    static IntrusivePtr<Animation> create(std::vector<IntrusivePtr<SpriteFrame>> frames, float delayPerUnit,
                                          unsigned loops = 1);

    void addSpriteFrame(const IntrusivePtr<SpriteFrame>& frame);
    const std::vector<IntrusivePtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float d) { delay_ = d > 0 ? d : 0; }
    unsigned getLoops() const { return loops_; }
    // Puts the sprite's frame from before the animation back when it ends.
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool v) { restore_ = v; }
    // One pass over all frames, in seconds.
    float getDuration() const { return delay_ * float(frames_.size()); }

private:
    std::vector<IntrusivePtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Shows the animation's frames over its duration (frames x delay x loops);
// works on sprites only and does nothing on other nodes.
class Animate : public ActionInterval {
public:
    static IntrusivePtr<Animate> create(const IntrusivePtr<Animation>& animation);

    Animation* getAnimation() const { return animation_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;

private:
    IntrusivePtr<Animation> animation_;
    IntrusivePtr<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace eng
