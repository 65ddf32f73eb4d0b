/*
 * Builds frames that hold a reference to their texture. The short form describes an untrimmed
 * picture, with no offset and the rectangle's own size as original size.
 */
#include "engine/SpriteFrame.h"

namespace eng {

IntrusivePtr<SpriteFrame> SpriteFrame::create(const IntrusivePtr<Texture2D>& texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

IntrusivePtr<SpriteFrame> SpriteFrame::create(const IntrusivePtr<Texture2D>& texture, const Rect& rect, bool rotated,
                                              const Vec2& offset, const Size& originalSize) {
    // Without a texture there is no frame, so callers must expect null.
    if (!texture) return nullptr;
    IntrusivePtr<SpriteFrame> f(new SpriteFrame());
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

}  // namespace eng
