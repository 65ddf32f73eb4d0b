/*
 * Provides widget and screen classes whose setters only store what they are given in public
 * fields, and a function that books them with the Factory under layout names. A test calls
 * bookTestWidgets(), loads a layout using those names, then casts the nodes and compares the
 * fields. Screens work the other way round: they hand out callbacks and log each one when it is
 * invoked.
 */
#pragma once
// Stand-ins for the game's widgets in the layout tests: they record what
// the loader hands them through the widget hooks.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "framework/Factory.h"
#include "framework/LayerExt.h"
#include "framework/NodeExt.h"
#include "framework/WidgetHooks.h"

class TestButton : public eng::MenuItem, public NodeExt, public MenuItemHooks {
public:
    static eng::IntrusivePtr<TestButton> create() { return eng::make<TestButton>(); }
    bool init() override { return eng::MenuItem::init(); }

    void setImageNormal(const std::string& p) override { normal = p; }
    void setImageSelected(const std::string& p) override { selected = p; }
    void setImageDisabled(const std::string& p) override { disabled = p; }
    void setText(const std::string& t) override { text = t; }
    void setFont(const std::string& f) override { font = f; }
    void setSystemFontName(const std::string& n) override { systemFont = n; }
    void setSystemFontSize(int s) override { systemFontSize = s; }
    void setCallback(const MenuCallback& c) override { callback = c; }
    void setUseScaleEffect(bool on) override { scaleEffect = on; }
    void setSound(const std::string& s) override { sound = s; }
    void setDelayOnActivate(float d) override { delay = d; }

    std::string normal, selected, disabled, text, font, systemFont, sound;
    // Starting at -1, and scaleEffect at true, lets a test tell a hook that was never called from
    // one that passed 0 or false.
    int systemFontSize = -1;
    bool scaleEffect = true;
    float delay = 0;
    MenuCallback callback;
};

class TestLabel : public eng::Node, public NodeExt, public TextHooks {
public:
    static eng::IntrusivePtr<TestLabel> create() { return eng::make<TestLabel>(); }
    bool init() override { return eng::Node::init(); }

    // Receives the text to show and the source string together, kept apart so that a test can
    // check both.
    void setLayoutText(const std::string& t, const std::string& s) override {
        text = t;
        source = s;
    }
    void setBMFontFilePath(const std::string& p) override { bmfont = p; }
    void setTTFFontName(const std::string& n) override { ttf = n; }
    void setTTFFontSize(unsigned s) override { ttfSize = s; }
    void setTextWidth(float w) override { width = w; }
    void setTextHeight(float h) override { height = h; }
    void setTextAlign(const std::string& a) override { align = a; }
    void setTextOverflow(const std::string& o) override { overflow = o; }
    void setStrech(const Strech& s) override { strech = s; }
    void useLocation(bool on) override { location = on; }

    std::string text, source, bmfont, ttf, align, overflow;
    unsigned ttfSize = 0;
    float width = 0, height = 0;
    Strech strech;
    // Starts true, so only a layout that switches it off leaves a visible trace.
    bool location = true;
};

class TestScrollMenu : public eng::Layer, public ScrollMenuHooks {
public:
    static eng::IntrusivePtr<TestScrollMenu> create() { return eng::make<TestScrollMenu>(); }

    void setAlignedColums(int c) override { cols = c; }
    // Gives back what the setter stored, or the initial 99999 if it was never called.
    int getAlignedColums() const override { return cols; }
    void setAlignedStartPosition(const eng::Vec2& p) override { start = p; }
    void setGrisSize(const eng::Size& s) override { grid = s; }
    void setScissorRect(const eng::Rect& r) override { scissor = r; }
    void setScissorEnabled(bool on) override { scissorOn = on; }
    void setScrollEnabled(bool on) override { scrollOn = on; }
    void setAllowScrollByX(bool on) override { byX = on; }
    void setAllowScrollByY(bool on) override { byY = on; }
    void setEnabled(bool on) override { enabled = on; }
    // Searches only what pushItem() added, not other children, and returns the first match or
    // null. pushItem() assigns no name itself, so the caller has to name the returned node before
    // it can be found here.
    eng::Node* getItemNodeByName(const std::string& name) override {
        for (auto& item : items) {
            if (item->getName() == name) return item.get();
        }
        return nullptr;
    }
    // All five arguments are strings and the font comes before the text, so a swapped pair would
    // still compile. The item is owned twice, as a child and through items, and the returned plain
    // pointer stays valid as long as either holds it.
    eng::Node* pushItem(const std::string& n, const std::string& s, const std::string& d, const std::string& f,
                        const std::string& t) override {
        auto item = TestButton::create();
        item->normal = n;
        item->selected = s;
        item->disabled = d;
        item->font = f;
        item->text = t;
        addChild(item);
        items.push_back(item);
        return item.get();
    }
    // Moves nothing; each call appends its column count, so a test sees how often and in what
    // order alignment was asked for.
    void align(int columns) override { alignedWith.push_back(columns); }
    void addChildNotScissor(eng::Node* child, int z) override {
        // A plain pointer that owns nothing: the entry is usable only while the child is alive,
        // which addChild below normally ensures.
        unclipped.push_back(child);
        addChild(eng::IntrusivePtr<eng::Node>(child), z);
    }

    int cols = 99999;
    eng::Vec2 start;
    eng::Size grid;
    eng::Rect scissor;
    bool scissorOn = false, scrollOn = false, byX = true, byY = true, enabled = true;
    std::vector<eng::IntrusivePtr<TestButton>> items;
    std::vector<int> alignedWith;
    std::vector<eng::Node*> unclipped;
};

// A screen that answers its own callback names "cb_NAME" by recording NAME.
class TestScreen : public LayerExt {
public:
    static eng::IntrusivePtr<TestScreen> create() { return eng::make<TestScreen>(); }
    MenuCallback get_callback_by_description(const std::string& description) override {
        // rfind with position 0 is a starts-with test. With prefix "inner", "cb_inner_ok" is
        // answered here and "cb_ok" goes on to LayerExt; with an empty prefix everything starting
        // with "cb_" is answered.
        if (description.rfind("cb_" + prefix, 0) == 0) {
            // The entry is added when the callback runs, not when it is looked up, and holds the
            // whole description, "cb_" included. The lambda keeps a plain this, so it must not be
            // called after the screen is gone.
            return [this, description](eng::Ref*) { calls.push_back(description); };
        }
        return LayerExt::get_callback_by_description(description);
    }
    std::string prefix;  // answers only "cb_" + prefix + ...
    std::vector<std::string> calls;
};

// Narrowing the prefix to "inner" lets a test with nested screens see which of them answered a
// name.
class TestInnerScreen : public TestScreen {
public:
    static eng::IntrusivePtr<TestInnerScreen> create() {
        auto screen = eng::make<TestInnerScreen>();
        if (screen) screen->prefix = "inner";
        return screen;
    }
};

// Must run before a layout that uses these names is loaded.
inline void bookTestWidgets() {
    Factory& factory = Factory::shared();
    factory.book<TestButton>("testbutton");
    factory.book<TestLabel>("testlabel");
    factory.book<TestScrollMenu>("testscroll");
    factory.book<TestScreen>("testscreen");
    factory.book<TestInnerScreen>("testinner");
}
