/*
 * Shows a string in a label, refits it to the kept stretch, and rebuilds it from its unlocalised
 * source when the language changes. Text changes go through setString, which is where the stretch
 * is applied, so code that alters the font sets the string again. The label registers with the
 * language observer under its object id during init.
 */
#include "framework/Text.h"

#include "framework/Language.h"
#include "framework/xmlLoader.h"

eng::IntrusivePtr<Text> Text::create() { return eng::make<Text>(); }

eng::IntrusivePtr<Text> Text::create(const std::string& bmfont, const std::string& text) {
    auto label = create();
    if (!label) return nullptr;
    if (!bmfont.empty()) label->eng::Label::setBMFontFilePath(bmfont);
    label->setString(text);
    return label;
}

bool Text::init() {
    if (!eng::Label::init() || !NodeExt::init()) return false;
    setAlignment(eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    useLocation(true);
    return true;
}

// The observer's lambda holds a raw this, so the registration has to end with the label.
Text::~Text() { Language::observer().remove(static_cast<long long>(objectId())); }

void Text::setString(const std::string& text) {
    if (source_.empty()) source_ = text;
    // The engine label takes the text first, because the stretch measures the content size that
    // results from it.
    eng::Label::setString(text);
    strechNode(this, strech_);
}

void Text::useLocation(bool on) {
    const auto id = static_cast<long long>(objectId());
    if (on) {
        Language::observer().add(id, [this] { onChangeLocalisation(); });
    } else {
        Language::observer().remove(id);
    }
}

// A label whose font is a TrueType one keeps it: re-applying the empty
// bitmap font path leaves the label's font alone.
void Text::onChangeLocalisation() {
    eng::Label::setBMFontFilePath(getBMFontFilePath());
    // Macros in the source are expanded before the lookup; a source that is already set survives
    // setString, so the next language change starts from it again.
    setString(Language::shared().string(xmlLoader::macros::parse(source_), 10));
}

void Text::applyTTF() {
    setTTFConfig(eng::TTFConfig{ttfName_, float(ttfSize_)});
    // Setting the same string again refits the stretch to the new font's measurements.
    setString(getString());
}

void Text::setTTFFontName(const std::string& name) {
    ttfName_ = name;
    applyTTF();
}

void Text::setTTFFontSize(unsigned size) {
    ttfSize_ = size;
    applyTTF();
}

void Text::setLayoutText(const std::string& text, const std::string& source) {
    // The source goes in first; otherwise setString would adopt the localised text as the source
    // of a new label.
    setSourceString(source);
    setString(text);
}

void Text::setTextWidth(float width) {
    setMaxLineWidth(width);
    setDimensions(width, getDimensions().height);
}

void Text::setTextHeight(float height) { setDimensions(getDimensions().width, height); }

void Text::setTextAlign(const std::string& align) {
    eng::TextHAlignment h = eng::TextHAlignment::Left;
    if (align == "center") h = eng::TextHAlignment::Center;
    if (align == "right") h = eng::TextHAlignment::Right;
    setHorizontalAlignment(h);
}

void Text::setTextOverflow(const std::string& overflow) {
    eng::Overflow mode = eng::Overflow::ResizeHeight;
    if (overflow == "shrink") mode = eng::Overflow::Shrink;
    if (overflow == "clamp") mode = eng::Overflow::Clamp;
    setOverflow(mode);
}
