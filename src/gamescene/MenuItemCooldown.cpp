/*
 * Runs a menu button as a small state machine: taps, enabling and restarts become events, and the
 * entry action of the state they lead to changes the picture, overlay and enabled flag. update()
 * calls process() first and then, while filling, counts remaining_ down, moves the overlay and
 * pushes kEventFilled at zero. Pictures and duration can come from init() or later from
 * setProperty(), when the machine is already running, so several setters also refresh what is on
 * screen.
 */
#include "gamescene/MenuItemCooldown.h"

#include "framework/ImageManager.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

eng::IntrusivePtr<MenuItemCooldown> MenuItemCooldown::create() { return eng::make<MenuItemCooldown>(); }

eng::IntrusivePtr<MenuItemCooldown> MenuItemCooldown::create(const std::string& normal, const std::string& selected,
                                                             const std::string& disabled, const std::string& fill,
                                                             const std::string& onfill, float duration,
                                                             const MenuCallback& callback) {
    eng::IntrusivePtr<MenuItemCooldown> item(new MenuItemCooldown());
    if (!item->init(normal, selected, disabled, fill, onfill, duration, callback)) return nullptr;
    return item;
}

bool MenuItemCooldown::init() {
    if (!kxMenuItem::init()) return false;
    buildMachine();
    scheduleUpdate();
    return true;
}

bool MenuItemCooldown::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                            const std::string& fill, const std::string& onfill, float duration,
                            const MenuCallback& callback) {
    if (!kxMenuItem::initWithNormalImage(normal, {}, disabled, {}, {}, callback)) return false;
    // The parameter names differ from the fields: normal is the picture while filling, and fill is
    // the picture when ready.
    fillingImage_ = normal;
    selectedImage_ = selected;
    disabledImage_ = disabled;
    idleImage_ = fill;
    // No state exists yet, so getStateId() gives -1 and the overlay is made hidden; the entry
    // action of kStateFilling shows it.
    setImageNormalOnFill(onfill);
    setDuration(duration);
    buildMachine();
    scheduleUpdate();
    return true;
}

void MenuItemCooldown::buildMachine() {
    for (int e = kEventDisable; e <= kEventUnselect; ++e) add_event(e);
    // Enable is the one way out and leads to filling, so a button that is enabled again goes
    // through its whole cooldown.
    add_state(kStateDisabled, [this] { kxMenuItem::setEnabled(false); }).add_transition(kEventEnable, kStateFilling);
    add_state(kStateFilling, [this] {
        remaining_ = duration_;
        if (overlay_) {
            overlay_->setPercentage(0);
            overlay_->setVisible(true);
        }
        showNormal(fillingImage_);
    })
        .add_transition(kEventDisable, kStateDisabled)
        .add_transition(kEventFilled, kStateIdle);
    add_state(kStateIdle, [this] {
        if (overlay_) overlay_->setVisible(false);
        kxMenuItem::setEnabled(true);
        showNormal(idleImage_);
    })
        .add_transition(kEventDisable, kStateDisabled)
        .add_transition(kEventRun, kStateFilling)
        .add_transition(kEventSelect, kStateSelected);
    FiniteState::State& selected = add_state(kStateSelected, [this] { showNormal(selectedImage_); });
    selected.add_transition(kEventDisable, kStateDisabled)
        .add_transition(kEventRun, kStateFilling)
        .add_transition(kEventUnselect, kStateIdle);
    // The disabled state sets no normal picture of its own, so without this the chosen picture
    // would stay behind when a selected button is disabled.
    selected.add_onDeactivateCallBack([this] { showNormal(idleImage_); });
    start(kStateFilling);
}

int MenuItemCooldown::getStateId() const { return current_state() ? current_state()->get_name() : -1; }

void MenuItemCooldown::setEnabled(bool enabled) { push_event(enabled ? kEventEnable : kEventDisable); }

void MenuItemCooldown::run() {
    // Disable leads out of filling, idle and selected, and enable leads from disabled into
    // filling, whose entry resets remaining_. Filling has no transition for kEventRun, so the last
    // event changes nothing there.
    push_event(kEventDisable);
    push_event(kEventEnable);
    push_event(kEventRun);
}

// A duration that is not a number or below 0 is none: the button fills at once.
void MenuItemCooldown::setDuration(float seconds) {
    duration_ = seconds > 0 ? seconds : 0;
    // Layout attributes arrive after init() has started the filling state, so the countdown in
    // progress must take the new length too.
    remaining_ = duration_;
}

void MenuItemCooldown::setPercentage(float percent) {
    if (overlay_) overlay_->setPercentage(percent);
}

void MenuItemCooldown::update(float dt) {
    process();
    if (getStateId() != kStateFilling) return;
    remaining_ -= dt;
    if (remaining_ <= 0) {
        push_event(kEventFilled);
        return;
    }
    // With a duration of 30 and 12 left this is (1 - 0.4) * 100 = 60 percent.
    setPercentage(duration_ > 0 ? (1 - remaining_ / duration_) * 100 : 100);
}

void MenuItemCooldown::activate() {
    const int state = getStateId();
    // isEnabled() alone is not enough: kEventRun leads from selected to filling without passing
    // disabled, so the item can still be enabled while it fills.
    if (!isEnabled() || state == kStateDisabled || state == kStateFilling) return;
    // The callback may drop the last reference to this button; this one keeps it alive until the
    // method returns.
    eng::IntrusivePtr<MenuItemCooldown> keep(this);
    push_event(state == kStateSelected ? kEventUnselect : kEventSelect);
    kxMenuItem::activate();
}

// --- pictures -------------------------------------------------------------------------

void MenuItemCooldown::showNormal(const std::string& path) {
    if (!path.empty()) setImageNormal(path);
}

void MenuItemCooldown::setImageNormal(const std::string& path) {
    kxMenuItem::setImageNormal(path);
    placeOverlay();
}

// The overlay is a bar over the button's picture that grows upward.
void MenuItemCooldown::setImageNormalOnFill(const std::string& path) {
    overlayPath_ = path;
    // The old bar goes first, so a second call replaces it instead of stacking another; an empty
    // path just removes it.
    if (overlay_) overlay_->removeFromParent();
    overlay_.reset();
    eng::IntrusivePtr<eng::Sprite> picture = path.empty() ? nullptr : ImageManager::shared().sprite(path);
    if (!picture) return;
    overlay_ = eng::ProgressTimer::create(picture.get());
    if (!overlay_) return;
    overlay_->setName("fill");
    overlay_->setType(eng::ProgressTimer::Type::Bar);
    overlay_->setBarChangeRate(eng::Vec2(0, 1));
    overlay_->setMidpoint(eng::Vec2(0.5f, 0));
    picture->setOpacity(100);
    overlay_->setPercentage(0);
    // The filling state may have been entered before this overlay existed, so its visibility is
    // taken from the current state.
    overlay_->setVisible(getStateId() == kStateFilling);
    addChild(overlay_, 1);
    placeOverlay();
}

void MenuItemCooldown::placeOverlay() {
    eng::Node* image = getNormalImage();
    if (!overlay_ || !image) return;
    overlay_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    overlay_->setPosition(image->getPosition());
}

// --- layout attributes -------------------------------------------------------------------

bool MenuItemCooldown::setProperty(int number, const std::string& value) {
    switch (number) {
        case xmlLoader::kImageN:
            fillingImage_ = value;
            showNormal(value);
            return true;
        case xmlLoader::kImageS:
            selectedImage_ = value;
            if (getStateId() == kStateSelected) showNormal(value);
            return true;
        case xmlLoader::kImageD:
            disabledImage_ = value;
            setImageDisabled(value);
            return true;
        case xmlLoader::kDuration: setDuration(strToFloat(value)); return true;
        default: return kxMenuItem::setProperty(number, value);
    }
}

bool MenuItemCooldown::setProperty(const std::string& name, const std::string& value) {
    if (name == "imageFill") {
        idleImage_ = xmlLoader::macros::parse(value);
        if (getStateId() == kStateIdle) showNormal(idleImage_);
        return true;
    }
    if (name == "imageOnfill") {
        setImageNormalOnFill(xmlLoader::macros::parse(value));
        return true;
    }
    return kxMenuItem::setProperty(name, value);
}
