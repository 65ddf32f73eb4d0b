#pragma once
// RenderDemo: a scene that shows the renderer's features side by side:
// generated sprites, a rotated and a skewed sprite, additive glows, a draw
// node, a particle fountain, a filling progress bar (bar and radial) and a
// clipped area with nested clipping. Everything is generated in code, so it
// needs no data files. A plain node named "overlay" sits on top for labels
// and menus.
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"

class RenderDemo : public eng::Scene {
public:
    static eng::IntrusivePtr<RenderDemo> create();
    bool init() override;
    void update(float dt) override;

private:
    eng::IntrusivePtr<eng::ProgressTimer> bar_, radial_;
    eng::IntrusivePtr<eng::Node> clippedContent_;
    float time_ = 0;
};
