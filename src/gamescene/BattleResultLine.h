#pragma once
// BattleResultLine: the level's end shown in one line until the victory and
// defeat windows exist: the stars, "victory" or "defeat", and a button back
// to the map. Layout "ini/gamescene/resultline.xml" (children "stars",
// "title" and the item "tomap" in "menu").
#include "framework/LayerExt.h"

class BattleResultLine : public LayerExt {
public:
    static eng::IntrusivePtr<BattleResultLine> create(bool won, int stars);
    using LayerExt::init;
    bool init(bool won, int stars);
    MenuCallback get_callback_by_description(const std::string& description) override;
    bool isWon() const { return won_; }
    int getStars() const { return stars_; }

private:
    bool won_ = false;
    int stars_ = 0;
};
