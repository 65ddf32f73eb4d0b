/*
 * Collects draw, clip and render-target commands between beginFrame and endFrame, then replays
 * them to the backend hooks in global z order. Queued commands refer to their geometry by offsets
 * into the shared vertex and index lists, which are valid only until the next flush or beginFrame
 * empties them. flush does the real work: it orders the commands, tracks nested clips and targets
 * on stacks, and merges neighbouring triangles that share texture and blend mode. Clip and target
 * commands are sorted by z along with the triangles, so a push, its pop and the drawing between
 * them need matching z values to stay together.
 */
#include "engine/Renderer.h"

#include <algorithm>

namespace eng {

// Empties the queue first, so anything queued since the last flush without being submitted is
// dropped here.
void Renderer::beginFrame(const Color4F& clear) {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    inFrame_ = true;
    submitBeginFrame(clear);
}

// The flush has to come before submitEndFrame, so that the backend has received all queued
// geometry when the frame closes.
void Renderer::endFrame() {
    flush();
    inFrame_ = false;
    submitEndFrame();
}

void Renderer::pushClip(const Rect& worldRect, float globalZ) {
    Command c;
    c.kind = Kind::PushClip;
    c.globalZ = globalZ;
    c.rect = worldRect;
    commands_.push_back(c);
}

void Renderer::popClip(float globalZ) {
    Command c;
    c.kind = Kind::PopClip;
    c.globalZ = globalZ;
    commands_.push_back(c);
}

void Renderer::pushRenderTarget(Texture2D* target, const Color4F* clear, float globalZ) {
    Command c;
    c.kind = Kind::PushTarget;
    c.globalZ = globalZ;
    c.texture = target;
    if (clear) {
        c.hasClear = true;
        c.clear = *clear;
    }
    commands_.push_back(c);
}

void Renderer::popRenderTarget(float globalZ) {
    Command c;
    c.kind = Kind::PopTarget;
    c.globalZ = globalZ;
    commands_.push_back(c);
}

// Copies the caller's vertices and indices, so those arrays may be temporary. The texture is kept
// as a bare pointer and handed to the backend at the flush. Indices count from the command's own
// first vertex, not from the shared list.
void Renderer::drawTriangles(float globalZ, Texture2D* texture, BlendFunc blend, const Vertex* vertices,
                             size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    Command c;
    c.kind = Kind::Triangles;
    c.globalZ = globalZ;
    c.texture = texture;
    c.blend = blend;
    // Offsets are stored rather than pointers, because the shared vectors may reallocate as later
    // commands append to them.
    c.firstVertex = uint32_t(vertices_.size());
    c.vertexCount = uint32_t(vertexCount);
    c.firstIndex = uint32_t(indices_.size());
    c.indexCount = uint32_t(indexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

// The two triangles share the edge between corners 1 and 2 (bottom-right and top-left), and both
// wind the same way, so four vertices are enough for six indices.
void Renderer::drawQuad(float globalZ, Texture2D* texture, BlendFunc blend, const Vertex quad[4]) {
    static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(globalZ, texture, blend, quad, 4, kQuadIndices, 6);
}

void Renderer::applyClip(const std::vector<ClipState>& clips) {
    if (clips.empty() || !clips.back().on) submitClip(nullptr);
    else submitClip(&clips.back().rect);
}

void Renderer::flush() {
    Stats stats;
    stats.commands = commands_.size();

    // Stable by global z: equal z keeps the order the tree queued them in.
    order_.resize(commands_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Only the index list is sorted, which avoids moving whole commands. When the queue is already
    // in z order, the identity order filled in above is the right one and the sort is skipped.
    bool sorted = std::is_sorted(commands_.begin(), commands_.end(),
                                 [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    if (!sorted)
        std::stable_sort(order_.begin(), order_.end(),
                         [&](uint32_t a, uint32_t b) { return commands_[a].globalZ < commands_[b].globalZ; });

    std::vector<ClipState> clips;
    std::vector<std::pair<Texture2D*, std::vector<ClipState>>> targets;  // saved outer states
    Texture2D* currentTarget = nullptr;
    bool clipTouched = false;

    Texture2D* batchTexture = nullptr;
    BlendFunc batchBlend = BlendFunc::NonPremultiplied;
    batchVertices_.clear();
    batchIndices_.clear();
    auto submitBatch = [&] {
        // With nothing pending this returns at once, so callers can submit before each state
        // change without producing empty geometry calls.
        if (batchIndices_.empty()) return;
        submitTriangles(batchTexture, batchBlend, batchVertices_.data(), batchVertices_.size(),
                        batchIndices_.data(), batchIndices_.size());
        ++stats.geometryCalls;
        stats.triangles += batchIndices_.size() / 3;
        batchVertices_.clear();
        batchIndices_.clear();
    };

    for (uint32_t i : order_) {
        const Command& c = commands_[i];
        switch (c.kind) {
        case Kind::Triangles: {
            // Under an empty clip the triangles are skipped before they reach the batch. They
            // still count in stats.commands, but not in stats.triangles.
            if (!clips.empty() && clips.back().on &&
                (clips.back().rect.size.width <= 0 || clips.back().rect.size.height <= 0))
                break;
            if (!batchIndices_.empty() && (c.texture != batchTexture || c.blend != batchBlend)) submitBatch();
            batchTexture = c.texture;
            batchBlend = c.blend;
            // Shifts this command's indices past the vertices already in the batch. For a second
            // merged quad base is 4, so its corner 3 becomes index 7. Batch indices are int
            // because a merged batch can outgrow 16 bits.
            int base = int(batchVertices_.size());
            batchVertices_.insert(batchVertices_.end(), vertices_.begin() + c.firstVertex,
                                  vertices_.begin() + c.firstVertex + c.vertexCount);
            for (uint32_t k = 0; k < c.indexCount; ++k) {
                uint16_t idx = indices_[c.firstIndex + k];
                if (idx < c.vertexCount) batchIndices_.push_back(base + idx);
                else batchIndices_.push_back(base);  // bad index: degenerate, never out of range
            }
            break;
        }
        case Kind::PushClip: {
            // Triangles batched so far belong to the previous clip, so they must go out before it
            // changes.
            submitBatch();
            ClipState s{true, c.rect};
            // Each stack entry holds the clip already intersected with those outside it, so a pop
            // only has to reapply the new top entry.
            if (!clips.empty() && clips.back().on) s.rect = clips.back().rect.intersection(c.rect);
            clips.push_back(s);
            applyClip(clips);
            clipTouched = true;
            break;
        }
        case Kind::PopClip:
            submitBatch();
            if (!clips.empty()) clips.pop_back();
            applyClip(clips);
            break;
        case Kind::PushTarget:
            submitBatch();
            // Clips belong to the target they were pushed in. The outer list is saved beside its
            // target, and the new target starts unclipped; clear() puts the moved-from vector into
            // a known empty state.
            targets.emplace_back(currentTarget, std::move(clips));
            clips.clear();
            currentTarget = c.texture;
            submitTarget(currentTarget, c.hasClear ? &c.clear : nullptr);
            applyClip(clips);
            break;
        case Kind::PopTarget:
            submitBatch();
            if (targets.empty()) break;
            currentTarget = targets.back().first;
            clips = std::move(targets.back().second);
            targets.pop_back();
            // Passing no clear colour keeps what was already drawn on the outer target.
            submitTarget(currentTarget, nullptr);
            applyClip(clips);
            break;
        }
    }
    submitBatch();
    // Unbalanced pushes end with the flush.
    if (currentTarget) submitTarget(nullptr, nullptr);
    // Leaves the backend unclipped for whatever is submitted next; a flush that used no clip and
    // left no target open skips the call.
    if (clipTouched || currentTarget) submitClip(nullptr);

    // Emptying the queue lets a flush in mid-frame be followed by more drawing without submitting
    // anything twice. lastStats_ then describes this flush alone.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    lastStats_ = stats;
}

}  // namespace eng
