#pragma once
// ScoresNode: the top of the battle screen: battle money (counting to each
// new amount), lives and "wave/total". Layout "ini/gamescene/scorenode.xml"
// with the text children "gold", "health" and "waves". It follows the
// score counter's money and lives observers and the wave generator's.
#include <map>

#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "framework/Text.h"

class ScoresNode : public eng::Node, public NodeExt {
public:
    static constexpr int kCountActionTag = 1;

    static eng::IntrusivePtr<ScoresNode> create();
    bool init() override;
    ~ScoresNode() override;

    void on_change_money(int);
    void on_change_lifes(int);
    void on_change_wave(int current, int total);

    Text* getGoldLabel() const { return gold_.get(); }
    Text* getHealthLabel() const { return health_.get(); }
    Text* getWaveLabel() const { return waves_.get(); }

private:
    std::map<int, int> shown_;
    eng::IntrusivePtr<Text> health_, gold_, waves_;
};
