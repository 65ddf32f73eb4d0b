#pragma once
// Sprite: a textured rectangle in the scene graph, drawn from a texture
// rectangle or a sprite frame. Its content size is the frame's original
// (untrimmed) size; a trimmed frame is drawn at its offset inside it.
#include <string>

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    // An empty sprite; with a rectangle and no texture it draws solid colour.
    static IntrusivePtr<Sprite> create();
    // From an image file through the texture cache; null when it cannot load.
    static IntrusivePtr<Sprite> create(const std::string& file);
    static IntrusivePtr<Sprite> create(const std::string& file, const Rect& rect);
    static IntrusivePtr<Sprite> createWithTexture(Texture2D* texture);
    static IntrusivePtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);
    static IntrusivePtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite frame cache; null when no frame has the name.
    static IntrusivePtr<Sprite> createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return texture_.get(); }
    // Keeps the rectangle; a sprite without one shows the whole texture.
    void setTexture(Texture2D* texture);
    // The part of the texture to show, in texels from the top left; the
    // content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, const Vec2& offset, const Size& originalSize);
    const Rect& getTextureRect() const { return rect_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The current look as a frame (the one last set, or one made from the
    // texture and rectangle).
    IntrusivePtr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // The picture's name as content gave it ("atlas::frame" or a file), for
    // tools and scene dumps; empty when the sprite was made otherwise.
    const std::string& getResourceName() const { return resourceName_; }
    void setResourceName(const std::string& name) { resourceName_ = name; }

    void setFlippedX(bool v);

    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) {
        blend_ = b;
        blendSet_ = true;
    }

    // The drawn rectangle in content space with its texture coordinates
    // (bottom-left, bottom-right, top-left, top-right; colours unset).
    const Vertex* getLocalQuad() const { return quad_; }
    // The vertex colour for the displayed colour and opacity under the blend mode.
    Color4B getVertexColor() const;

    void setContentSize(const Size& s) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void updateQuad();
    void updateBlend();

    IntrusivePtr<Texture2D> texture_;
    IntrusivePtr<SpriteFrame> frame_;
    Rect rect_;
    Vec2 frameOffset_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::NonPremultiplied;
    bool blendSet_ = false;
    Vertex quad_[4];
    std::string resourceName_;
};

}  // namespace eng
