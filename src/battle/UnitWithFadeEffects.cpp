/*
 * Colours a unit by the elements acting on it, one element at a time. Each frame, update lets Unit
 * do its work first, then picks the element to show, advances that element's phase and paints the
 * tint. When no element applies, the unit's own colour comes back. The tinting flag keeps tints
 * and own colour apart, so a pulse never overwrites the colour to return to.
 */
#include "battle/UnitWithFadeEffects.h"

#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

eng::IntrusivePtr<UnitWithFadeEffects> UnitWithFadeEffects::create(const std::string& directory,
                                                                   const std::string& file, const Unit* from) {
    eng::IntrusivePtr<UnitWithFadeEffects> unit(new UnitWithFadeEffects());
    if (!unit->init(directory, file, from)) return nullptr;
    return unit;
}

bool UnitWithFadeEffects::init(const std::string& directory, const std::string& file, const Unit* from) {
    if (!Unit::init(directory, file, from)) return false;
    // Read after Unit::init, so a colour set while loading the definition becomes the own colour.
    ownColor_ = getColor();
    setCascadeColorEnabled(true);
    return true;
}

bool UnitWithFadeEffects::setProperty(const std::string& name, const std::string& raw) {
    const std::string value = xmlLoader::macros::parse(raw);
    if (name == "color_fire") {
        tints_[kFire] = strToColor3B(value);
    } else if (name == "color_ice") {
        tints_[kIce] = strToColor3B(value);
    } else if (name == "color_electro") {
        tints_[kElectro] = strToColor3B(value);
    } else {
        return Unit::setProperty(name, raw);
    }
    return true;
}

void UnitWithFadeEffects::setColor(const eng::Color3B& color) {
    // While a tint shows, a colour from outside is applied but not remembered, and the next tinted
    // frame paints over it.
    if (!tinting_) ownColor_ = color;
    Unit::setColor(color);
}

bool UnitWithFadeEffects::isActive(Element element) const {
    const kxEffect& e = getEffect();
    switch (element) {
        case kFire: return e.fireAmount > 0 && e.fireResist == 1;
        case kIce: return e.iceAmount > 0 && e.iceResist == 1;
        case kElectro: return e.electroAmount > 0 && e.electroResist == 1;
    }
    return false;
}

void UnitWithFadeEffects::update(float dt) {
    Unit::update(dt);
    if (getEffect().extendedDamageTimeLeft <= 0) {
        showOwnColor();
        return;
    }
    int active = 0;
    for (int i = 0; i < 3; ++i) active += isActive(Element(i)) ? 1 : 0;
    if (active == 0) {
        showOwnColor();
        return;
    }
    int shown = -1;
    // The element already showing keeps its turn while it stays active; otherwise the first active
    // one in enum order starts.
    for (int i = 0; i < 3; ++i)
        if (showing_[i] && isActive(Element(i))) shown = i;
    if (shown == -1) {
        for (int i = 0; i < 3 && shown == -1; ++i)
            if (isActive(Element(i))) shown = i;
    }
    showing_.fill(false);
    showing_[shown] = true;

    float& phase = phases_[shown];
    phase += dt;
    bool cycled = false;
    // A long frame can span several pulses: 0.9 plus 1.3 gives 2.2, which leaves 0.2 and still
    // counts as one handover.
    while (phase > 1) {
        phase -= 1;
        cycled = true;
    }
    applyTint(Element(shown), phase);
    if (cycled && active > 1) {
        // The next active element, in the order fire, ice, electro, takes over.
        for (int step = 1; step < 3; ++step) {
            // The modulo wraps the order, so after electro (2) comes fire (0). The new element is
            // first painted in the next frame.
            const int next = (shown + step) % 3;
            if (isActive(Element(next))) {
                showing_[shown] = false;
                showing_[next] = true;
                break;
            }
        }
    }
}

void UnitWithFadeEffects::applyTint(Element element, float phase) {
    // Turns the phase into a rise and fall: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
    // At 0.5 a red tint of 255, 0, 0 is shown as 255, 127, 127.
    float t = 2 * phase;
    if (t > 1) t = 2 - t;
    const eng::Color3B& tint = tints_[element];
    auto channel = [t](uint8_t c) { return uint8_t(255.f * (1 + t * (float(c) / 255.f - 1))); };
    tinting_ = true;
    Unit::setColor(eng::Color3B(channel(tint.r), channel(tint.g), channel(tint.b)));
}

// The phases are not reset, so an element that returns later resumes its pulse where it stopped.
void UnitWithFadeEffects::showOwnColor() {
    showing_.fill(false);
    tinting_ = false;
    // Called every frame of a creep without a status; the colour cascades to
    // every child, so it is only set again when it changed.
    if (getColor() != ownColor_) Unit::setColor(ownColor_);
}
