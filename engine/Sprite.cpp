/*
 * Shows a rectangle of a texture as one quad. The create functions that need a texture or frame
 * return null without one. The setters rebuild quad_ through updateQuad, which works out positions
 * and texture coordinates from rect_, frameOffset_, the content size and the flips; draw then only
 * applies the transform and the current colour. Code that changes one of those inputs has to
 * rebuild the quad.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

IntrusivePtr<Sprite> Sprite::create() { return make<Sprite>(); }

IntrusivePtr<Sprite> Sprite::create(const std::string& file) {
    Texture2D* t = TextureCache::getInstance().addImage(file);
    return t ? createWithTexture(t) : nullptr;
}

IntrusivePtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance().addImage(file);
    return t ? createWithTexture(t, rect) : nullptr;
}

IntrusivePtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

IntrusivePtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    IntrusivePtr<Sprite> s(new Sprite());
    if (!s->initWithTexture(texture, rect)) return nullptr;
    return s;
}

IntrusivePtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    IntrusivePtr<Sprite> s(new Sprite());
    if (!s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

IntrusivePtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateQuad();
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    init();
    setTexture(texture);
    // Set after the texture, because setTexture swaps an empty rectangle for the whole texture;
    // the caller's rectangle must win.
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    updateBlend();
    if (texture && rect_.size.width <= 0 && rect_.size.height <= 0)
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
    else
        updateQuad();
}

void Sprite::updateBlend() {
    if (blendSet_) return;
    blend_ = texture_ && texture_->hasPremultipliedAlpha() ? BlendFunc::Premultiplied : BlendFunc::NonPremultiplied;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, Vec2(), rect.size); }

void Sprite::setTextureRect(const Rect& rect, const Vec2& offset, const Size& originalSize) {
    rect_ = rect;
    frameOffset_ = offset;
    frame_.reset();
    // The base version is called directly, as the override would build the quad one extra time.
    Node::setContentSize(originalSize);
    updateQuad();
}

// Resizing doesn't stretch the picture; updateQuad centres the unchanged rectangle in the new
// area, shifted by any frame offset.
void Sprite::setContentSize(const Size& s) {
    Node::setContentSize(s);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The frame may be held by nothing but frame_, which setTextureRect resets; this reference
    // keeps it alive until it is stored again below.
    IntrusivePtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    updateBlend();
    setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
    frame_ = keep;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

IntrusivePtr<SpriteFrame> Sprite::getSpriteFrame() const {
    if (frame_) return frame_;
    return SpriteFrame::create(texture_, rect_, false, frameOffset_, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame_.get() == frame) return true;
    // Another frame object with the same texture and rectangle also counts; offset and original
    // size aren't compared.
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlippedX(bool v) {
    flipX_ = v;
    updateQuad();
}

void Sprite::updateQuad() {
    const Size& content = getContentSize();
    float w = rect_.size.width, h = rect_.size.height;
    // Trimmed pictures sit at their offset from the centre of the original.
    float x0 = frameOffset_.x + (content.width - w) / 2;
    float y0 = frameOffset_.y + (content.height - h) / 2;
    // With content width 100, a picture 60 wide and offset 5, x0 is 5 + 20 = 25; flipped it
    // becomes 100 - 25 - 60 = 15, so the margins trade places.
    if (flipX_) x0 = content.width - x0 - w;
    if (flipY_) y0 = content.height - y0 - h;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0: top row
    // rect_ is in texture pixels: x 32 and width 64 in a texture 256 wide give u from 0.125 to
    // 0.375. Without a texture size the full 0..1 range stays, which avoids dividing by zero.
    if (texture_ && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
        u0 = rect_.origin.x / tw;
        u1 = (rect_.origin.x + w) / tw;
        v0 = rect_.origin.y / th;
        v1 = (rect_.origin.y + h) / th;
    }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    // Corners follow the order drawQuad expects. y grows upward while v grows downward, so the
    // bottom corners take v1.
    quad_[0] = Vertex{{x0, y0}, {}, {u0, v1}};
    quad_[1] = Vertex{{x0 + w, y0}, {}, {u1, v1}};
    quad_[2] = Vertex{{x0, y0 + h}, {}, {u0, v0}};
    quad_[3] = Vertex{{x0 + w, y0 + h}, {}, {u1, v0}};
}

Color4B Sprite::getVertexColor() const {
    Color3B c = getDisplayedColor();
    uint8_t a = getDisplayedOpacity();
    // Premultiplied blending needs the colour already scaled by opacity: 200 at opacity 128
    // becomes 200 * 128 / 255, cut to 100.
    if (blend_ == BlendFunc::Premultiplied)
        return {uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), a};
    return {c.r, c.g, c.b, a};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Color4B color = getVertexColor();
    Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = Vertex{transform.apply(quad_[i].pos), color, quad_[i].uv};
    renderer.drawQuad(getGlobalZOrder(), texture_.get(), blend_, q);
}

}  // namespace eng
