#pragma once
// Scroller: the pan-and-pinch-zoom container of the battle and campaign
// maps. Its owner adds the map to it and hands it the screen's touches; it
// keeps a scroll position and a scale that always keep the content covering
// the visible area (never below the covering scale, never above the
// maximum), and reports whether the gesture has become a scroll or a zoom,
// so that the owner does not take it for a tap. The mouse wheel zooms about
// the pointer. The node takes the view at its next update.
//
//   auto scroller = eng::make<Scroller>();
//   scroller->setVisibled(visibleSize);
//   scroller->setContent(mapSize);
//   bool moved = scroller->touchesMoved(touches);
#include <vector>

#include "engine/EventListenerMouse.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

class Scroller : public eng::Layer {
public:
    static constexpr float kMoveThreshold = 50;
    static constexpr float kWheelStep = 0.2f;

    static eng::IntrusivePtr<Scroller> create() { return eng::make<Scroller>(); }
    bool init() override;

    // The visible area (also the node's content size) and the content size.
    void setVisibled(const eng::Size& size);
    // A new visible area for a view already shown: the content point at the
    // centre of the view stays at its centre as far as the limits allow. A
    // view zoomed out as far as it went is zoomed out as far as it goes at
    // the new size; any other keeps its scale, raised when the content no
    // longer covers the view.
    void resizeView(const eng::Size& size);
    const eng::Size& getVisibled() const { return visibleSize_; }
    void setContent(const eng::Size& size) { contentSize_ = size; }
    void setMaxScale(float scale) { maxScale_ = scale; }

    // Zooms about point (in the parent's space) to the requested scale.
    void setScroll(float scale, const eng::Vec2& point);
    void setScrollPosition(const eng::Vec2& point) { scrollPosition_ = point; }
    const eng::Vec2& getScrollPosition() const { return scrollPosition_; }
    float getScrollScale() const { return scale_; }

    // The requested scale kept between the covering scale and the maximum.
    float fitScale(float scale) const;
    // A position kept so that the content, at the node's scale, covers the view.
    eng::Vec2 fitPosition(const eng::Vec2& point) const;

    // Touch gestures; the results are the moved flag of the gesture.
    bool touchesBegan(const std::vector<eng::Touch*>& touches);
    bool touchesMoved(const std::vector<eng::Touch*>& touches);
    bool touchesEnded(const std::vector<eng::Touch*>& touches);
    void touchesCancelled(const std::vector<eng::Touch*>& touches);
    int getTouchState() const { return touchState_; }

    void update(float dt) override;
    // A view that filled the old design area fills the new one (resizeView).
    void onScreenSizeChanged(const eng::Size& from, const eng::Size& to) override;
    void onEnter() override;
    void onExit() override;

private:
    void zoom(const eng::Vec2& point, float requested);
    eng::Vec2 fitPosition(const eng::Vec2& point, float scale) const;
    void onMouseScroll(eng::EventMouse* event);
    static bool sameTouch(const eng::IntrusivePtr<eng::Touch>& slot, const eng::Touch* touch);

    int touchState_ = 0;
    bool moved_ = false;
    eng::IntrusivePtr<eng::Touch> firstTouch_, secondTouch_;
    eng::Vec2 firstStart_, secondStart_;
    float currentDistance_ = 0, initialDistance_ = 0;
    eng::Size visibleSize_, contentSize_;
    float maxScale_ = 2.0f;
    eng::Vec2 gestureStart_;
    eng::Vec2 scrollPosition_;
    float scale_ = 1.0f;
    eng::IntrusivePtr<eng::EventListenerMouse> mouse_;
};
