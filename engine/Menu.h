#pragma once
// Menu: a full-screen layer whose MenuItem children react to touches. A touch
// that starts on an enabled, visible item is claimed (and swallowed); the
// selection follows the finger from item to item, and releasing the finger
// over the selected item activates it. Releasing elsewhere, a cancelled
// touch, or the menu leaving the stage activates nothing. A second finger is
// ignored while one is being tracked. Subclasses may override the touch
// handlers and getItemForTouch.
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

namespace eng {

class Menu : public Layer {
public:
    static IntrusivePtr<Menu> create();
    static IntrusivePtr<Menu> createWithItems(const std::vector<IntrusivePtr<MenuItem>>& items);
    bool init() override { return initWithItems({}); }
    // The menu fills the visible area and sits at its centre, ignoring its
    // anchor; items are children placed in the menu's space.
    bool initWithItems(const std::vector<IntrusivePtr<MenuItem>>& items);

    void addItem(const IntrusivePtr<MenuItem>& item) { addChild(item); }

    // A disabled menu claims no touches.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Stacks the items top to bottom (left to right), centred on the menu's
    // origin, with padding between them.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontallyWithPadding(float padding);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onExit() override;

protected:
    // The front-most enabled, visible item whose rect() holds the touch.
    virtual MenuItem* getItemForTouch(Touch* touch);
    std::vector<MenuItem*> items() const;

private:
    void dropSelection();

    IntrusivePtr<EventListenerTouchOneByOne> listener_;
    IntrusivePtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace eng
