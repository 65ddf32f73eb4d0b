/*
 * The factories funnel into the longest one, which stores the parameters. Starting the action
 * fixes from_ for that run, and each update then writes the prefix, the interpolated number and
 * the suffix to the label. A target that is not a label is left unchanged.
 */
#include "framework/ActionText.h"

#include <cmath>

#include "engine/Label.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<ActionText> ActionText::create(float duration, float endValue, bool integerDisplay) {
    return create(duration, endValue, integerDisplay, {}, {});
}

eng::IntrusivePtr<ActionText> ActionText::create(float duration, float endValue, bool integerDisplay,
                                                 const std::string& prefix, const std::string& suffix) {
    auto action = create(duration, 0, endValue, integerDisplay, prefix, suffix);
    // With the flag cleared the 0 passed above has no effect: startWithTarget takes the number
    // from the label.
    action->hasStartValue_ = false;
    return action;
}

eng::IntrusivePtr<ActionText> ActionText::create(float duration, float startValue, float endValue,
                                                 bool integerDisplay, const std::string& prefix,
                                                 const std::string& suffix) {
    eng::IntrusivePtr<ActionText> action(new ActionText());
    action->initWithDuration(duration);
    action->integerDisplay_ = integerDisplay;
    action->hasStartValue_ = true;
    action->startValue_ = startValue;
    action->endValue_ = endValue;
    action->prefix_ = prefix;
    action->suffix_ = suffix;
    return action;
}

void ActionText::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    from_ = startValue_;
    if (!hasStartValue_) {
        auto* label = dynamic_cast<eng::Label*>(target);
        from_ = label ? strToFloat(label->getString()) : 0;
    }
}

void ActionText::update(float t) {
    auto* label = dynamic_cast<eng::Label*>(target_);
    if (!label) return;
    // From 10 to 20 at t = 0.25 the value is 12.5. Integer display cuts it toward zero to 12, and
    // -12.5 would show as -12.
    const double value = double(from_) + double(t) * (double(endValue_) - double(from_));
    const std::string number = integerDisplay_ ? toStr(static_cast<long long>(std::trunc(value))) : toStr(float(value));
    label->setString(prefix_ + number + suffix_);
}

eng::IntrusivePtr<eng::Action> ActionText::clone() const {
    auto copy = create(duration_, startValue_, endValue_, integerDisplay_, prefix_, suffix_);
    // The create call above set the flag to true. Copying it lets the clone of an action without a
    // start value read its label too.
    copy->hasStartValue_ = hasStartValue_;
    return copy;
}
