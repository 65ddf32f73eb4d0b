#pragma once
// ScrollMenu: a clipped, optionally scrollable grid of menu items
// ("scrollmenu"). A finger selects the item under it and activates it when
// lifted on the same item. With scrolling on, a finger that moves more than
// 25 points drags the items instead (nothing is activated), and at the end
// of the drag they snap to the grid and spring back inside the range.
//   <node type="scrollmenu" scissorrect="100x100,600x400" scissorenabled="yes"
//         scrollenabled="yes" allowscrollbyx="no" gridsize="200x-100" cols="3">
//     <items>
//       <item name="level1" imageN="images::map/flag.png" text="1" callback="level"/>
//     </items>
//   </node>
// Grid: item i sits in row i / cols and column i % cols, at the middle of its
// cell of the grid size, from the aligned start position plus the scroll
// offset; a negative grid height stacks the rows downward.
#include <string>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "framework/Scissor.h"
#include "framework/WidgetHooks.h"
#include "framework/kxMenuItem.h"

class ScrollMenu : public Scissor<eng::Layer>, public ScrollMenuHooks {
public:
    static constexpr float kDragThreshold = 25;
    static constexpr int kSnapActionTag = 0x5c70;

    static eng::IntrusivePtr<ScrollMenu> create() { return eng::make<ScrollMenu>(); }
    bool init() override;
    // A menu that clipped to the whole old screen clips to the new one.
    void onScreenSizeChanged(const eng::Size& from, const eng::Size& to) override;

    // --- items ---------------------------------------------------------------
    eng::IntrusivePtr<kxMenuItem> push(const std::string& normal, const std::string& selected,
                                       const std::string& disabled, const std::string& font, const std::string& text,
                                       const MenuCallback& callback);
    eng::IntrusivePtr<kxMenuItem> push(const std::string& normal, const std::string& selected, const std::string& font,
                                       const std::string& text, const MenuCallback& callback);
    eng::IntrusivePtr<kxMenuItem> push(const std::string& normal, const std::string& selected,
                                       const MenuCallback& callback);
    eng::IntrusivePtr<kxMenuItem> push(const std::string& image, const MenuCallback& callback);
    void addItem(const eng::IntrusivePtr<kxMenuItem>& item);
    // Removes the items and sets the content size to 0 x 0; the scroll offset stays.
    void removeAllItems();
    size_t getItemsCount() const { return items_.size(); }
    kxMenuItem* getItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    kxMenuItem* getItemByName(const std::string& name) const;

    kxMenuItem* getItemForTouch(eng::Touch* touch) const;
    void select(kxMenuItem* item);
    void unselect(kxMenuItem* item);
    void activate(kxMenuItem* item);
    kxMenuItem* getSelectedItem() const { return selected_.get(); }

    // --- layout and scrolling -------------------------------------------------
    void align(int columns) override;
    // Scrolls by whole grid cells.
    void scroll(float dx, float dy);
    void scrollLock() { scrollLocked_ = true; }
    void scrollUnLock() { scrollLocked_ = false; }
    bool isScrolling() const { return scrolling_; }
    const eng::Vec2& getScrollOffset() const { return scrollOffset_; }

    // The offset clamped to the range the content can scroll through.
    eng::Vec2 fitPosition(const eng::Vec2& point) const;
    // The current offset snapped to the grid, then clamped.
    eng::Vec2 fitPositionByGrid() const;
    void scrollBegan(eng::Touch* touch);
    void scrollMoved(eng::Touch* touch);
    void scrollEnded(eng::Touch* touch);
    void scrollCanceled(eng::Touch* touch) { scrollEnded(touch); }

    virtual void onScrollBegan(eng::Touch*, const eng::Vec2& /*delta*/) {}
    virtual void onScrollMoved(eng::Touch*, const eng::Vec2& /*delta*/) {}
    virtual void onScrollEnded(eng::Touch*, const eng::Vec2& /*delta*/) {}

    int getAlignedColums() const override { return alignedColumns_; }
    void setAlignedColums(int count) override { alignedColumns_ = count; }
    virtual bool getAllowScrollByX() const { return allowX_; }
    void setAllowScrollByX(bool on) override { allowX_ = on; }
    virtual bool getAllowScrollByY() const { return allowY_; }
    void setAllowScrollByY(bool on) override { allowY_ = on; }
    virtual const eng::Size& getGrisSize() const { return gridSize_; }
    void setGrisSize(const eng::Size& size) override { gridSize_ = size; }
    virtual const eng::Vec2& getAlignedStartPosition() const { return alignedStart_; }
    void setAlignedStartPosition(const eng::Vec2& point) override { alignedStart_ = point; }

    void setEnabled(bool enabled) override { touchEnabled_ = enabled; }
    bool isEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setScrollEnabled(bool on) override { scrollEnabled_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScissorRect(const eng::Rect& rect) override { setClippingRect(rect); }
    void setScissorEnabled(bool on) override { setClippingEnabled(on); }

    using Scissor<eng::Layer>::addChildNotScissor;
    void addChildNotScissor(eng::Node* child, int z) override;
    eng::Node* getItemNodeByName(const std::string& name) override { return getItemByName(name); }
    eng::Node* pushItem(const std::string& normal, const std::string& selected, const std::string& disabled,
                        const std::string& font, const std::string& text) override;

    // --- touches ----------------------------------------------------------------
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

protected:
    // Where the clipping rectangle admits a point of this menu's space.
    bool isInsideClip(const eng::Vec2& point) const;
    // Moves every clipped child by delta: animated while on the stage.
    void moveChildrenAnimated(const eng::Vec2& delta);
    void forgetSelection();

private:
    bool touchEnabled_ = false;
    bool scrollEnabled_ = false;
    eng::IntrusivePtr<kxMenuItem> selected_;
    eng::IntrusivePtr<kxMenuItem> touched_;
    std::vector<eng::IntrusivePtr<kxMenuItem>> items_;
    bool scrolling_ = false;
    bool scrollLocked_ = false;
    eng::Vec2 scrollOffset_;
    int alignedColumns_ = 99999;
    bool allowX_ = true;
    bool allowY_ = true;
    eng::Size gridSize_;
    eng::Vec2 alignedStart_;
    eng::IntrusivePtr<eng::EventListenerTouchOneByOne> listener_;
};
