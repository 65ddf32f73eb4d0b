#pragma once
// RenderTexture: a texture that nodes can be drawn into. Between begin()
// and end(), visiting nodes draws into the texture instead of the screen,
// one world unit per texel with the origin at the texture's bottom left. The
// node itself shows the texture through a sprite. Without a renderer (the
// headless runtime) capture does nothing and the texture stays transparent.
//
//   auto rt = RenderTexture::create(256, 256);
//   rt->beginWithClear(0, 0, 0, 0);
//   node->visit(*renderer, AffineTransform::identity());
//   rt->end();                       // drawn now when outside a frame
//   auto pixels = rt->readPixels();  // straight from the render target
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

class RenderTexture : public Node {
public:
    static IntrusivePtr<RenderTexture> create(int width, int height);

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole texture at once.
    void clear(float r, float g, float b, float a);

    // The texture's pixels (premultiplied RGBA, top row first), read back
    // from the renderer when there is one; also stored in the texture.
    std::vector<uint8_t> readPixels();

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    using Node::init;
    bool init(int width, int height);

    IntrusivePtr<Texture2D> texture_;
    IntrusivePtr<Sprite> sprite_;
    Renderer* capturing_ = nullptr;
};

}  // namespace eng
