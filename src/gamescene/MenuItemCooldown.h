#pragma once
// MenuItemCooldown: a button that fills up over its cooldown and can only
// be chosen when full ("menuitemcooldown"). Its states: disabled, filling
// (a progress overlay grows over it), idle (ready) and selected.
//   <node type="menuitemcooldown" name="bonusitem_bomb" duration="30"
//         imageN="images::skills/bomb_wait.png" imageD="images::skills/bomb_wait.png"
//         imageFill="images::skills/bomb.png" imageS="images::skills/bomb_selected.png"
//         imageOnfill="images::skills/bomb.png" callback="bonusitem_bomb"/>
// "imageN" is shown while it fills, "imageFill" when it is ready,
// "imageS" while it is chosen, "imageD" while it is disabled;
// "imageOnfill" is the overlay picture, revealed from the bottom up as
// the cooldown runs. A tap while it fills or is disabled does nothing.
#include <string>

#include "engine/ProgressTimer.h"
#include "framework/FiniteState.h"
#include "framework/kxMenuItem.h"

class MenuItemCooldown : public kxMenuItem, public FiniteState::Machine {
public:
    enum State { kStateDisabled = 0, kStateFilling = 1, kStateIdle = 2, kStateSelected = 3 };
    enum Event { kEventDisable = 0, kEventEnable = 1, kEventRun = 2, kEventFilled = 3, kEventSelect = 4, kEventUnselect = 5 };

    static eng::IntrusivePtr<MenuItemCooldown> create();
    static eng::IntrusivePtr<MenuItemCooldown> create(const std::string& normal, const std::string& selected,
                                                      const std::string& disabled, const std::string& fill,
                                                      const std::string& onfill, float duration,
                                                      const MenuCallback& callback);
    bool init() override;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              const std::string& fill, const std::string& onfill, float duration, const MenuCallback& callback);

    // Event 1 (enable: a disabled button starts filling) or 0 (disable).
    void setEnabled(bool enabled) override;
    void select() { push_event(kEventSelect); }
    void unselect() { push_event(kEventUnselect); }
    // Whatever the state, the button fills again from the start.
    void run();
    void stop() {}
    void setDuration(float seconds);
    float getDuration() const { return duration_; }
    float getRemaining() const { return remaining_; }
    void setPercentage(float percent);
    void setImageNormalOnFill(const std::string& path);
    eng::ProgressTimer* getFillOverlay() const { return overlay_.get(); }
    int getStateId() const;

    using kxMenuItem::setProperty;
    bool setProperty(int number, const std::string& value) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    void setImageNormal(const std::string& path) override;

    // The tap: chooses or releases the button when it is ready.
    void activate() override;
    void update(float dt) override;

private:
    void buildMachine();
    void showNormal(const std::string& path);
    void placeOverlay();

    float remaining_ = 0;
    float duration_ = 0;
    eng::IntrusivePtr<eng::ProgressTimer> overlay_;
    std::string overlayPath_;
    std::string idleImage_, fillingImage_, selectedImage_, disabledImage_;
};
