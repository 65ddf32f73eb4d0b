#pragma once
// EventStatisticAccumulate: hands an analytics event to the statistics
// collector.
//   <statistic_accumulate event="level_started" params="level:3" push="yes"/>
#include <functional>

#include "framework/EventBase.h"
#include "framework/ParamCollection.h"

class EventStatisticAccumulate : public EventBase {
public:
    // The statistics collector (kxStatistic::accumulate); installed by the
    // services layer. Without one the event does nothing.
    static std::function<void(const std::string& event, const ParamCollection& params, bool push)> Accumulate;

    static eng::IntrusivePtr<EventStatisticAccumulate> create() { return eng::make<EventStatisticAccumulate>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override {
        if (Accumulate) Accumulate(eventName_, params_, push_);
    }
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    bool push_ = false;
    std::string eventName_;
    ParamCollection params_;
};
