/*
 * Shows a short text on the director's overlay, one note at a time. show() drops the note found
 * under the shared name, builds a new one and starts a sequence that waits, fades it and removes
 * it. Callers therefore have nothing to clean up.
 */
#include "framework/ScreenNote.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "framework/ScreenAnchor.h"

namespace {

const char* const kNoteName = "screennote";
const char* const kFont = "fonts/DejaVuSans.ttf";
constexpr float kFontSize = 30;
constexpr float kPadding = 18;

}  // namespace

ScreenNote* ScreenNote::current() {
    return dynamic_cast<ScreenNote*>(eng::Director::getInstance().getOverlay().getChildByName(kNoteName));
}

void ScreenNote::show(const std::string& text, float seconds) {
    eng::Node& overlay = eng::Director::getInstance().getOverlay();
    // Goes before the new note is built, so a failed build leaves no note showing.
    if (ScreenNote* old = current()) old->removeFromParent();
    auto note = eng::make<ScreenNote>();
    if (!note || !note->build(text)) return;
    overlay.addChild(note, 10, kNoteName);
    note->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::FadeOut::create(kFadeSeconds),
                                          eng::RemoveSelf::create()));
}

bool ScreenNote::build(const std::string& text) {
    text_ = text;
    // The fade runs on the note itself; cascading carries it to the box and label.
    setCascadeOpacityEnabled(true);
    auto label = eng::Label::createWithTTF(text, kFont, kFontSize);
    if (!label) return false;
    label->setTextColor(eng::Color4B(255, 246, 223, 255));
    const eng::Size size = label->getContentSize();
    // A 200x40 label gives a 236x76 box; its centre is placed 60 + 38 = 98 up, which keeps the
    // lower edge at 60.
    const float w = size.width + 2 * kPadding, h = size.height + 2 * kPadding;
    auto back = eng::DrawNode::create();
    back->drawSolidRect(eng::Vec2(-w / 2, -h / 2), eng::Vec2(w / 2, h / 2), eng::Color4F(0.1f, 0.08f, 0.06f, 0.8f));
    back->drawRect(eng::Vec2(-w / 2, -h / 2), eng::Vec2(w / 2, h / 2), eng::Color4F(1.0f, 0.79f, 0.24f, 0.9f));
    addChild(back);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(label);
    // Bottom centre, and there again after a resize.
    screenAnchor::place(*this, ScreenPoint{{0.5f, 0}, {0, 60 + h / 2}});
    return true;
}
