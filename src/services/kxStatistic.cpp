/*
 * Routes usage events to the installed collector, or to one that writes to the debug log when none
 * is installed. The three reporting methods read the same shared pointer, and each holds a copy of
 * it until its call returns.
 */
#include "services/kxStatistic.h"

#include "engine/Log.h"

namespace {

std::shared_ptr<StatisticsCollector>& installed() {
    static std::shared_ptr<StatisticsCollector> collector;
    return collector;
}

}  // namespace

void LogStatistics::event(const std::string& name, const ParamCollection& params, bool) {
    // Checked first so that the parameters are not turned into text when the category is off at
    // this level.
    if (!eng::logEnabled(kCategory, eng::LogLevel::Debug)) return;
    const std::string text = params.string();
    // The name is passed as an argument, not as the format, so a percent sign in it is printed as
    // is.
    eng::logIn(kCategory, eng::LogLevel::Debug, "%s%s%s", name.c_str(), text.empty() ? "" : " ", text.c_str());
}

void LogStatistics::applicationClosed() { eng::logIn(kCategory, eng::LogLevel::Debug, "application closed"); }

void LogStatistics::applicationOpened() { eng::logIn(kCategory, eng::LogLevel::Debug, "application opened"); }

void kxStatistic::install(std::shared_ptr<StatisticsCollector> collector) { installed() = std::move(collector); }

StatisticsCollector& kxStatistic::collector() {
    static LogStatistics fallback;
    return installed() ? *installed() : fallback;
}

void kxStatistic::accumulate(const std::string& event, const ParamCollection& params, bool push) {
    // The collector stays alive while it reports, even if it replaces itself.
    std::shared_ptr<StatisticsCollector> keep = installed();
    collector().event(event, params, push);
}

void kxStatistic::onApplicationDidClosed() {
    std::shared_ptr<StatisticsCollector> keep = installed();
    collector().applicationClosed();
}

void kxStatistic::onApplicationDidOpened() {
    std::shared_ptr<StatisticsCollector> keep = installed();
    collector().applicationOpened();
}
