#pragma once
// Label: a node that shows text in a TrueType or a bitmap font. The text
// is laid out at once (so the content size is known right after a change,
// also headless) and drawn into a texture when it is first needed.
// Characters that the font cache's picture glyphs name are measured and
// drawn as those pictures, in their own colours, into a second texture.
#include <string>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/TextLayout.h"
#include "engine/Texture2D.h"

namespace eng {

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    bool operator==(const TTFConfig&) const = default;
};

class Label : public Node {
public:
    // A label without a font: it keeps its string and shows nothing.
    static IntrusivePtr<Label> create();
    static IntrusivePtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                             const Size& dimensions = Size(),
                                             TextHAlignment hAlign = TextHAlignment::Left,
                                             TextVAlignment vAlign = TextVAlignment::Top);
    static IntrusivePtr<Label> createWithTTF(const TTFConfig& config, const std::string& text,
                                             TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);
    static IntrusivePtr<Label> createWithBMFont(const std::string& text, const std::string& fntFile,
                                                TextHAlignment hAlign = TextHAlignment::Left,
                                                float maxLineWidth = 0);
    bool init() override;

    // --- font ------------------------------------------------------------------
    // A missing or broken file returns false and keeps the current font (a
    // label that never got one shows nothing); re-applying an empty bitmap
    // font path therefore leaves a TrueType label as it is.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    Font* getFont() const { return font_.get(); }

    // --- text --------------------------------------------------------------
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return int(layout_.lines.size()); }
    void setTextColor(const Color4B& color);

    // --- layout --------------------------------------------------------------
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return params_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return params_.vAlign; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // Lines wrap at this width (0: only at "\n"); a dimension width wins.
    void setMaxLineWidth(float width);
    // A fixed box for the text; a 0 side follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return params_.dimensions; }
    void setOverflow(Overflow overflow);
    float getLineHeight() const { return font_ ? font_->lineHeight() : 0; }
    // Shrink's scale of the text (1 when nothing had to shrink).
    float getRenderingFontScale() const { return layout_.scale; }
    const TextLayoutResult& getLayout() const { return layout_; }

    // Lays out again now (changes already do this; kept for callers that
    // want to be explicit after a batch of changes).
    void updateContent();
    // The text drawn into RGBA pixels at font scale; null when there is
    // nothing to show.
    Texture2D* getTexture();
    // The picture glyphs drawn the same way, untinted; null without any.
    Texture2D* getPictureTexture();

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void relayout();
    void renderTextures();
    void drawTexture(Renderer& renderer, const AffineTransform& transform, Texture2D* texture, Color4B color);

    std::string text_;
    std::u32string codepoints_;
    TTFConfig ttfConfig_;
    std::string bmFontPath_;
    IntrusivePtr<Font> font_;
    Color4B textColor_;
    TextLayoutParams params_;
    TextLayoutResult layout_;
    IntrusivePtr<Texture2D> texture_;
    IntrusivePtr<Texture2D> pictureTexture_;
    bool hasPictures_ = false;
    bool textureDirty_ = true;
};

}  // namespace eng
