#pragma once
// StatisticsCollector: where the game's usage events go ("shop_item_buy"
// with its item, "quest_complite" with the quest's name...). A platform
// plugs in its own collector with kxStatistic::install; the desktop game
// writes events to the log at the debug level (LogStatistics) and, when asked, to a
// file of its own (JsonLinesStatistics). Nothing leaves the machine.
#include <string>

#include "framework/ParamCollection.h"

class StatisticsCollector {
public:
    virtual ~StatisticsCollector() = default;
    // One event; `push` asks a remote service to send it at once.
    virtual void event(const std::string& name, const ParamCollection& params, bool push) = 0;
    virtual void applicationClosed() {}
    virtual void applicationOpened() {}
};

// Every event as one line of the log's "statistic" category at the debug
// level: "statistic: shop_item_buy item:bonusitem_bomb".
class LogStatistics : public StatisticsCollector {
public:
    static constexpr const char* kCategory = "statistic";

    void event(const std::string& name, const ParamCollection& params, bool push) override;
    void applicationClosed() override;
    void applicationOpened() override;
};
