#pragma once
// TowerPlace: a spot of the level where a tower can stand. A sprite with a
// node extension whose look is "ini/gamescene/towerplace.xml": the events
// "activate"/"deactivate" (ready to build or still to be dug free),
// "selected"/"unselected", and the fences "buildWoodFence",
// "buildStoneFence" or "showfence". Its click ellipse is centred the tower
// height above its point.
#include <string>

#include "battle/BattleTowerPlace.h"
#include "engine/Sprite.h"
#include "framework/NodeExt.h"

class TowerPlace : public eng::Sprite, public NodeExt, public BattleTowerPlace {
public:
    static constexpr float kClickRadius = 100;

    static eng::IntrusivePtr<TowerPlace> create(const TowerPlaceDef& def);
    using eng::Sprite::init;
    bool init(const TowerPlaceDef& def);

    virtual float getRateRadius() const { return rateRadius_; }
    virtual void setRateRadius(float rate) { rateRadius_ = rate; }
    virtual unsigned getCost() const { return cost_; }
    virtual void setCost(unsigned cost) { cost_ = cost; }
    virtual bool getPlaceVisible() const { return placeVisible_; }
    virtual void setPlaceVisible(bool visible) { placeVisible_ = visible; }
    bool getReadyToBuild() const override { return readyToBuild_; }
    void setReadyToBuild(bool ready) override;
    virtual unsigned gettowerHeight() const { return towerHeight_; }
    virtual void settowerHeight(unsigned height) { towerHeight_ = height; }
    virtual bool getDrawFence() const { return drawFence_; }
    virtual void setDrawFence(bool draw);
    virtual const std::string& getTowerFenceType() const { return fenceType_; }
    virtual void setTowerFenceType(const std::string& type) { fenceType_ = type; }

    TowerPlaceDef getDefinition() const override;

    // Whether the map point hits the place; distance gets the distance from
    // the click point to it, hit or not.
    bool checkClick(const eng::Vec2& point, float& distance) const;
    eng::Vec2 getClickPoint() const;
    void selected();
    void unselected();
    void showFence();
    void changeView() {}

private:
    float rateRadius_ = 1.0f;
    unsigned cost_ = 0;
    bool placeVisible_ = true;
    bool readyToBuild_ = true;
    unsigned towerHeight_ = 0;
    bool drawFence_ = true;
    std::string fenceType_;
    std::string color_ = "ffffff";
};
