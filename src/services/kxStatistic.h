#pragma once
// kxStatistic: the one door to the statistics collector. Screens report
// usage events here; the installed collector decides where they go (the
// debug log unless another one is installed).
//   ParamCollection params;
//   params["item"] = "bonusitem_bomb";
//   kxStatistic::accumulate("shop_item_buy", params, true);
#include <memory>
#include <string>

#include "framework/ParamCollection.h"
#include "services/StatisticsCollector.h"

class kxStatistic {
public:
    static void accumulate(const std::string& event, const ParamCollection& params, bool push);
    static void onApplicationDidClosed();
    static void onApplicationDidOpened();

    // Replaces the collector; null puts the debug log back.
    static void install(std::shared_ptr<StatisticsCollector> collector);
    static StatisticsCollector& collector();
};
