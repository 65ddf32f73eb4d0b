#pragma once
// Text: the label of layouts ("text", "bmlabel"). It keeps the text it was
// given before localisation and shows it again in the new language when the
// language changes; it keeps a stretch and fits itself to it after every
// text change, so "200x50:min" holds for any text in any language.
//   <node type="text" name="title" font="fonts/title.fnt" text="menu_play" strech="200x50:min"/>
#include <string>

#include "engine/Label.h"
#include "framework/NodeExt.h"
#include "framework/Strech.h"
#include "framework/WidgetHooks.h"

class Text : public eng::Label, public NodeExt, public TextHooks {
public:
    static eng::IntrusivePtr<Text> create();
    static eng::IntrusivePtr<Text> create(const std::string& bmfont, const std::string& text);
    bool init() override;
    ~Text() override;

    // Shows text and re-applies the stretch; the first text shown becomes the
    // source text when none was given.
    void setString(const std::string& text) override;
    void setSourceString(const std::string& text) { source_ = text; }
    const std::string& getSourceString() const { return source_; }

    // Follows language changes (on by default).
    void useLocation(bool on) override;
    void onChangeLocalisation();

    const Strech& getStrech() const { return strech_; }
    // Takes effect at the next setString.
    void setStrech(const Strech& strech) override { strech_ = strech; }

    const std::string& getTTFFontName() const { return ttfName_; }
    void setTTFFontName(const std::string& name) override;
    unsigned getTTFFontSize() const { return ttfSize_; }
    void setTTFFontSize(unsigned size) override;

    // Layout attributes.
    void setLayoutText(const std::string& text, const std::string& source) override;
    void setBMFontFilePath(const std::string& path) override { eng::Label::setBMFontFilePath(path); }
    void setTextWidth(float width) override;
    void setTextHeight(float height) override;
    void setTextAlign(const std::string& align) override;
    void setTextOverflow(const std::string& overflow) override;

private:
    void applyTTF();

    std::string source_;
    Strech strech_;
    std::string ttfName_;
    unsigned ttfSize_ = 50;
};
