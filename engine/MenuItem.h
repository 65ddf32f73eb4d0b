#pragma once
// MenuItem: a node a Menu can select and activate. Activation calls the
// item's callback with the item as sender. MenuItemSprite shows one of three
// image nodes (normal, selected, disabled) of any node type; games derive
// their own buttons from it and override selected(), unselected(),
// activate() or rect().
#include <functional>

#include "engine/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static IntrusivePtr<MenuItem> create(Callback callback = {});
    bool init() override { return initWithCallback({}); }
    bool initWithCallback(Callback callback);

    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Calls the callback when enabled; the item stays alive during the call
    // even when the callback removes it.
    virtual void activate();
    // The finger is on the item / has left it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The area that reacts to touches, in the parent's space: the content
    // size placed around the position by the anchor point; scale and
    // rotation are ignored, so press effects do not move it.
    virtual Rect rect() const;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    // A missing selected or disabled image leaves the normal one showing.
    static IntrusivePtr<MenuItemSprite> create(const IntrusivePtr<Node>& normal, const IntrusivePtr<Node>& selected,
                                               const IntrusivePtr<Node>& disabled, Callback callback = {});
    static IntrusivePtr<MenuItemSprite> create(const IntrusivePtr<Node>& normal, const IntrusivePtr<Node>& selected,
                                               Callback callback = {}) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool initWithNormalSprite(const IntrusivePtr<Node>& normal, const IntrusivePtr<Node>& selected,
                              const IntrusivePtr<Node>& disabled, Callback callback);

    // Each image becomes a child anchored at its bottom left corner; the
    // normal image gives the item its content size. Null removes the image.
    Node* getNormalImage() const { return normalImage_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabledImage_.get(); }
    virtual void setNormalImage(const IntrusivePtr<Node>& image);
    virtual void setSelectedImage(const IntrusivePtr<Node>& image);
    virtual void setDisabledImage(const IntrusivePtr<Node>& image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    // Shows the image for the current state and hides the others.
    virtual void updateImagesVisibility();

private:
    void replaceImage(IntrusivePtr<Node>& slot, const IntrusivePtr<Node>& image);

    IntrusivePtr<Node> normalImage_, selectedImage_, disabledImage_;
};

}  // namespace eng
