/*
 * Builds a layer from its layout, then sets the title, adds three star images and runs the
 * "victory" or "defeat" event, in that order. If init() fails, create() returns null. The
 * descriptions "tomap" and "restart" become callbacks that act on the running GameScene.
 */
#include "gamescene/BattleResultLine.h"

#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/Text.h"
#include "gamescene/GameScene.h"
#include "gamescene/MenuCreateTower.h"

eng::IntrusivePtr<BattleResultLine> BattleResultLine::create(bool won, int stars) {
    eng::IntrusivePtr<BattleResultLine> line(new BattleResultLine());
    if (!line->init(won, stars)) return nullptr;
    return line;
}

bool BattleResultLine::init(bool won, int stars) {
    if (!LayerExt::init()) return false;
    won_ = won;
    stars_ = stars;
    setName("resultline");
    NodeExt::load("ini/gamescene", "resultline.xml");
    showText(dynamic_cast<Text*>(getChildByPath("title")), won ? "result_victory" : "result_defeat");
    if (eng::Node* row = getChildByPath("stars")) {
        for (int i = 0; i < 3; ++i) {
            // With stars = 2 the places 0 and 1 are filled and place 2 is empty. The x positions
            // are -110, 0 and 110, with the middle star 20 higher.
            auto star = ImageManager::shared().sprite(i < stars ? "images::gamescene/icon_star.png"
                                                                : "images::gamescene/icon_star_empty.png");
            if (!star) continue;
            star->setPosition(float(i - 1) * 110, i == 1 ? 20.f : 0.f);
            row->addChild(star);
        }
    }
    runEvent(won ? "victory" : "defeat");
    return true;
}

MenuCallback BattleResultLine::get_callback_by_description(const std::string& description) {
    if (description == "tomap")
        return [](eng::Ref*) {
            // Looked up at the press, not captured, so a press without a running scene does
            // nothing.
            if (GameScene* scene = GameScene::running()) scene->exit();
        };
    if (description == "restart")
        return [](eng::Ref*) {
            if (GameScene* scene = GameScene::running()) scene->restartLevel();
        };
    return LayerExt::get_callback_by_description(description);
}
