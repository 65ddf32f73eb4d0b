/*
 * Turns a string, a font and layout parameters into measured lines, then into a texture drawn as
 * one quad. Changes to text, font or layout go through relayout(), which updates the content size
 * at once and marks the texture stale. The pixels are redrawn only when getTexture() is next
 * called, directly or by draw(), so several changes in a row cost one rendering. A colour change
 * skips the layout and only marks the texture.
 */
#include "engine/Label.h"

#include <cmath>

#include "engine/FontCache.h"
#include "engine/Renderer.h"
#include "engine/TextCanvas.h"
#include "engine/Utf8.h"

namespace eng {

IntrusivePtr<Label> Label::create() { return make<Label>(); }

IntrusivePtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                         const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = create();
    // The fields are filled in directly instead of through the setters, so that setTTFConfig() at
    // the end does the single layout with everything in place. Its result is not checked: a font
    // that fails to load still yields a label, without a font.
    label->params_.dimensions = dimensions;
    label->params_.hAlign = hAlign;
    label->params_.vAlign = vAlign;
    label->text_ = text;
    label->codepoints_ = utf8ToUtf32(text);
    label->setTTFConfig(TTFConfig{fontFile, fontSize});
    return label;
}

IntrusivePtr<Label> Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                                         float maxLineWidth) {
    auto label = create();
    label->params_.hAlign = hAlign;
    label->params_.maxLineWidth = maxLineWidth;
    label->text_ = text;
    label->codepoints_ = utf8ToUtf32(text);
    label->setTTFConfig(config);
    return label;
}

IntrusivePtr<Label> Label::createWithBMFont(const std::string& text, const std::string& fntFile,
                                            TextHAlignment hAlign, float maxLineWidth) {
    auto label = create();
    label->params_.hAlign = hAlign;
    label->params_.maxLineWidth = maxLineWidth;
    label->text_ = text;
    label->codepoints_ = utf8ToUtf32(text);
    label->setBMFontFilePath(fntFile);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // The cache is asked for whole sizes, so 12.5 loads the font at 13, while ttfConfig_ keeps the
    // 12.5 that was requested.
    auto font = FontCache::getInstance().ttf(config.fontFilePath, int(std::lround(config.fontSize)));
    if (!font) return false;
    ttfConfig_ = config;
    // A label has one font source at a time. Clearing the other source keeps the two getters
    // consistent with font_.
    bmFontPath_.clear();
    font_ = font;
    relayout();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    auto font = FontCache::getInstance().bmfont(fntFile);
    if (!font) return false;
    bmFontPath_ = fntFile;
    ttfConfig_ = TTFConfig{};
    font_ = font;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the current layout and texture, so callers may do it every
    // frame cheaply.
    if (text == text_) return;
    text_ = text;
    codepoints_ = utf8ToUtf32(text);
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // Colour does not affect measurements, so the layout stays valid and only the pixels are
    // redrawn.
    textureDirty_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    params_.hAlign = a;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    params_.vAlign = a;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    params_.hAlign = h;
    params_.vAlign = v;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    // Negative widths become 0, which means no wrapping by width.
    params_.maxLineWidth = std::max(0.0f, width);
    relayout();
}

void Label::setDimensions(float width, float height) {
    params_.dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    params_.overflow = overflow;
    relayout();
}

void Label::updateContent() { relayout(); }

// Recomputes the layout from the current text, font and parameters. Any change to one of these has
// to end here, or the content size and the texture would go on showing the old state.
void Label::relayout() {
    if (font_) {
        layout_ = TextLayout::layout(codepoints_, *font_, params_);
    } else {
        // No font: nothing to measure, but fixed dimensions still hold.
        layout_ = TextLayoutResult();
        layout_.contentSize = params_.dimensions;
        layout_.box = params_.dimensions;
    }
    setContentSize(layout_.contentSize);
    textureDirty_ = true;
}

Texture2D* Label::getTexture() {
    if (!textureDirty_) return texture_.get();
    // Cleared before the early return below, so a label with nothing to show does not repeat this
    // work on each call until something changes.
    textureDirty_ = false;
    // Rounds up so that a partly covered texel is kept, but forgives tiny float errors: a width of
    // 20.3 gives 21 texels, while 20.0004 gives 20 and not 21.
    int w = int(std::ceil(layout_.box.width - 1e-3f)), h = int(std::ceil(layout_.box.height - 1e-3f));
    if (!font_ || layout_.lines.empty() || w <= 0 || h <= 0) {
        texture_.reset();
        return nullptr;
    }
    TextCanvas canvas(w, h);
    font_->render(layout_, textColor_, canvas);
    // An existing texture object is refilled, even when the size changed, instead of being
    // replaced by a new one.
    if (texture_) texture_->updatePixels(w, h, canvas.takePixels());
    else texture_ = Texture2D::createWithPixels(w, h, canvas.takePixels());
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // The texture covers the layout box; its last texel column and row may
    // be partly outside the box, so the texture coordinates stop at the box.
    const Size& size = getContentSize();
    // For a box 20.3 wide in a 21 texel texture, u is 20.3 / 21, about 0.967.
    float u = layout_.box.width / float(texture->getPixelsWide());
    float v = layout_.box.height / float(texture->getPixelsHigh());
    // The text colour is already in the pixels; this is the node's own displayed colour and
    // opacity, passed on with each vertex.
    Color4B color{getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b, getDisplayedOpacity()};
    // Node space has y going up while the first pixel row is the top of the text, so the bottom
    // corners take v and the top corners take 0.
    Vertex quad[4] = {
        {transform.apply(Vec2(0, 0)), color, Vec2(0, v)},
        {transform.apply(Vec2(size.width, 0)), color, Vec2(u, v)},
        {transform.apply(Vec2(0, size.height)), color, Vec2(0, 0)},
        {transform.apply(Vec2(size.width, size.height)), color, Vec2(u, 0)},
    };
    renderer.drawQuad(getGlobalZOrder(), texture, BlendFunc::NonPremultiplied, quad);
}

}  // namespace eng
