/*
 * Lays text out as soon as it changes and paints it only when a texture is asked for. Setters that
 * affect the layout store their value and go through relayout, which measures the text, sets the
 * node's content size and marks the textures stale. The texture getters call renderTextures while
 * that mark is set, and draw puts the text quad down first and the picture quad over it. Both
 * textures are painted from the same layout at the same size, so the pictures land in the gaps the
 * text leaves for them.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/FontCache.h"
#include "engine/Renderer.h"
#include "engine/TextCanvas.h"
#include "engine/Utf8.h"

namespace eng {

namespace {

// The font's measures with the picture glyphs in place of their characters.
class PictureMetrics : public GlyphMetrics {
public:
    // Keeps references only, so the font and the pictures must outlive it; relayout uses it as a
    // temporary for a single layout call.
    PictureMetrics(const Font& font, PictureGlyphs& pictures) : font_(font), pictures_(pictures) {}
    float advance(char32_t cp) const override {
        return pictures_.has(cp) ? pictures_.place(cp, font_.baseline()).advance : font_.advance(cp);
    }
    float kerning(char32_t left, char32_t right) const override {
        // A pair with a picture on either side gets no kerning, since the font's value would be
        // for the character that the picture replaces.
        return pictures_.has(left) || pictures_.has(right) ? 0 : font_.kerning(left, right);
    }
    float lineHeight() const override { return font_.lineHeight(); }

private:
    const Font& font_;
    PictureGlyphs& pictures_;
};

// The laid-out lines without their picture glyphs: each run of characters
// between pictures becomes a line of its own that starts at its first pen,
// so a font that draws whole lines still puts every run where it belongs.
TextLayoutResult withoutPictures(const TextLayoutResult& layout, const PictureGlyphs& pictures) {
    // The copy keeps the box and the other layout values; only the lines are rebuilt.
    TextLayoutResult result = layout;
    result.lines.clear();
    for (const LaidLine& line : layout.lines) {
        LaidLine run;
        // Closes the current run. An empty run is dropped, so neighbouring pictures or one at a
        // line's start add no blank lines. With pens 0, 10, 20, 36 and 46 and a picture third, the
        // runs start at x 0 and x 36.
        auto flush = [&] {
            if (run.text.empty()) return;
            run.x = run.penX.front();
            run.y = line.y;
            result.lines.push_back(std::move(run));
            run = LaidLine();
        };
        for (size_t i = 0; i < line.text.size(); ++i) {
            if (pictures.has(line.text[i])) {
                flush();
                continue;
            }
            run.text.push_back(line.text[i]);
            run.penX.push_back(line.penX[i]);
        }
        flush();
    }
    return result;
}

}  // namespace

IntrusivePtr<Label> Label::create() { return make<Label>(); }

IntrusivePtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                         const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The fields are filled directly instead of through the setters, so the layout runs once,
    // inside setTTFConfig, with text and parameters in place.
    auto label = create();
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
    // The cache is asked for a whole size, so 17.6 loads the font at 18, while the stored config
    // keeps 17.6.
    auto font = FontCache::getInstance().ttf(config.fontFilePath, int(std::lround(config.fontSize)));
    // Leaving before any member changes is what keeps the old font and its layout after a failed
    // load.
    if (!font) return false;
    ttfConfig_ = config;
    bmFontPath_.clear();
    font_ = font;
    relayout();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    auto font = FontCache::getInstance().bmfont(fntFile);
    if (!font) return false;
    bmFontPath_ = fntFile;
    // Only one font description is kept at a time; this puts the TrueType one back to an empty
    // path and size 12.
    ttfConfig_ = TTFConfig{};
    font_ = font;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    codepoints_ = utf8ToUtf32(text);
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // Colour does not affect measurements, so the layout stays and only the pixels are painted
    // again.
    textureDirty_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    params_.hAlign = a;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    params_.hAlign = h;
    params_.vAlign = v;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    // A negative width becomes 0, which means no wrapping.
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

void Label::relayout() {
    PictureGlyphs& pictures = FontCache::getInstance().pictureGlyphs();
    // Remembered for renderTextures, which must take the same path as the layout did. The text is
    // scanned only if there is a font and at least one picture.
    hasPictures_ = font_ && !pictures.empty() &&
                   std::any_of(codepoints_.begin(), codepoints_.end(), [&](char32_t c) { return pictures.has(c); });
    if (hasPictures_) {
        layout_ = TextLayout::layout(codepoints_, PictureMetrics(*font_, pictures), params_);
    } else if (font_) {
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
    // One flag covers both textures, so whichever getter comes first paints both.
    if (textureDirty_) renderTextures();
    return texture_.get();
}

Texture2D* Label::getPictureTexture() {
    if (textureDirty_) renderTextures();
    return pictureTexture_.get();
}

void Label::renderTextures() {
    // Cleared before the early return too, so a label with nothing to show is not worked out again
    // on each call.
    textureDirty_ = false;
    // The small slack absorbs rounding noise: 100.0005 gives 100 pixels, while 100.2 gives 101.
    int w = int(std::ceil(layout_.box.width - 1e-3f)), h = int(std::ceil(layout_.box.height - 1e-3f));
    if (!font_ || layout_.lines.empty() || w <= 0 || h <= 0) {
        texture_.reset();
        pictureTexture_.reset();
        return;
    }
    // An existing texture object is refilled at the new size, not replaced, so its pointer stays
    // the same until there is nothing to show.
    auto keep = [w, h](IntrusivePtr<Texture2D>& texture, TextCanvas& canvas) {
        if (texture) texture->updatePixels(w, h, canvas.takePixels());
        else texture = Texture2D::createWithPixels(w, h, canvas.takePixels());
    };
    TextCanvas canvas(w, h);
    if (!hasPictures_) {
        font_->render(layout_, textColor_, canvas);
        keep(texture_, canvas);
        pictureTexture_.reset();
        return;
    }
    PictureGlyphs& pictures = FontCache::getInstance().pictureGlyphs();
    // The font gets the lines without pictures; otherwise it would also draw its own glyphs for
    // those characters.
    font_->render(withoutPictures(layout_, pictures), textColor_, canvas);
    keep(texture_, canvas);
    TextCanvas pictureCanvas(w, h);
    const float baseline = font_->baseline();
    for (const LaidLine& line : layout_.lines) {
        for (size_t i = 0; i < line.text.size(); ++i) {
            if (!pictures.has(line.text[i])) continue;
            const PictureGlyphs::Placement place = pictures.place(line.text[i], baseline);
            const PictureGlyphs::Scaled* image = pictures.scaled(line.text[i], place.height);
            // A picture without an image leaves its gap, because the layout has already counted
            // its advance.
            if (!image) continue;
            pictureCanvas.blend(int(std::lround(line.penX[i] + place.left)), int(std::lround(line.y + place.top)),
                                image->rgba.data(), image->width, image->height, image->width * 4,
                                Color4B{255, 255, 255, 255});
        }
    }
    keep(pictureTexture_, pictureCanvas);
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    // Even a text made only of pictures gets a text texture from renderTextures, so this early
    // return does not hide them.
    Texture2D* texture = getTexture();
    if (!texture) return;
    drawTexture(renderer, transform, texture,
                Color4B{getDisplayedColor().r, getDisplayedColor().g, getDisplayedColor().b, getDisplayedOpacity()});
    // Pictures follow the node's opacity but not its colour.
    if (Texture2D* pictures = getPictureTexture())
        drawTexture(renderer, transform, pictures, Color4B{255, 255, 255, getDisplayedOpacity()});
}

void Label::drawTexture(Renderer& renderer, const AffineTransform& transform, Texture2D* texture, Color4B color) {
    // The texture covers the layout box; its last texel column and row may
    // be partly outside the box, so the texture coordinates stop at the box.
    const Size& size = getContentSize();
    // For a box 100.2 wide in a texture of 101 pixels, u is about 0.992.
    float u = layout_.box.width / float(texture->getPixelsWide());
    float v = layout_.box.height / float(texture->getPixelsHigh());
    // Node y points up but the texture's rows run down from the top, so the bottom corners take v
    // and the top corners 0.
    Vertex quad[4] = {
        {transform.apply(Vec2(0, 0)), color, Vec2(0, v)},
        {transform.apply(Vec2(size.width, 0)), color, Vec2(u, v)},
        {transform.apply(Vec2(0, size.height)), color, Vec2(0, 0)},
        {transform.apply(Vec2(size.width, size.height)), color, Vec2(u, 0)},
    };
    renderer.drawQuad(getGlobalZOrder(), texture, BlendFunc::NonPremultiplied, quad);
}

}  // namespace eng
