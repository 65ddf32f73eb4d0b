#pragma once
// SpriteFrame: one picture inside a texture: the rectangle it occupies (in
// texels, origin at the texture's top left), the size of the picture before
// its transparent border was trimmed away, and where the trimmed rectangle
// sits relative to the centre of that original picture (y up).
#include "engine/Geometry.h"
#include "engine/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    static IntrusivePtr<SpriteFrame> create(const IntrusivePtr<Texture2D>& texture, const Rect& rect);
    static IntrusivePtr<SpriteFrame> create(const IntrusivePtr<Texture2D>& texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    // Rotated packing is not produced by our atlas tool; always false.
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    IntrusivePtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
