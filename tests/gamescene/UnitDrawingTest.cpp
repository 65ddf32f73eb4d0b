// Units on the battle screen as the renderer sees them: a crowd of wounded
// creeps, each with its shadow, body and health bar, draws from one
// texture, so the GPU gets a few batches and not a few per creep.
#include "BattleScreenTestSupport.h"

#include "battle/IndicatorNode.h"
#include "battle/Unit.h"
#include "engine/Renderer.h"

namespace {

// Keeps the textures of the batches it is handed.
class BatchRecorder : public eng::Renderer {
public:
    std::vector<eng::Texture2D*> batches;

protected:
    void submitBeginFrame(const eng::Color4F&) override {}
    void submitEndFrame() override {}
    void submitTriangles(eng::Texture2D* texture, eng::BlendFunc, const eng::Vertex*, size_t, const int*, size_t) override {
        batches.push_back(texture);
    }
    void submitClip(const eng::Rect*) override {}
    void submitTarget(eng::Texture2D*, const eng::Color4F*) override {}
};

}  // namespace

TEST_F(BattleScreenTest, AWoundedCrowdDrawsInOneBatchWithItsHealthBars) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    // The crowd stands apart from the level's decorations and places.
    auto field = eng::Node::create();
    layer->getObjects()->addChild(field);
    std::vector<eng::IntrusivePtr<Unit>> crowd;
    for (int i = 0; i < 40; ++i) {
        auto creep = layer->getGameBoard().buildCreep(i % 2 ? "creep_runner" : "creep_brute");
        ASSERT_TRUE(creep);
        creep->setPosition({300.f + float(i % 10) * 60, 300.f + float(i / 10) * 60});
        field->addChild(creep);
        layer->onCreateUnit(creep.get());
        creep->setCurrentHealth(creep->getHealth() / 2);
        crowd.push_back(creep);
    }
    frames(1);
    for (const auto& creep : crowd) ASSERT_TRUE(creep->getHealthIndicator()->isVisible());

    BatchRecorder renderer;
    renderer.beginFrame({0, 0, 0, 1});
    field->visit(renderer, eng::AffineTransform::identity());
    renderer.endFrame();
    EXPECT_EQ(renderer.batches.size(), 1u) << "textures switch between the creeps and their bars";
    // Five quads a creep: shadow, body, and the bar's frame, background and foreground.
    EXPECT_EQ(renderer.getLastStats().triangles, 40u * 5 * 2);
}
