/*
 * Shows the result of a battle and hands out its awards. init draws the awards, picks one of four
 * layouts by the kind of result, then fills in the score, the restart cost and the tower table.
 * The ways out (close, Back, restart, watching the replay) first pass gearPrepare, which asks at
 * most once about more inventory room. If it asks, the press ends there and expandInventoryAnswer
 * carries on from pending_. awards_ is what gets handed to the inventory, while shown_ keeps the
 * draw for the info pages.
 */
#include "gamescene/VictoryMenu.h"

#include <filesystem>

#include <algorithm>
#include <cmath>

#include "framework/SmartScene.h"
#include "data/LevelParams.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "framework/ActionText.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/Text.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "gamescene/GameLayer.h"
#include "battle/replay/ReplayStore.h"
#include "framework/ScreenNote.h"
#include "gamescene/GameScene.h"
#include "dialogs/DialogConfirm.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventory/VictoryAwards.h"
#include "inventoryscreen/InventoryLayer.h"

namespace {

// Slots are numbered from 1 in the layout's macros and from 0 in awards_ and shown_. The number
// matches the upper bound of stars in init and the callbacks "info1" to "info3".
constexpr int kAwardSlots = 3;
// The tower table: rows down a column, then a second column beside it.
constexpr float kTowerRowStep = 44;
constexpr float kTowerColumnStep = 580;
constexpr size_t kTowerRowsPerColumn = 7;

std::string slotMacro(const char* name, int slot) { return name + toStr(slot); }

void setSlotMacros(MacroScope& macros, int slot, const std::string& kind, int level, bool visible) {
    macros.set(slotMacro("gear", slot), kind);
    macros.set(slotMacro("level", slot), toStr(level));
    macros.set(slotMacro("gearvisible", slot), visible ? "yes" : "no");
}

}  // namespace

eng::IntrusivePtr<VictoryMenu> VictoryMenu::create(bool won, int gold, int stars) {
    return eng::make<VictoryMenu>(won, gold, stars);
}

VictoryMenu::~VictoryMenu() {
    // The listener added in gearPrepare captures this, and the dialog can outlive the window, so
    // it must be taken off here.
    if (dialog_) dialog_->listeners.remove((long long)objectId());
}

bool VictoryMenu::init(bool won, int gold, int stars) {
    if (!NodeExt::init() || !eng::Layer::init()) return false;
    // stars picks node and event names further down ("star2", "stars2") and the first hidden slot,
    // so it is brought into 0 to 3 before anything uses it.
    stars = std::clamp(stars, 0, 3);
    keys_ = eng::EventListenerKeyboard::create();
    keys_->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys_, this);

    GameLayer* battle = GameLayer::getInstance();
    {
        // The window shows the first `stars` awards as they were drawn;
        // slots past the stars get a hidden placeholder, so the layout
        // names no picture that does not exist.
        MacroScope macros;
        // A replay watched wins nothing.
        if (!battle || battle->getGameBoard().keepsResult()) generateAward(stars);
        // Bounded by the awards really drawn: for a watched replay awards_ is empty, so the loop
        // does not index into it.
        const int shown = std::min(stars, int(awards_.size()));
        for (int i = 0; i < shown; ++i)
            setSlotMacros(macros, i + 1, awards_[size_t(i)].first, awards_[size_t(i)].second, true);
        // Comes after the slot macros are set, so the window shows the awards as drawn, whatever
        // the hand-over does to awards_.
        gearMove();
        // With stars at 1 this hides slots 2 and 3; with 3 stars the loop does not run.
        for (int i = stars + 1; i <= kAwardSlots; ++i) setSlotMacros(macros, i, "power", 1, false);
        const FinishLevelParams* finish = battle ? &battle->getGameBoard().getFinishParams() : nullptr;
        // A negative wavesSurvived marks a battle that was not endless. Endless is tested first
        // and rules out the challenge window; a challenge also needs a win.
        const bool endless = finish && finish->wavesSurvived >= 0;
        const bool challenge = won && !endless && finish && !finish->challengeWon.empty();
        NodeExt::load("ini/gamescene", endless     ? "endless.xml"
                                       : challenge ? "challenge.xml"
                                       : won       ? "victory.xml"
                                                   : "defeat.xml");
        // Both flags can be true only when finish is not null, so the dereference needs no check
        // of its own. The texts are set after the load because the nodes come from the layout.
        if (endless) showEndlessResult(*finish);
        if (challenge) showChallengeResult(*finish);
    }

    if (eng::Node* menu = getChildByName("menu")) {
        // "close" and "restart" are wired here by node name, unlike the buttons served by
        // get_callback_by_description. A layout may leave out any of these nodes.
        if (auto* close = dynamic_cast<eng::MenuItem*>(menu->getChildByName("close")))
            close->setCallback([this](eng::Ref* s) { cb_close(s); });
        if (auto* restart = dynamic_cast<eng::MenuItem*>(menu->getChildByName("restart"))) {
            restart->setCallback([this](eng::Ref* s) { cb_restart(s); });
            auto* cost = dynamic_cast<eng::Label*>(restart->getChildByName("cost"));
            if (cost && battle) {
                const GameBoard& board = battle->getGameBoard();
                // The index is raised to at least 0 because a negative one would turn into a huge
                // number when cast to uint64_t.
                const int level = std::max(0, int(board.getCurrentLevelIndex()));
                cost->setString(toStr((long long)LevelParams::shared().getFuel(uint64_t(level),
                                                                               board.getGameMode() == kGameModeHard)));
            }
        }
    }
    if (eng::Node* star = getChildByName("star" + toStr(stars))) star->setVisible(true);
    if (auto* value = dynamic_cast<eng::Label*>(getChildByPath("score/value"))) {
        // The label starts at 0 and the action brings it to the gold won.
        value->setString("0");
        value->runAction(ActionText::create(1.0f, float(gold), true, "@ ", ""));
    }
    fillTowerTable();
    fitToScreen();

    // Run last, so the layout's animations start on a window already filled and scaled.
    runEvent("run");
    runEvent("stars" + toStr(stars));
    return true;
}

void VictoryMenu::showEndlessResult(const FinishLevelParams& finish) {
    const Language& lang = Language::shared();
    if (auto* title = dynamic_cast<Text*>(getChildByName("title"))) {
        // The string set next is already translated through Language, so the node's own lookup is
        // switched off first. The other texts set here and in showChallengeResult do the same.
        title->useLocation(false);
        title->setString(lang.string("endless_survived") + " " + toStr(finish.wavesSurvived));
    }
    if (auto* best = dynamic_cast<Text*>(getChildByName("best"))) {
        best->useLocation(false);
        // A new record gets its own line in green without a number, since the title already gives
        // the waves; otherwise the earlier best is shown with its number.
        if (finish.newBest) {
            best->setString(lang.string("endless_newbest"));
            best->setColor(eng::Color3B(0x2f, 0x7a, 0x27));
        } else {
            best->setString(lang.string("endless_best") + " " + toStr(finish.bestWaves));
        }
    }
}

void VictoryMenu::showChallengeResult(const FinishLevelParams& finish) {
    const Language& lang = Language::shared();
    if (auto* title = dynamic_cast<Text*>(getChildByName("title"))) {
        title->useLocation(false);
        title->setString(lang.string("challenge_won") + " " + lang.string("challenge_name_" + finish.challengeWon));
    }
    // A badge won before stays as it was: the window names it as held.
    if (auto* badge = dynamic_cast<Text*>(getChildByPath("badge/text"))) {
        badge->useLocation(false);
        badge->setString(lang.string(finish.newBadge ? "challenge_newbadge" : "challenge_badgeheld"));
        // The medal stands just left of the line, whatever its length.
        if (eng::Node* icon = getChildByPath("badge/icon")) {
            const eng::Rect box = badge->getBoundingBox();
            // Must follow setString, since the box depends on the text. With the text's left edge
            // at 100 and an icon 40 wide, x is 100 - 20 - 8 = 72; an icon anchored at its centre
            // then ends at 92, 8 short of the text.
            icon->setPositionX(box.minX() - icon->getBoundingBox().size.width / 2 - 8);
        }
    }
}

void VictoryMenu::fitToScreen() {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const eng::Size content = getContentSize();
    // Each ratio is capped at 1, so the window shrinks but is not enlarged, and the smaller one
    // keeps its proportions. A 1000x600 window on an 800x600 screen gives 0.8 and 1, so the scale
    // is 0.8. An empty size counts as 1 and avoids a division by zero.
    const float sx = content.width > 0 ? std::min(visible.width / content.width, 1.0f) : 1.0f;
    const float sy = content.height > 0 ? std::min(visible.height / content.height, 1.0f) : 1.0f;
    setScale(std::min(sx, sy));
}

void VictoryMenu::onScreenSizeChanged(const eng::Size& from, const eng::Size& to) {
    eng::Layer::onScreenSizeChanged(from, to);
    // The scale depends on the visible size, so it is worked out again after the base class has
    // handled the change.
    fitToScreen();
}

// Meant to run once per window: it adds row nodes without removing earlier ones and shifts the
// table relative to where it stands.
void VictoryMenu::fillTowerTable() {
    eng::Node* table = getChildByName("towers");
    GameLayer* battle = GameLayer::getInstance();
    if (!table || !battle) return;
    const auto& rows = battle->getGameBoard().getTowerTally().rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TowerTally::Row& row = rows[i];
        // The row layout reads these macros while load_node builds it, so each row sets its own
        // before loading.
        MacroScope macros{{"tower_name", row.name + "_name"},
                          {"tower_icon", row.name},
                          {"tower_level", toStr(row.level)},
                          {"tower_damage", toStr((long long)std::lround(row.damage))},
                          {"tower_kills", toStr(row.kills)}};
        if (auto node = xmlLoader::load_node("ini/gamescene/towerrow.xml")) {
            // A tower the player gave a targeting mode shows its badge on the icon.
            if (row.mode != TargetMode::standard) {
                if (auto badge = ImageManager::shared().sprite(std::string("images::gamescene/target_badge_") +
                                                               targetModeName(row.mode) + ".png")) {
                    badge->setPosition(38, -12);
                    badge->setScale(0.55f);
                    node->addChild(badge, 1, "mode");
                }
            }
            // The division is done in whole numbers before the cast and gives the column; the
            // remainder gives the row. Row index 9 is column 1, row 2, so it stands at (580, -88);
            // y falls as rows go down.
            node->setPosition(float(i / kTowerRowsPerColumn) * kTowerColumnStep,
                              -float(i % kTowerRowsPerColumn) * kTowerRowStep);
            table->addChild(node);
        }
    }
    if (eng::Node* empty = getChildByPath("towers_none")) empty->setVisible(rows.empty());
    // No captions over an empty table: the "no towers" line says it all.
    eng::Node* head = getChildByPath("towers_head");
    if (head) head->setVisible(!rows.empty());
    // A table of one column stands in the middle of the window.
    if (!rows.empty() && rows.size() <= kTowerRowsPerColumn) {
        // Half a column step, 290, moves a single column to the middle. The captions move by the
        // same amount to stay above their numbers.
        const eng::Vec2 half(kTowerColumnStep / 2, 0);
        table->setPosition(table->getPosition() + half);
        if (head) head->setPosition(head->getPosition() + half);
    }
    // The second column's captions only with a second column.
    for (const char* caption : {"towers_head/tower2", "towers_head/damage2", "towers_head/kills2"})
        if (eng::Node* node = getChildByPath(caption)) node->setVisible(rows.size() > kTowerRowsPerColumn);
}

// Asked for the callbacks named in the layout. The info buttons count from 1 and cb_info from 0;
// names not listed go on to NodeExt.
MenuCallback VictoryMenu::get_callback_by_description(const std::string& name) {
    if (name == "info1") return [this](eng::Ref* s) { cb_info(s, 0); };
    if (name == "info2") return [this](eng::Ref* s) { cb_info(s, 1); };
    if (name == "info3") return [this](eng::Ref* s) { cb_info(s, 2); };
    if (name == "replay_watch") return [this](eng::Ref* s) { cb_watchReplay(s); };
    if (name == "replay_save") return [this](eng::Ref* s) { cb_saveReplay(s); };
    return NodeExt::get_callback_by_description(name);
}

// --- the award ------------------------------------------------------------------

void VictoryMenu::generateAward(int stars) {
    awards_ = VictoryAwards::draw(stars);
    // A separate copy, so the info pages still name the drawn awards after awards_ has been handed
    // over.
    shown_ = awards_;
}

void VictoryMenu::gearMove() { VictoryAwards::give(awards_); }

void VictoryMenu::checkGears() {
    std::erase_if(awards_, [](const Award& award) { return award.second == 0; });
}

bool VictoryMenu::isSpaceExist() const { return VictoryAwards::fit(awards_); }

// Returns true when the caller may go on leaving. That is so when the awards fit or the question
// was already asked; a second press therefore leaves even if there is still no room. False means
// the caller must stop, because the answer will carry on or already has.
bool VictoryMenu::gearPrepare() {
    if (isSpaceExist() || asked_) {
        gearMove();
        return true;
    }
    asked_ = true;
    // Without a dialog the answer is handled right here and may remove the window, so a reference
    // keeps it alive until this method returns.
    eng::IntrusivePtr<VictoryMenu> self(this);
    dialog_ = InventoryLayer::expandInventory(true);
    if (dialog_) {
        dialog_->listeners.add((long long)objectId(), [this](int answer) { return expandInventoryAnswer(answer); });
        return false;
    }
    // Bought (or refused) without a question: as after an answer.
    expandInventoryAnswer(DialogConfirm::No);
    // The call above has already gone on with the close or restart, so true would make the caller
    // leave a second time.
    return false;
}

bool VictoryMenu::expandInventoryAnswer(int answer) {
    // A plain yes: the inventory's own listener bought the cells; the window
    // waits for the next press.
    if (answer == DialogConfirm::Yes) return false;
    eng::IntrusivePtr<VictoryMenu> self(this);
    gearMove();
    // asked_ is already set by now, so gearPrepare inside cb_restart, or on the next line, lets
    // the exit through without asking again.
    if (pending_ == kRestart) cb_restart(nullptr);
    if (pending_ == kClose && gearPrepare()) leave();
    return true;
}

// --- leaving ------------------------------------------------------------------------

void VictoryMenu::leave() {
    // With a battle running the whole scene is left; without one only the window itself is
    // removed.
    if (GameLayer::getInstance()) {
        if (GameScene* scene = GameScene::running()) {
            scene->exit();
            return;
        }
    }
    removeFromParent(true);
}

void VictoryMenu::cb_close(eng::Ref*) {
    // Set before gearPrepare, since expandInventoryAnswer reads it and may run inside that call.
    pending_ = kClose;
    if (gearPrepare()) leave();
}

void VictoryMenu::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    if (gearPrepare()) leave();
}

void VictoryMenu::cb_restart(eng::Ref*) {
    pending_ = kRestart;
    if (!gearPrepare()) return;
    if (!GameLayer::getInstance()) {
        removeFromParent(true);
        return;
    }
    eng::IntrusivePtr<DialogConfirm> dialog = dialog_;
    // Put off to an action because this can be reached from the dialog's own listener, and the
    // dialog should not be removed while it is still calling it. The captured pointer keeps the
    // dialog alive until then, and self does the same for the window while it is removed.
    runAction(eng::CallFunc::create([this, dialog] {
        eng::IntrusivePtr<VictoryMenu> self(this);
        if (dialog) dialog->removeFromParent(true);
        removeFromParent(true);
        if (GameScene* scene = GameScene::running()) scene->restartLevel();
    }));
}

void VictoryMenu::cb_watchReplay(eng::Ref*) {
    GameLayer* battle = GameLayer::getInstance();
    if (!battle || !battle->getReplay().finished) return;
    // The award goes into the inventory first, as when the window is left.
    pending_ = kClose;
    if (!gearPrepare()) return;
    // Taken by value and captured as a copy, because replacing the scene can destroy the battle
    // that holds the original.
    const Replay replay = battle->getReplay();
    runAction(eng::CallFunc::create([replay] {
        if (auto scene = GameScene::createReplay(replay)) eng::Director::getInstance().replaceScene(scene);
    }));
}

void VictoryMenu::cb_saveReplay(eng::Ref*) {
    GameLayer* battle = GameLayer::getInstance();
    // An empty path stands for failure, and a missing battle gives the same. On success the note
    // shows just the file name after "replays/", not the full path.
    const std::string path = battle ? ReplayStore::keep(battle->getReplay()) : std::string();
    const Language& lang = Language::shared();
    ScreenNote::show(path.empty() ? lang.string("replay_not_saved")
                                  : lang.string("replay_saved") + " replays/" + std::filesystem::path(path).filename().string());
}

void VictoryMenu::cb_info(eng::Ref*, int index) {
    // A slot without an award, such as any slot after a watched replay, opens the page named
    // "empty".
    const std::string name = index >= 0 && size_t(index) < shown_.size() ? shown_[size_t(index)].first : "empty";
    auto page = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node("ini/unitinfo/levelaward_" + name + ".xml"));
    eng::Node* node = getParent();
    while (node && !dynamic_cast<SmartScene*>(node)) node = node->getParent();
    // The scene is found by walking up the parents, so the page lands on the scene that holds this
    // window. If there is none, or the page did not load as a layer, nothing opens.
    if (auto* scene = dynamic_cast<SmartScene*>(node); scene && page) scene->pushLayer(page, true);
}
