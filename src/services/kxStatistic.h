#pragma once
// kxStatistic: the statistics collector. The desktop game collects nothing:
// analytics events and the application's background and foreground are
// accepted and dropped, so nothing about the player leaves the machine.
// Another platform plugs its own collector in behind the same calls.
#include <string>

#include "framework/ParamCollection.h"

class kxStatistic {
public:
    static void accumulate(const std::string& event, const ParamCollection& params, bool push) {}
    static void onApplicationDidClosed() {}
    static void onApplicationDidOpened() {}
};
