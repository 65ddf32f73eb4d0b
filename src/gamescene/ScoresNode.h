#pragma once
// ScoresNode: the top of the battle screen: battle money (counting to each
// new amount), lives and "wave/total". Layout "ini/gamescene/scorenode.xml"
// with the text children "gold", "health" and "waves". It follows the
// score counter's money and lives observers and the wave generator's.
#include <map>
#include <vector>

#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "framework/ObserverSubscription.h"
#include "framework/Text.h"

class ScoresNode : public eng::Node, public NodeExt {
public:
    static constexpr int kCountActionTag = 1;

    static eng::IntrusivePtr<ScoresNode> create();
    bool init() override;

    void on_change_money(int);
    void on_change_lifes(int);
    void on_change_wave(int current, int total);

    Text* getGoldLabel() const { return gold_.get(); }
    Text* getHealthLabel() const { return health_.get(); }
    Text* getWaveLabel() const { return waves_.get(); }

private:
    // The counters this listens to; dropped with it.
    std::vector<ObserverSubscription> listeners_;
    std::map<int, int> shown_;
    eng::IntrusivePtr<Text> health_, gold_, waves_;
};
