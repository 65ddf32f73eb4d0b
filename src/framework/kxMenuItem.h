#pragma once
// kxMenuItem: the image button of layouts ("menuitem"). Three pictures
// (normal, selected, disabled) from the image manager, an optional text
// label on each, a click sound, an optional delay before its callback, a
// press effect (the pictures shrink to 0.8 while pressed) and the node
// events "selected", "unselected" and "activated". A layout that has an
// event list "selected" or "unselected" replaces the press effect by it.
//   <node type="menuitem" imageN="images::ui/ok.png" imageS="images::ui/ok_on.png"
//         font="fonts/button.fnt" text="menu_play" callback="play" delayonactivate="0.2"/>
#include <string>

#include "engine/MenuItem.h"
#include "framework/MenuCallback.h"
#include "framework/NodeExt.h"
#include "framework/Observer.h"
#include "framework/Text.h"
#include "framework/WidgetHooks.h"

class kxMenuItem : public eng::MenuItemSprite, public NodeExt, public MenuItemHooks {
public:
    static constexpr int kScaleEffectTag = 291;

    static eng::IntrusivePtr<kxMenuItem> create(const std::string& normal, const std::string& selected,
                                                const std::string& disabled, const std::string& font,
                                                const std::string& text, const MenuCallback& callback);
    static eng::IntrusivePtr<kxMenuItem> create(const std::string& normal, const std::string& selected,
                                                const std::string& font, const std::string& text,
                                                const MenuCallback& callback);
    static eng::IntrusivePtr<kxMenuItem> create(const std::string& normal, const std::string& selected,
                                                const MenuCallback& callback);
    static eng::IntrusivePtr<kxMenuItem> create(const std::string& image, const MenuCallback& callback);
    static eng::IntrusivePtr<kxMenuItem> create();

    bool init() override { return initWithNormalImage({}, {}, {}, {}, {}, nullptr); }
    virtual bool initWithNormalImage(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const std::string& font, const std::string& text,
                                     const MenuCallback& callback);

    Observer<kxMenuItem, void()> observerSelected;
    Observer<kxMenuItem, void()> observerUnselected;
    Observer<kxMenuItem, void()> observerActivated;

    // The callback run (with this item as sender) on activation; may be empty.
    void setCallback(const MenuCallback& callback) override;
    virtual void setCallbackOnSelected(const MenuCallback& callback) { onSelectedCallback_ = callback; }
    // The callback name the layout gave ("callback" attribute), for tools.
    const std::string& getCallbackName() const { return callbackName_; }
    // Notes the callback name and leaves the attribute to the loader;
    // "onselected" names the callback run when the item is pressed.
    bool setProperty(int number, const std::string& value) override;
    bool setProperty(const std::string& name, const std::string& value) override;

    void setImageNormal(const std::string& path) override;
    void setImageSelected(const std::string& path) override;
    void setImageDisabled(const std::string& path) override;
    virtual const std::string& getImageNormal() const { return normalPath_; }
    virtual const std::string& getImageSelected() const { return selectedPath_; }
    virtual const std::string& getImageDisabled() const { return disabledPath_; }

    void setFont(const std::string& path) override;
    void setText(const std::string& text) override;
    void setSystemFontName(const std::string& name) override;
    void setSystemFontSize(int size) override;
    const std::string& getFont() const { return fontPath_; }
    const std::string& getText() const { return text_; }

    void setSound(const std::string& sound) override { sound_ = sound; }
    const std::string& getSound() const { return sound_; }
    void setUseScaleEffect(bool on) override { scaleEffect_ = on; }
    bool getUseScaleEffect() const { return scaleEffect_; }
    virtual float getDelayOnActivate() const { return delayOnActivate_; }
    void setDelayOnActivate(float seconds) override { delayOnActivate_ = seconds; }

    virtual Text* getLabelNormal() const { return labelNormal_.get(); }
    virtual void setLabelNormal(const eng::IntrusivePtr<Text>& label) { labelNormal_ = label; }
    virtual Text* getLabelSelected() const { return labelSelected_.get(); }
    virtual void setLabelSelected(const eng::IntrusivePtr<Text>& label) { labelSelected_ = label; }
    virtual Text* getLabelDisabled() const { return labelDisabled_.get(); }
    virtual void setLabelDisabled(const eng::IntrusivePtr<Text>& label) { labelDisabled_ = label; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The normal picture's area around the position (it is centred on the
    // item), whatever the press effect does to the pictures.
    eng::Rect rect() const override;

protected:
    // What the engine runs on activation: sound, callback (now or after the
    // delay), the "activated" event, the observer.
    void on_click(eng::Ref* sender);

private:
    void locateImages();
    void buildText();
    void runScaleEffect(float scale, float duration);

    std::string normalPath_, selectedPath_, disabledPath_;
    std::string fontPath_;
    std::string systemFont_;
    std::string text_;
    std::string sound_ = "##sound_button##";
    int systemFontSize_ = -1;
    bool scaleEffect_ = true;
    MenuCallback itemCallback_;
    std::string callbackName_;
    MenuCallback onSelectedCallback_;
    float delayOnActivate_ = 0;
    eng::IntrusivePtr<Text> labelNormal_, labelSelected_, labelDisabled_;
};
