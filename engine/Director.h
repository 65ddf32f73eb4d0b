#pragma once
// Director: the one object that runs the game's frames. It keeps the scene
// stack, the view (window size, design resolution and its scaling), the
// scheduler, the action manager and the event dispatcher.
#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace eng {

class Renderer;

enum class ResolutionPolicy {
    ShowAll,   // the whole design area visible, uniform scale, borders
    ExactFit,  // stretched to the frame
};

class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }

    // --- scene stack (changes take effect at the end of the current frame) ---
    void runWithScene(const IntrusivePtr<Scene>& scene);
    void pushScene(const IntrusivePtr<Scene>& scene);
    void replaceScene(const IntrusivePtr<Scene>& scene);
    void popScene();
    void end();
    Scene* getRunningScene() const { return running_.get(); }
    size_t getSceneCount() const { return stack_.size(); }
    // The scene stack, bottom to top.
    const std::vector<IntrusivePtr<Scene>>& getSceneStack() const { return stack_; }
    bool isEnded() const { return ended_; }

    // --- view -------------------------------------------------------------
    // The window (or offscreen target) size in pixels.
    void setFrameSize(const Size& s);
    const Size& getFrameSize() const { return frameSize_; }
    // When the size changes, every node of the scene stack and of the
    // overlay hears it (Node::followScreenSize), so screens built for the old
    // size lay themselves out again for the new one.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    // Pixels per design point, and where the design area sits in the frame.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Rect getViewport() const { return viewport_; }
    // Frame pixels (origin top left, y down) to design points (y up), and back.
    Vec2 convertToGL(const Vec2& framePoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // --- frames -------------------------------------------------------------
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }
    // One frame: scheduler and actions advance by dt, the scene stack
    // settles, and the running scene is drawn when there is a renderer.
    void mainLoop(float dt);
    // With a fixed step, a frame's time is gathered and the scheduler
    // advances in whole steps of that length (none, one or a few a frame, at
    // most kMaxStepsPerFrame; a longer stall is dropped), so what it runs —
    // the battle — takes the same steps whatever the frame rate. 0: the
    // scheduler advances by each frame's time.
    static constexpr int kMaxStepsPerFrame = 6;
    void setFixedStep(float step) { fixedStep_ = step; stepTime_ = 0; }
    // The scheduler advances this many times each frame (each by the frame's
    // time, or its fixed steps): a replay watched at x2 or x4.
    void setUpdatesPerFrame(int n) { updatesPerFrame_ = n < 1 ? 1 : n; }
    int getUpdatesPerFrame() const { return updatesPerFrame_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // Drops every scene, callback, action and listener (tests, shutdown).
    void reset();

    // --- overlay --------------------------------------------------------------
    // A running node drawn above the running scene and outside every scene:
    // developer views and short notes live here. Scene dumps and the scene's
    // touch order never see it, and switching scenes leaves it alone; its
    // actions and updates run as any node's. Made on first use.
    Node& getOverlay();
    // The overlay when it has been made, else null.
    const Node* findOverlay() const { return overlay_.get(); }

private:
    Director();
    void applyPendingScene();
    void updateViewport();
    void followScreenSize(const Size& from, const Size& to);

    enum class Pending { None, Push, Replace, Pop, End };

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::vector<IntrusivePtr<Scene>> stack_;
    IntrusivePtr<Scene> running_;
    IntrusivePtr<Scene> next_;
    IntrusivePtr<Node> overlay_;
    Pending pending_ = Pending::None;
    bool ended_ = false;

    Size frameSize_{1920, 1080};
    Size designSize_{1920, 1080};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_{0, 0, 1920, 1080};

    Renderer* renderer_ = nullptr;
    bool animating_ = true;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    float fixedStep_ = 0;
    float stepTime_ = 0;
    int updatesPerFrame_ = 1;
};

}  // namespace eng
