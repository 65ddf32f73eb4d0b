/*
 * Runs the game frame by frame and owns the scene stack, the scheduler, the action manager, the
 * event dispatcher and the mapping between window pixels and design points. Calls that push,
 * replace, pop or end edit the stack at once but only record the switch in next_ and pending_.
 * mainLoop() advances the scheduler, lets applyPendingScene() do the recorded switch between
 * updates, then draws the running scene and the overlay. So running_ may lag behind the top of the
 * stack until the switch is applied.
 */
#include "engine/Director.h"

#include <algorithm>
#include <climits>

#include "engine/Renderer.h"

namespace eng {

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    reset();
}

void Director::reset() {
    if (overlay_) {
        overlay_->onExit();
        overlay_->cleanup();
        overlay_->removeAllChildren(true);
        overlay_.reset();
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    for (auto& s : stack_) s->cleanup();
    stack_.clear();
    running_.reset();
    next_.reset();
    pending_ = Pending::None;
    ended_ = false;
    animating_ = true;
    totalFrames_ = 0;
    deltaTime_ = 0;
    // This also drops the action manager's own update, so it has to be registered again below. The
    // constructor calls reset() to get that first registration.
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1);
    updatesPerFrame_ = 1;
    actionManager_->removeAllActions();
    dispatcher_->removeAllEventListeners();
    // Actions run first in every frame, on the scaled time.
    scheduler_->scheduleUpdate(actionManager_.get(), INT_MIN, [this](float dt) { actionManager_->update(dt); });
}

void Director::runWithScene(const IntrusivePtr<Scene>& scene) {
    if (!scene) return;
    if (stack_.empty()) pushScene(scene);
    else replaceScene(scene);
}

void Director::pushScene(const IntrusivePtr<Scene>& scene) {
    if (!scene) return;
    // The stack changes now while running_ stays as it is, so code later in the same update still
    // runs under the old scene.
    stack_.push_back(scene);
    next_ = scene;
    pending_ = Pending::Push;
}

void Director::replaceScene(const IntrusivePtr<Scene>& scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    stack_.back() = scene;
    next_ = scene;
    pending_ = Pending::Replace;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    // Popping the last scene leaves nothing to return to, so it ends the run instead.
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    pending_ = Pending::Pop;
}

void Director::end() { pending_ = Pending::End; }

void Director::applyPendingScene() {
    if (pending_ == Pending::None) return;
    Pending what = pending_;
    // Cleared before any scene callback runs, so a switch requested from onExit() or onEnter() is
    // kept for the next call.
    pending_ = Pending::None;
    if (what == Pending::End) {
        IntrusivePtr<Scene> old = running_;
        running_.reset();
        next_.reset();
        if (old) {
            old->onExit();
            old->cleanup();
        }
        for (auto& s : stack_) s->cleanup();
        stack_.clear();
        ended_ = true;
        return;
    }
    IntrusivePtr<Scene> next = std::exchange(next_, nullptr);
    // Pushing a scene and popping it within one update leads back to the running scene, which then
    // gets no exit or enter calls.
    if (!next || next == running_) return;
    IntrusivePtr<Scene> old = running_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        // After a push the old scene is still on the stack and will be resumed, so it keeps its
        // actions and callbacks; after a replace or pop it is cleaned up.
        bool kept = std::find(stack_.begin(), stack_.end(), old) != stack_.end();
        if (!kept) old->cleanup();
    }
    running_ = next;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (ended_) return;
    deltaTime_ = animating_ ? dt : 0;
    if (animating_) {
        int steps = 1;
        float step = dt;
        if (fixedStep_ > 0) {
            stepTime_ += dt;
            // With a step of 0.25, 0.125 carried over and a dt of 0.5, this takes two steps and
            // carries 0.125 into the next frame. Reaching the cap discards the remainder, so a
            // stall isn't caught up later.
            for (steps = 0; stepTime_ >= fixedStep_ && steps < kMaxStepsPerFrame; ++steps) stepTime_ -= fixedStep_;
            if (steps == kMaxStepsPerFrame) stepTime_ = 0;
            step = fixedStep_;
        }
        for (int i = 0; i < steps * updatesPerFrame_; ++i) {
            scheduler_->update(step);
            // Scene switches are applied between updates, so the next update already runs with the
            // new scene. The last one is left to the call below, which also runs when paused or
            // when no step was due.
            if (i + 1 < steps * updatesPerFrame_) applyPendingScene();
        }
    }
    applyPendingScene();
    if (animating_ && renderer_ && running_) {
        renderer_->beginFrame({0, 0, 0, 1});
        running_->visit(*renderer_, AffineTransform::identity());
        // The overlay goes after everything the scene queued, whatever
        // their global z-order.
        if (overlay_ && overlay_->getChildrenCount() > 0) {
            renderer_->flush();
            overlay_->visit(*renderer_, AffineTransform::identity());
        }
        renderer_->endFrame();
    }
    if (animating_) ++totalFrames_;
}

Node& Director::getOverlay() {
    if (!overlay_) {
        overlay_ = Node::create();
        overlay_->setName("overlay");
        overlay_->onEnter();
    }
    return *overlay_;
}

void Director::setFrameSize(const Size& s) {
    frameSize_ = s;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    const Size from = designSize_;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateViewport();
    if (from != designSize_) followScreenSize(from, designSize_);
}

void Director::followScreenSize(const Size& from, const Size& to) {
    // The running scene is on the stack; a scene waiting to run already is.
    const std::vector<IntrusivePtr<Scene>> scenes = stack_;
    // The loop walks a copy, so a scene that changes the stack while laying itself out can't
    // invalidate it.
    for (const auto& scene : scenes) scene->followScreenSize(from, to);
    // After a replace or pop that is not yet applied, the running scene is no longer on the stack
    // and must be told separately.
    if (running_ && std::find(scenes.begin(), scenes.end(), running_) == scenes.end())
        running_->followScreenSize(from, to);
    if (overlay_) overlay_->followScreenSize(from, to);
}

void Director::updateViewport() {
    // An empty frame or design size would make a scale zero or undefined; a scale of 1 keeps the
    // divisions in convertToGL() valid.
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::ShowAll) scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    float w = designSize_.width * scaleX_, h = designSize_.height * scaleY_;
    // A 1000x500 design in a 2000x2000 frame has scales 2 and 4. ShowAll takes 2 for both and
    // centres a 2000x1000 viewport at (0, 500); ExactFit fills the frame.
    viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 Director::convertToGL(const Vec2& p) const {
    // Frame y grows downwards; design y grows upwards from the bottom border.
    float x = (p.x - viewport_.origin.x) / scaleX_;
    // In that same frame, pixel (100, 600) gives x = 50 and y = (2000 - 600 - 500) / 2 = 450.
    float y = (frameSize_.height - p.y - viewport_.origin.y) / scaleY_;
    return {x, y};
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return {p.x * scaleX_ + viewport_.origin.x, frameSize_.height - (p.y * scaleY_ + viewport_.origin.y)};
}

}  // namespace eng
