#pragma once
// SplashScene: the publisher's pictures before the title screen. It shows
// folder + "/splash1.jpg", "/splash2.jpg", ... (up to the first number
// whose file is missing), each covering the screen, faded in over a second,
// held for two and faded out over one; after the last it runs its
// completion action.
//
//   auto splash = SplashScene::create("publisher", [] { pushTitle(); });
#include <functional>
#include <list>
#include <string>

#include "framework/SmartScene.h"

class SplashScene : public SmartScene {
public:
    // Empty when the folder holds no first picture or there is no completion.
    static eng::IntrusivePtr<SplashScene> create(const std::string& folder, std::function<void()> completion);
    using SmartScene::init;
    bool init(const std::string& folder, std::function<void()> completion);

    void onLayerPushed(eng::Layer* layer) override;
    void onLayerPoped(eng::Layer* layer) override;
    // The pictures still waiting to be shown cover the new screen too.
    void onScreenSizeChanged(const eng::Size& from, const eng::Size& to) override;

    size_t getPendingCount() const { return layers_.size(); }
    // Ends the pictures now: the one shown goes, the rest are dropped and
    // the completion runs. Nothing once they are over.
    void skip();

private:
    void listenForSkip();

    std::list<eng::IntrusivePtr<eng::Layer>> layers_;
    std::function<void()> completion_;
};
