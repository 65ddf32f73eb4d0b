#pragma once
// ActionText: counts the number shown by a label from one value to another,
// with an optional prefix and suffix ("x" + 50 + " gold"). Without a start
// value it starts from the number the label shows when the action starts.
//   label->runAction(ActionText::create(1.0f, 100, true, "", " gold"));
#include <string>

#include "engine/Action.h"

class ActionText : public eng::ActionInterval {
public:
    static eng::IntrusivePtr<ActionText> create(float duration, float endValue, bool integerDisplay);
    static eng::IntrusivePtr<ActionText> create(float duration, float endValue, bool integerDisplay,
                                                const std::string& prefix, const std::string& suffix);
    static eng::IntrusivePtr<ActionText> create(float duration, float startValue, float endValue, bool integerDisplay,
                                                const std::string& prefix, const std::string& suffix);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    eng::IntrusivePtr<eng::Action> clone() const override;

private:
    bool integerDisplay_ = true;
    bool hasStartValue_ = false;
    float startValue_ = 0;
    float endValue_ = 0;
    std::string prefix_, suffix_;
    float from_ = 0;  // the start value of the current run
};
