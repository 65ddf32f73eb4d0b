#pragma once
// A renderer that records what the queue submits, for tests without a GPU.
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

struct RecordingRenderer : eng::Renderer {
    struct Batch {
        eng::Texture2D* texture;
        eng::BlendFunc blend;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
        bool clipped;
        eng::Rect clip;
    };
    std::vector<Batch> batches;
    std::vector<std::string> log;  // "clip x,y,w,h" / "noclip" / "target" / "screen" / "draw"
    bool clipOn = false;
    eng::Rect clip;

    void submitBeginFrame(const eng::Color4F&) override { batches.clear(); log.clear(); }
    void submitEndFrame() override {}
    void submitTriangles(eng::Texture2D* t, eng::BlendFunc b, const eng::Vertex* v, size_t n, const int* idx,
                         size_t ni) override {
        batches.push_back({t, b, {v, v + n}, {idx, idx + ni}, clipOn, clip});
        log.push_back("draw");
    }
    void submitClip(const eng::Rect* r) override {
        clipOn = r != nullptr;
        if (r) clip = *r;
        log.push_back(r ? "clip" : "noclip");
    }
    void submitTarget(eng::Texture2D* t, const eng::Color4F*) override { log.push_back(t ? "target" : "screen"); }

    // Sum of the triangle areas of every batch (world units squared).
    double area() const {
        double sum = 0;
        for (auto& b : batches)
            for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
                auto p = b.vertices[size_t(b.indices[i])].pos, q = b.vertices[size_t(b.indices[i + 1])].pos,
                     r = b.vertices[size_t(b.indices[i + 2])].pos;
                sum += std::abs(double((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y))) / 2;
            }
        return sum;
    }
};

// A solid texture of w x h pixels in one colour.
inline eng::IntrusivePtr<eng::Texture2D> solidTexture(int w, int h, eng::Color4B c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return eng::Texture2D::createWithPixels(w, h, std::move(px));
}
