#pragma once
// UnitWithFadeEffects: a unit (a creep) that shows the element it suffers
// from by a pulsing tint: red while burning, cyan while frozen, yellow while
// electrified. Each tint pulses from white to its colour and back once a
// second; with several elements at once they take turns, one pulse each.
// Only elements the unit does not resist (resistance exactly 1) show.
//
// Tint colours come from the definition's document element:
//   <unit color_fire="FF0000" color_ice="00FFFF" color_electro="FFFF00" .../>
#include <array>

#include "battle/Unit.h"
#include "engine/Color.h"

class UnitWithFadeEffects : public Unit {
public:
    enum Element { kFire = 0, kIce = 1, kElectro = 2 };

    static eng::IntrusivePtr<UnitWithFadeEffects> create(const std::string& directory, const std::string& file,
                                                         const Unit* from = nullptr);
    bool init(const std::string& directory, const std::string& file, const Unit* from = nullptr);

    void update(float dt) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    // A colour given from outside while no tint shows becomes the unit's own.
    void setColor(const eng::Color3B& color) override;

    bool isShowing(Element element) const { return showing_[element]; }
    const eng::Color3B& getOwnColor() const { return ownColor_; }
    const eng::Color3B& getTint(Element element) const { return tints_[element]; }

private:
    bool isActive(Element element) const;
    void showOwnColor();
    void applyTint(Element element, float phase);

    std::array<float, 3> phases_{};
    std::array<bool, 3> showing_{};
    eng::Color3B ownColor_;
    std::array<eng::Color3B, 3> tints_{eng::Color3B(255, 0, 0), eng::Color3B(0, 255, 255), eng::Color3B(255, 255, 0)};
    bool tinting_ = false;
};
