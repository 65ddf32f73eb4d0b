#pragma once
// EventScene: switches scenes by name through the scene builder installed
// at start-up. "push" and "replace" show the built scene, "pop" returns to
// the previous one; a name the builder does not know changes nothing.
//   <scenestack action="push" scene="map"/>
#include <functional>

#include "engine/Scene.h"
#include "framework/EventBase.h"

class EventScene : public EventBase {
public:
    static std::function<eng::IntrusivePtr<eng::Scene>(const std::string& name)> GetScene;

    static eng::IntrusivePtr<EventScene> create() { return eng::make<EventScene>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    std::string action_;
    std::string scene_;
};
