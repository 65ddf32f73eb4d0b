#pragma once
// WidgetHooks: what the layout loader asks of the game's widgets. The menu
// item, the label, the scroll menu and the nine-piece panel implement these,
// so attributes such as "text", "imageN", "callback" or "cols" reach them
// without the loader knowing the classes.
#include <string>

#include "engine/Geometry.h"
#include "framework/MenuCallback.h"
#include "framework/Strech.h"

namespace eng {
class Node;
}

// The image button of layouts ("menuitem").
class MenuItemHooks {
public:
    virtual ~MenuItemHooks() = default;
    virtual void setImageNormal(const std::string& path) = 0;
    virtual void setImageSelected(const std::string& path) = 0;
    virtual void setImageDisabled(const std::string& path) = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setFont(const std::string& path) = 0;
    virtual void setSystemFontName(const std::string& name) = 0;
    virtual void setSystemFontSize(int size) = 0;
    virtual void setCallback(const MenuCallback& callback) = 0;
    virtual void setUseScaleEffect(bool on) = 0;
    virtual void setSound(const std::string& sound) = 0;
    virtual void setDelayOnActivate(float seconds) = 0;
    // "enabled" goes through the engine menu item's own setEnabled.
};

// The localised label of layouts ("text", "bmlabel").
class TextHooks {
public:
    virtual ~TextHooks() = default;
    // Shows `text`; `source` is the text before localisation, kept for
    // re-localising when the language changes.
    virtual void setLayoutText(const std::string& text, const std::string& source) = 0;
    virtual void setBMFontFilePath(const std::string& path) = 0;
    virtual void setTTFFontName(const std::string& name) = 0;
    virtual void setTTFFontSize(unsigned size) = 0;
    // Maximum line width and dimension width; the height is kept.
    virtual void setTextWidth(float width) = 0;
    virtual void setTextHeight(float height) = 0;
    // "center", "right", anything else left; the vertical alignment is kept.
    virtual void setTextAlign(const std::string& align) = 0;
    // "shrink", "clamp", anything else resize-height.
    virtual void setTextOverflow(const std::string& overflow) = 0;
    virtual void setStrech(const Strech& strech) = 0;
    virtual void useLocation(bool on) = 0;
};

// The clipped grid of menu items ("scrollmenu").
class ScrollMenuHooks {
public:
    virtual ~ScrollMenuHooks() = default;
    virtual void setAlignedColums(int count) = 0;
    virtual int getAlignedColums() const = 0;
    virtual void setAlignedStartPosition(const eng::Vec2& point) = 0;
    virtual void setGrisSize(const eng::Size& size) = 0;
    // The clipping rectangle; the content node takes its size.
    virtual void setScissorRect(const eng::Rect& rect) = 0;
    virtual void setScissorEnabled(bool on) = 0;
    virtual void setScrollEnabled(bool on) = 0;
    virtual void setAllowScrollByX(bool on) = 0;
    virtual void setAllowScrollByY(bool on) = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The first item with that node name, else null.
    virtual eng::Node* getItemNodeByName(const std::string& name) = 0;
    // A new item with those images, font and text and no callback.
    virtual eng::Node* pushItem(const std::string& normal, const std::string& selected,
                                const std::string& disabled, const std::string& font,
                                const std::string& text) = 0;
    virtual void align(int columns) = 0;
    virtual void addChildNotScissor(eng::Node* child, int z) = 0;
};

// The nine-piece frame ("panel").
class PanelHooks {
public:
    virtual ~PanelHooks() = default;
    virtual void setFolder(const std::string& folder) = 0;
};
