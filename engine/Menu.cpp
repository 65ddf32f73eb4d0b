/*
 * Turns touches into selecting and activating the menu's items, and lays those items out in a
 * column or row. Initialisation registers a swallowing touch listener whose callbacks forward to
 * the virtual handlers. A touch claimed in onTouchBegan sets tracking_, which the later handlers
 * require and which the end, a cancel or leaving the stage clears.
 */
#include "engine/Menu.h"

#include "engine/Director.h"

namespace eng {

IntrusivePtr<Menu> Menu::create() { return createWithItems({}); }

IntrusivePtr<Menu> Menu::createWithItems(const std::vector<IntrusivePtr<MenuItem>>& items) {
    IntrusivePtr<Menu> menu(new Menu());
    if (!menu->initWithItems(items)) return nullptr;
    return menu;
}

bool Menu::initWithItems(const std::vector<IntrusivePtr<MenuItem>>& items) {
    if (!Layer::init()) return false;
    Size visible = Director::getInstance().getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);
    // A menu still at the centre it starts at stays centred after a resize;
    // one placed anywhere else stays where it was put.
    setScreenFollower("pos", [](Node& self, const Size& from, const Size& to) {
        // At 800x600 the menu starts at (400, 300); a change to 1024x768 moves it to (512, 384).
        if (self.getPosition() == Vec2(from.width / 2, from.height / 2)) self.setPosition(to.width / 2, to.height / 2);
    });
    for (auto& item : items) addChild(item);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (auto& child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) out.push_back(item);
    return out;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    Vec2 p = convertToNodeSpace(touch->getLocation());
    auto list = items();
    // items() comes in drawing order, back to front, so the reverse walk meets the front item
    // first. rect() is in the parent's space, hence the conversion to the menu's own space above.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

void Menu::dropSelection() {
    // The member is emptied before unselected() runs, so an override that looks at the menu sees
    // no selection, and the local pointer keeps the item alive for the call.
    IntrusivePtr<MenuItem> old = std::move(selectedItem_);
    selectedItem_.reset();
    if (old) old->unselected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || tracking_) return false;
    // A hidden ancestor hides the menu too, so the whole parent chain must be visible.
    for (Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    MenuItem* item = getItemForTouch(touch);
    if (item == selectedItem_.get()) return;
    dropSelection();
    // Null when the finger is off every item; tracking goes on, and sliding back onto an item
    // selects it again.
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    IntrusivePtr<MenuItem> item = getItemForTouch(touch);
    bool hit = item && item == selectedItem_;
    dropSelection();
    // Activation comes last, with tracking and selection already cleared, because the callback may
    // remove this menu. The local pointer keeps the item alive after the selection is dropped.
    if (hit) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    dropSelection();
}

void Menu::onExit() {
    if (tracking_) {
        tracking_ = false;
        dropSelection();
    }
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto list = items();
    float total = 0;
    for (MenuItem* item : list) total += item->getContentSize().height * item->getScaleY();
    // The guard keeps size() - 1 from wrapping round on an empty list.
    if (!list.empty()) total += padding * float(list.size() - 1);
    float y = total / 2;
    for (MenuItem* item : list) {
        float h = item->getContentSize().height * item->getScaleY();
        // Heights 20 and 30 with padding 10 total 60: y starts at 30, the first item goes to 20, y
        // drops to 0, and the second goes to -15.
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto list = items();
    float total = 0;
    for (MenuItem* item : list) total += item->getContentSize().width * item->getScaleX();
    if (!list.empty()) total += padding * float(list.size() - 1);
    float x = -total / 2;
    for (MenuItem* item : list) {
        float w = item->getContentSize().width * item->getScaleX();
        // Widths 40 and 60 with padding 20 total 120: x starts at -60, and the items go to -40 and
        // 30.
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng
