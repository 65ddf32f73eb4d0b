#pragma once
// RecordingStatistics: while it lives, the statistics collector keeps every
// event as "name params" (the parameters in their text form).
#include <memory>
#include <string>
#include <vector>

#include "services/kxStatistic.h"

class RecordingStatistics {
public:
    RecordingStatistics() : recorder_(std::make_shared<Recorder>(events)) { kxStatistic::install(recorder_); }
    ~RecordingStatistics() { kxStatistic::install(nullptr); }
    RecordingStatistics(const RecordingStatistics&) = delete;
    RecordingStatistics& operator=(const RecordingStatistics&) = delete;

    std::vector<std::string> events;

private:
    class Recorder : public StatisticsCollector {
    public:
        explicit Recorder(std::vector<std::string>& events) : events_(events) {}
        void event(const std::string& name, const ParamCollection& params, bool) override {
            events_.push_back(name + " " + params.string());
        }

    private:
        std::vector<std::string>& events_;
    };
    std::shared_ptr<Recorder> recorder_;
};
