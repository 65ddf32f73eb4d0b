#pragma once
// LayerExt: a screen or dialog layer with a node extension. It runs its
// event "appearance" the first time it enters a running scene, and
// "disappearance" when it is asked to close (the back key, the callback
// "close"); without a "disappearance" event it removes itself at the next
// frame. Callback names it adds: "close" and "pushlayer:FILE" (opens the
// layer built from FILE as a modal dialog of the running scene).
#include "engine/Layer.h"
#include "framework/NodeExt.h"

class SmartScene;

class LayerExt : public eng::Layer, public NodeExt {
public:
    static eng::IntrusivePtr<LayerExt> create() { return eng::make<LayerExt>(); }

    virtual void appearance();
    virtual void disappearance(bool force);
    MenuCallback get_callback_by_description(const std::string& description) override;
    virtual bool getDispatchKeyBack() const { return dispatchKeyBack_; }
    virtual void setDispatchKeyBack(bool dispatch) { dispatchKeyBack_ = dispatch; }

    bool init() override;
    void onEnter() override;

    // The scene this layer belongs to; null when it is in none or the scene
    // is not a SmartScene.
    SmartScene* getSmartScene() const;

private:
    bool appearancePending_ = true;
    bool dispatchKeyBack_ = true;
};
