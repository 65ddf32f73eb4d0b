#pragma once
// RateMe: the window that invites the player to rate the game. It only
// opens when asked for (the map's button): the game never asks by itself.
// Callbacks of "ini/layers/rateme.xml": "rate" (remembered, then the store
// page opens), "later" and "never" (remembered). Without a store page the
// node "menu/rate" is hidden.
#include <string>

#include "framework/LayerExt.h"

class RateMe : public LayerExt {
public:
    static eng::IntrusivePtr<RateMe> create(const std::string& path, bool force) { return eng::make<RateMe>(path, force); }
    using LayerExt::init;
    bool init(const std::string& path, bool force);

    void rate();
    void later();
    void never();

    MenuCallback get_callback_by_description(const std::string& name) override;
};
