/*
 * Builds a menu button from up to three pictures, one for each state, with a copy of the text on
 * the pictures that exist, and runs its effects, sound, callback and observers. Setters remember
 * their last value and do work when it changes: picture setters recentre the pictures, and font
 * and text setters go through buildText. The engine item reports a click to on_click, which starts
 * the sound and calls the item's own callback at once or after a delay. Selecting and unselecting
 * scale the pictures unless a node event takes over.
 */
#include "framework/kxMenuItem.h"

#include <vector>

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "framework/AudioEngine.h"
#include "framework/ImageManager.h"
#include "framework/xmlLoader.h"

eng::IntrusivePtr<kxMenuItem> kxMenuItem::create(const std::string& normal, const std::string& selected,
                                                 const std::string& disabled, const std::string& font,
                                                 const std::string& text, const MenuCallback& callback) {
    eng::IntrusivePtr<kxMenuItem> item(new kxMenuItem());
    if (!item->initWithNormalImage(normal, selected, disabled, font, text, callback)) return nullptr;
    return item;
}

eng::IntrusivePtr<kxMenuItem> kxMenuItem::create(const std::string& normal, const std::string& selected,
                                                 const std::string& font, const std::string& text,
                                                 const MenuCallback& callback) {
    // The normal picture also serves as the disabled one.
    return create(normal, selected, normal, font, text, callback);
}

eng::IntrusivePtr<kxMenuItem> kxMenuItem::create(const std::string& normal, const std::string& selected,
                                                 const MenuCallback& callback) {
    return create(normal, selected, normal, {}, {}, callback);
}

eng::IntrusivePtr<kxMenuItem> kxMenuItem::create(const std::string& image, const MenuCallback& callback) {
    // One picture serves the normal and selected states; there is no disabled picture, font or
    // text.
    return create(image, image, {}, {}, {}, callback);
}

eng::IntrusivePtr<kxMenuItem> kxMenuItem::create() { return create({}, {}, {}, {}, {}, nullptr); }

bool kxMenuItem::initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const std::string& font, const std::string& text,
                                     const MenuCallback& callback) {
    // The engine item starts without pictures; the setters below supply them, so creation and
    // later changes share one path.
    if (!initWithNormalSprite(nullptr, nullptr, nullptr, nullptr)) return false;
    setCallback(callback);
    if (!NodeExt::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Pictures come before font and text, because buildText makes labels only for pictures that
    // exist. An empty font and text match the initial values and return early, so a plain picture
    // button gets no labels.
    setImageNormal(normal);
    setImageSelected(selected);
    setImageDisabled(disabled);
    setFont(font);
    setText(text);
    return true;
}

void kxMenuItem::setCallback(const MenuCallback& callback) {
    // The engine is given on_click whatever the callback is, so sound, events and observers work
    // even for an item with a null callback.
    eng::MenuItemSprite::setCallback([this](eng::Ref* sender) { on_click(sender); });
    itemCallback_ = callback;
}

bool kxMenuItem::setProperty(int number, const std::string& value) {
    // The name is only noted here; the base class still handles the property.
    if (number == xmlLoader::kCallback) callbackName_ = value;
    return NodeExt::setProperty(number, value);
}

bool kxMenuItem::setProperty(const std::string& name, const std::string& value) {
    if (name == "onselected") {
        setCallbackOnSelected(xmlLoader::get_callback_by_description(value));
        return true;
    }
    return NodeExt::setProperty(name, value);
}

// --- pictures -----------------------------------------------------------------

void kxMenuItem::setImageNormal(const std::string& path) {
    if (path == normalPath_) return;
    normalPath_ = path;
    eng::IntrusivePtr<eng::Sprite> image = ImageManager::shared().sprite(path);

    // What was put on the old picture (its label, badges) moves to the new one.
    std::vector<eng::IntrusivePtr<eng::Node>> moved;
    if (eng::Node* old = getNormalImage()) {
        // The copied list holds a reference to each child, which keeps the children alive between
        // the two pictures and lets the loop remove them without changing the list it walks.
        moved = old->getChildren();
        for (auto& child : moved) old->removeChild(child.get(), false);
    }
    setNormalImage(image);
    if (image) {
        // The children keep their drawing order and their positions; just the label is recentred
        // below, since the new picture may have another size.
        for (auto& child : moved) image->addChild(child, child->getLocalZOrder());
        image->setName("normal");
        if (labelNormal_) {
            const eng::Size& size = image->getContentSize();
            labelNormal_->setPosition(size.width / 2, size.height / 2);
        }
    }
    // The other two pictures are placed by the normal one's size, so they have to follow when it
    // changes.
    locateImages();
}

void kxMenuItem::setImageSelected(const std::string& path) {
    if (path == selectedPath_) return;
    selectedPath_ = path;
    eng::IntrusivePtr<eng::Sprite> image = ImageManager::shared().sprite(path);
    setSelectedImage(image);
    if (image) image->setName("selected");
    // Placement needs the normal picture; if that is still absent, nothing moves now and
    // setImageNormal places this picture later.
    locateImages();
    if (image && labelSelected_) {
        const eng::Size& size = image->getContentSize();
        labelSelected_->setPosition(size.width / 2, size.height / 2);
    }
}

void kxMenuItem::setImageDisabled(const std::string& path) {
    if (path == disabledPath_) return;
    disabledPath_ = path;
    eng::IntrusivePtr<eng::Sprite> image = ImageManager::shared().sprite(path);
    setDisabledImage(image);
    if (image) image->setName("disabled");
    locateImages();
    if (image && labelDisabled_) {
        const eng::Size& size = image->getContentSize();
        labelDisabled_->setPosition(size.width / 2, size.height / 2);
    }
}

// Centred pictures scale about their middles in the press effect.
void kxMenuItem::locateImages() {
    eng::Node* normal = getNormalImage();
    if (!normal) return;
    const eng::Size& size = normal->getContentSize();
    // All three share the middle of the normal picture: if it is 100 x 60, they are centred at
    // (50, 30) whatever their own sizes, so a state change does not shift the button.
    for (eng::Node* image : {normal, getSelectedImage(), getDisabledImage()}) {
        if (!image) continue;
        image->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        image->setPosition(size.width / 2, size.height / 2);
        image->setCascadeColorEnabled(true);
        image->setCascadeOpacityEnabled(true);
    }
}

// --- labels ----------------------------------------------------------------------

void kxMenuItem::setFont(const std::string& path) {
    if (path == fontPath_) return;
    fontPath_ = path;
    buildText();
}

void kxMenuItem::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    buildText();
}

void kxMenuItem::setSystemFontName(const std::string& name) {
    if (name == systemFont_) return;
    systemFont_ = name;
    buildText();
}

void kxMenuItem::setSystemFontSize(int size) {
    if (size == systemFontSize_) return;
    systemFontSize_ = size;
    buildText();
}

// Creates the missing labels and refreshes the existing ones, so it can run after any change of
// font or text. For each label the stretch and font are set before the string, because setString
// fits the text using both.
void kxMenuItem::buildText() {
    struct Slot {
        eng::Node* image;
        // A reference to the member, so a label created in the loop is stored in the item itself.
        eng::IntrusivePtr<Text>& label;
    };
    Slot slots[] = {{getNormalImage(), labelNormal_},
                    {getSelectedImage(), labelSelected_},
                    {getDisabledImage(), labelDisabled_}};
    for (Slot& slot : slots) {
        if (!slot.image) continue;
        const eng::Size& size = slot.image->getContentSize();
        if (!slot.label) {
            slot.label = Text::create();
            if (!slot.label) continue;
            slot.image->addChild(slot.label);
            slot.label->setName("text");
            slot.label->setCascadeColorEnabled(true);
            slot.label->setCascadeOpacityEnabled(true);
        }
        Text& label = *slot.label;
        // A stretch that is already set stays, including the one made here on an earlier pass.
        if (label.getStrech().empty()) {
            Strech fit;
            fit.mode = Strech::kMin;
            // A 200 x 100 picture leaves 140 x 80 for the text; text measuring 280 x 80 has the
            // ratios 0.5 and 1 and is shown at 0.5.
            fit.size = eng::Size(size.width * 0.7f, size.height * 0.8f);
            label.setStrech(fit);
        }
        // The bitmap font wins over the system font, which needs both a name and a size other than
        // -1. With neither, the label keeps the font it has.
        if (!fontPath_.empty()) {
            label.eng::Label::setBMFontFilePath(fontPath_);
        } else if (!systemFont_.empty() && systemFontSize_ != -1) {
            label.setTTFConfig(eng::TTFConfig{systemFont_, float(systemFontSize_)});
        }
        // A position of (0, 0) counts as not yet placed; a label moved elsewhere stays where it
        // is.
        if (label.getPosition() == eng::Vec2()) label.setPosition(size.width / 2, size.height / 2);
        label.setString(text_);
        label.updateContent();
    }
    // This covers every label, even one whose picture is gone and which the loop above skipped.
    for (Text* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()}) {
        if (label) label->setVisible(!text_.empty());
    }
}

// --- selection and activation --------------------------------------------------

void kxMenuItem::runScaleEffect(float scale, float duration) {
    for (eng::Node* image : {getNormalImage(), getSelectedImage()}) {
        if (!image) continue;
        // Ends a press or release effect still running, so that two of them do not pull the scale
        // in different directions.
        image->stopActionByTag(kScaleEffectTag);
        // The target scale is absolute, so a release that interrupts a press at 0.9 still ends at
        // exactly 1.
        auto effect = eng::EaseIn::create(eng::ScaleTo::create(duration, scale), 2.0f);
        effect->setTag(kScaleEffectTag);
        image->runAction(effect);
    }
}

void kxMenuItem::selected() {
    eng::MenuItemSprite::selected();
    // The built-in shrink is a fallback, used when runEvent returns false and the scale effect is
    // on.
    if (!runEvent("selected") && scaleEffect_) runScaleEffect(0.8f, 0.3f);
    // The callback receives the item and runs before the observers are told.
    if (onSelectedCallback_) onSelectedCallback_(this);
    observerSelected.pushevent();
}

void kxMenuItem::unselected() {
    eng::MenuItemSprite::unselected();
    // Restores full size in 0.2 seconds, a little faster than the 0.3 seconds of the press.
    if (!runEvent("unselected") && scaleEffect_) runScaleEffect(1.0f, 0.2f);
    observerUnselected.pushevent();
}

void kxMenuItem::on_click(eng::Ref* sender) {
    // The sound does not wait for the delay, so the player hears the click immediately.
    if (!sound_.empty()) AudioEngine::shared().playEffect(sound_);
    if (itemCallback_) {
        if (delayOnActivate_ == 0) {
            itemCallback_(sender);
        } else {
            // The callback as it is when the delay is over.
            auto call = eng::CallFunc::create([this, sender] {
                if (itemCallback_) itemCallback_(sender);
            });
            // The wait runs as an action on this item. It has no tag and replaces nothing, so a
            // second click during the delay adds a second call.
            runAction(eng::Sequence::create(eng::DelayTime::create(delayOnActivate_), call));
        }
    }
    // The event and observers follow an immediate callback but precede a delayed one: with a delay
    // of 0.5 they fire at the click and the callback half a second later.
    runEvent("activated");
    observerActivated.pushevent();
}

void kxMenuItem::setEnabled(bool enabled) {
    // Only a real change reaches the engine item.
    if (enabled != isEnabled()) eng::MenuItemSprite::setEnabled(enabled);
}

// The area comes from the normal picture's size and anchor, or the item's own when there is none.
// An 80 x 40 picture centred on an item at (100, 50) gives the origin (60, 30). The picture's
// scale is not used, so the press effect does not shrink the area.
eng::Rect kxMenuItem::rect() const {
    eng::Node* normal = getNormalImage();
    const eng::Size size = normal ? normal->getContentSize() : getContentSize();
    const eng::Vec2 anchor = normal ? normal->getAnchorPoint() : getAnchorPoint();
    return eng::Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y, size.width,
                     size.height);
}
