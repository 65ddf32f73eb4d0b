/*
 * Moves an unattended game from battle to map to the next battle by polling the running scene.
 * tick() counts waiting frames in waited_ and, when the patience is used up, has leaveWindow()
 * deal with the victory window or startNextLevel() pick the next level. lastLevel_ carries the
 * level from the battle over to the map, where its place in the sorted list decides what follows.
 */
#include "app/CampaignTour.h"

#include <algorithm>

#include "data/LevelParams.h"
#include "engine/Director.h"
#include "gamescene/GameLayer.h"
#include "gamescene/GameScene.h"
#include "gamescene/VictoryMenu.h"
#include "dialogs/DialogConfirm.h"
#include "menus/LevelLoadingScene.h"
#include "menus/MapScene.h"

namespace {

VictoryMenu* findIn(eng::Node& node) {
    if (auto* window = dynamic_cast<VictoryMenu*>(&node)) return window;
    for (const auto& child : node.getChildren())
        if (VictoryMenu* window = findIn(*child)) return window;
    return nullptr;
}

}  // namespace

CampaignTour::CampaignTour() {
    LevelParams::shared().fetch(levels_);
    // The tour goes round the campaign; the bonus levels stand off it.
    std::erase_if(levels_, [](uint64_t index) { return LevelParams::shared().isBonus(index); });
    std::sort(levels_.begin(), levels_.end());
}

VictoryMenu* CampaignTour::findVictoryMenu() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene ? findIn(*scene) : nullptr;
}

void CampaignTour::tick() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    GameLayer* battle = GameLayer::getInstance();
    if (battle && GameScene::running()) {
        // A new battle is told by its object id and not by its level, so the same level played
        // twice counts as two battles.
        if (battle->objectId() != battleId_) {
            battleId_ = battle->objectId();
            lastLevel_ = battle->getGameBoard().getCurrentLevelIndex();
            ++battles_;
            waited_ = 0;
        }
        if (!battle->getGameBoard().getIsGameFinished()) return;
        VictoryMenu* window = findVictoryMenu();
        // The count grows only while the window is found. The 120th such frame acts, and the reset
        // gives another 120 before the next try.
        if (!window || ++waited_ < kPatienceFrames) return;
        waited_ = 0;
        leaveWindow(*window);
        return;
    }
    if (dynamic_cast<MapScene*>(scene)) {
        if (++waited_ < kPatienceFrames) return;
        waited_ = 0;
        startNextLevel();
        return;
    }
    waited_ = 0;
}

void CampaignTour::leaveWindow(VictoryMenu& window) {
    DialogConfirm* dialog = window.getExpansionDialog();
    // An open expansion dialog is answered first; the window itself is closed on a later round.
    if (dialog && !dialog->isAnswered() && dialog->getParent()) dialog->cb_select(nullptr, false);
    else window.cb_close(nullptr);
}

void CampaignTour::startNextLevel() {
    if (levels_.empty()) return;
    if (lastLevel_ >= 0 && onBattleDone) onBattleDone(lastLevel_);
    // Before the first battle lastLevel_ is -1; max() keeps the cast from wrapping, and the result
    // then goes unused.
    auto at = std::find(levels_.begin(), levels_.end(), uint64_t(std::max(lastLevel_, 0)));
    size_t next = 0;
    // With levels 0, 1, 2 and 2 just played, next becomes 3, equals the size and wraps to 0 as a
    // finished tour. A level outside the list, such as a bonus level, also leads to the first one,
    // but counts no tour.
    if (lastLevel_ >= 0 && at != levels_.end()) {
        next = size_t(at - levels_.begin()) + 1;
        if (next == levels_.size()) {
            next = 0;
            ++tours_;
            if (onTourDone) onTourDone(tours_);
        }
    }
    if (auto loading = LevelLoadingScene::create(int(levels_[next]), kGameModeNormal))
        eng::Director::getInstance().replaceScene(loading);
}
