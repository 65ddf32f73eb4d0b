/*
 * Plays a list of sprite frames as a timed action. The animation holds the frames and timing, and
 * the action turns progress into a frame index, touching the sprite only when that index changes.
 * Actions made by cloning share one animation, while a reversed action gets its own.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace eng {

IntrusivePtr<Animation> Animation::create() { return IntrusivePtr<Animation>(new Animation()); }

IntrusivePtr<Animation> Animation::create(std::vector<IntrusivePtr<SpriteFrame>> frames, float delayPerUnit,
                                          unsigned loops) {
    auto a = create();
    // Empty frames are dropped, so they take up no time either.
    for (auto& f : frames)
        if (f) a->frames_.push_back(f);
    a->setDelayPerUnit(delayPerUnit);
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrame(const IntrusivePtr<SpriteFrame>& frame) {
    if (frame) frames_.push_back(frame);
}

IntrusivePtr<Animate> Animate::create(const IntrusivePtr<Animation>& animation) {
    if (!animation) return nullptr;
    IntrusivePtr<Animate> a(new Animate());
    a->animation_ = animation;
    // The length is fixed here: 4 frames of 0.1 s with 2 loops last 0.8 s, even if the animation
    // is changed later.
    a->initWithDuration(animation->getDuration() * float(animation->getLoops()));
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    original_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame())
        original_ = sprite->getSpriteFrame();
}

void Animate::stop() {
    // Must come before the base class's stop, which clears the target.
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && original_) sprite->setSpriteFrame(original_.get());
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // Zero loops count as one, as a total of 0 would make total - 1 wrap around.
    size_t loops = std::max(1u, animation_->getLoops());
    size_t total = frames.size() * loops;
    // Frame k shows from k/total of the duration; the last one stays at the end.
    size_t k = std::min(total - 1, size_t(t * float(total)));
    // With 4 frames and 2 loops, progress 0.6 gives k = 4 and so frame 0 of the second loop;
    // progress 1 is held at k = 7, frame 3.
    int index = int(k % frames.size());
    if (index != shown_) {
        sprite->setSpriteFrame(frames[size_t(index)].get());
        shown_ = index;
    }
}

IntrusivePtr<Action> Animate::clone() const {
    auto copy = Animate::create(animation_);
    copy->setTag(tag_);
    return copy;
}

IntrusivePtr<Action> Animate::reverse() const {
    std::vector<IntrusivePtr<SpriteFrame>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto a = Animation::create(std::move(frames), animation_->getDelayPerUnit(), animation_->getLoops());
    a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(a);
}

}  // namespace eng
