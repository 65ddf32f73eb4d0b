/*
 * Implements the clickable items of a menu: the base item holds a callback and a touch area, and
 * the sprite item adds an image for each state. State changes set a flag in the base class, then
 * updateImagesVisibility() picks the image from the flags. The images are both children of the
 * item and held in slots, and replaceImage() keeps the two in step when an image is swapped.
 */
#include "engine/MenuItem.h"

namespace eng {

// --- MenuItem ------------------------------------------------------------------

IntrusivePtr<MenuItem> MenuItem::create(Callback callback) {
    IntrusivePtr<MenuItem> item(new MenuItem());
    if (!item->initWithCallback(std::move(callback))) return nullptr;
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    // Lets a tint or fade set on the item reach its child nodes too, such as the images.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setCallback(std::move(callback));
    return true;
}

void MenuItem::activate() {
    // A disabled item, or one without a callback, ignores activation.
    if (!enabled_ || !callback_) return;
    // Holds a reference until the callback has returned, since the callback may drop the last
    // other one.
    IntrusivePtr<MenuItem> keep(this);
    Callback callback = callback_;  // the callback may replace itself
    callback(this);
}

// For position (100, 50), size 40 x 20 and anchor 0.5, the rectangle starts at (80, 40) and is 40
// x 20.
Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    Vec2 anchor = getAnchorPoint();
    return Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y, size.width,
                size.height);
}

// --- MenuItemSprite ------------------------------------------------------------

IntrusivePtr<MenuItemSprite> MenuItemSprite::create(const IntrusivePtr<Node>& normal,
                                                    const IntrusivePtr<Node>& selected,
                                                    const IntrusivePtr<Node>& disabled, Callback callback) {
    IntrusivePtr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithNormalSprite(normal, selected, disabled, std::move(callback))) return nullptr;
    return item;
}

bool MenuItemSprite::initWithNormalSprite(const IntrusivePtr<Node>& normal, const IntrusivePtr<Node>& selected,
                                          const IntrusivePtr<Node>& disabled, Callback callback) {
    // Runs first to set up the anchor, cascading and callback; the image setters then add the
    // children and the content size.
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the image in one slot: the old node is detached, the new one stored and, if it has no
// parent, added as a child. The slot is a reference to a member, so the three setters share this
// code. A null image just empties the slot.
void MenuItemSprite::replaceImage(IntrusivePtr<Node>& slot, const IntrusivePtr<Node>& image) {
    // Setting the same image again must not remove and re-add the child.
    if (slot == image) return;
    // The old image may have been moved to another parent since; then it is no longer this item's
    // to remove.
    if (slot && slot->getParent() == this) removeChild(slot.get(), true);
    slot = image;
    // An image that is already a child, because it serves another state, is not added a second
    // time.
    if (image && image->getParent() != this) {
        // An image that belongs elsewhere is not stolen from its parent.
        if (image->getParent()) {
            slot.reset();
            return;
        }
        image->setAnchorPoint({0, 0});
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(const IntrusivePtr<Node>& image) {
    replaceImage(normalImage_, image);
    // Reads the slot and not the argument, because replaceImage() leaves the slot empty when the
    // image belongs to another parent. The size is then zero, and so is the touch area.
    setContentSize(normalImage_ ? normalImage_->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(const IntrusivePtr<Node>& image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(const IntrusivePtr<Node>& image) {
    replaceImage(disabledImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base call comes first because it sets the flag that updateImagesVisibility() reads.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback for a state without its own image. Disabled goes before
    // selected, so an item disabled while pressed shows its disabled image.
    Node* shown = normalImage_.get();
    if (!enabled_ && disabledImage_) shown = disabledImage_.get();
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_.get();
    // One node may serve several states; hide first, then show the chosen one.
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()})
        if (image) image->setVisible(false);
    if (shown) shown->setVisible(true);
}

}  // namespace eng
