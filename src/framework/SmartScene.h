#pragma once
// SmartScene: a scene whose layers form a stack of layer groups. The main
// layer is group 0; a modal (exclusive) push opens a new group, pauses the
// group below and darkens it with a fading shadow; closing the last layer of
// the top group (by removing it from the scene in any way) drops the group,
// fades its shadow out and resumes the group below. Every scene of the game
// is a SmartScene.
//
//   auto scene = SmartScene::create(mapLayer);
//   scene->pushLayer(scoresLayer, false);   // joins the main group
//   scene->pushLayer(dialog, true);         // modal; closes with dialog->removeFromParent()
#include <deque>
#include <string>

#include "engine/Color.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class SmartScene : public eng::Scene {
public:
    static eng::IntrusivePtr<SmartScene> create(const eng::IntrusivePtr<eng::Layer>& mainLayer);
    using eng::Scene::init;
    virtual bool init(const eng::IntrusivePtr<eng::Layer>& mainLayer);
    ~SmartScene() override;

    virtual void onLayerPushed(eng::Layer* layer) {}
    virtual void onLayerPoped(eng::Layer* layer) {}
    virtual const std::string& getShadowResource() const { return shadowResource_; }
    virtual void setShadowResource(const std::string& resource) { shadowResource_ = resource; }
    virtual float getDurationShadowFade() const { return shadowFade_; }
    virtual void setDurationShadowFade(float seconds) { shadowFade_ = seconds; }
    virtual float getOpacityShadowFade() const { return shadowOpacity_; }
    virtual void setOpacityShadowFade(float opacity) { shadowOpacity_ = opacity; }
    virtual const eng::Color3B& getColorShadow() const { return shadowColor_; }
    virtual void setColorShadow(const eng::Color3B& color) { shadowColor_ = color; }

    // Replaces the main layer and discards every group above the base group.
    void resetMainLayer(const eng::IntrusivePtr<eng::Layer>& layer);
    // Adds a layer: exclusive opens a modal group, otherwise it joins the
    // top group. A null layer is ignored.
    void pushLayer(const eng::IntrusivePtr<eng::Layer>& layer, bool exclusive);
    // Draws the top modal group and its shadow above the scene's own
    // children up to z-order z (a bar kept over the main layer, which the
    // shadow then darkens too). Nothing without a modal group.
    void raiseTopGroupAbove(int z);

    eng::Layer* getMainLayer() const { return mainLayer_.get(); }
    size_t getGroupCount() const { return groups_.size(); }
    size_t getShadowCount() const { return shadows_.size(); }
    bool isActive() const { return active_; }

    void onEnter() override;
    void onExit() override;
    // The shadows behind modal groups cover the whole new screen.
    void onScreenSizeChanged(const eng::Size& from, const eng::Size& to) override;

protected:
    void pushShadow();
    void popShadow();
    void on_layerClosed(eng::Layer* layer);

private:
    using Group = std::deque<eng::IntrusivePtr<eng::Layer>>;

    int topZ() const;
    static void coverScreen(eng::Sprite& shadow, const eng::Size& size);

    eng::IntrusivePtr<eng::Layer> mainLayer_;
    std::deque<Group> groups_;
    std::deque<eng::IntrusivePtr<eng::Sprite>> shadows_;
    std::string shadowResource_;
    float shadowFade_ = 0.2f;
    float shadowOpacity_ = 128;
    eng::Color3B shadowColor_ = eng::Color3B::black();
    bool active_ = false;
};
