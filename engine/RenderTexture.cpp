/*
 * Redirects drawing into a texture by pushing it as the renderer's target in begin and popping it
 * in end, and shows the result through a sprite. The renderer found at begin is remembered until
 * end, so the two must be paired.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace eng {

// Does not use make(), which could not reach the private init.
IntrusivePtr<RenderTexture> RenderTexture::create(int width, int height) {
    IntrusivePtr<RenderTexture> rt(new RenderTexture());
    if (!rt->init(width, height)) return nullptr;
    return rt;
}

bool RenderTexture::init(int width, int height) {
    texture_ = Texture2D::createRenderTarget(width, height);
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    // Puts the sprite's bottom left on this node's content origin, so the texture fills the
    // content rectangle.
    sprite_->setAnchorPoint(Vec2());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(texture_->getContentSize());
    return true;
}

// Passes no clear colour, unlike beginWithClear.
void RenderTexture::begin() {
    capturing_ = Director::getInstance().getRenderer();
    if (capturing_) capturing_->pushRenderTarget(texture_.get(), nullptr, getGlobalZOrder());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    capturing_ = Director::getInstance().getRenderer();
    Color4F c{r, g, b, a};
    if (capturing_) capturing_->pushRenderTarget(texture_.get(), &c, getGlobalZOrder());
}

void RenderTexture::end() {
    if (!capturing_) return;
    capturing_->popRenderTarget(getGlobalZOrder());
    if (!capturing_->isInFrame()) capturing_->flush();
    capturing_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

std::vector<uint8_t> RenderTexture::readPixels() {
    if (Renderer* r = Director::getInstance().getRenderer()) {
        // Outside a frame, queued drawing is flushed first so that the read sees it.
        if (!r->isInFrame()) r->flush();
        r->readTargetPixels(*texture_);
    }
    return texture_->getPixels();
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // The sprite is not a child of this node, so colour, opacity and z order are handed over by
    // hand before it is visited.
    sprite_->updateDisplayedColor(getDisplayedColor());
    sprite_->updateDisplayedOpacity(getDisplayedOpacity());
    sprite_->setGlobalZOrder(getGlobalZOrder());
    sprite_->visit(renderer, world);
    Node::visit(renderer, parentTransform);
}

}  // namespace eng
