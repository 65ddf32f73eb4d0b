/*
 * Lays out nine child sprites from a folder prefix and the node's content size. The setters and
 * the longer init overloads all end in createFrames, which throws the old sprites away and builds
 * new ones, so folder and size may arrive in either order. A piece fetched before such a call is
 * no longer part of the panel afterwards.
 */
#include "framework/Panel.h"

#include "framework/ImageManager.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<Panel> Panel::create() { return eng::make<Panel>(); }
eng::IntrusivePtr<Panel> Panel::create(const std::string& folder) { return eng::make<Panel>(folder); }
eng::IntrusivePtr<Panel> Panel::create(const std::string& folder, const eng::Size& size) {
    return eng::make<Panel>(folder, size);
}

bool Panel::init() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Panel::init(const std::string& folder) {
    if (!init()) return false;
    folder_ = folder;
    createFrames();
    return true;
}

bool Panel::init(const std::string& folder, const eng::Size& size) {
    if (!init(folder)) return false;
    setContentSize(size);
    return true;
}

void Panel::setFolder(const std::string& folder) {
    folder_ = folder;
    createFrames();
}

void Panel::setContentSize(const eng::Size& size) {
    eng::Node::setContentSize(size);
    createFrames();
}

void Panel::destroyFrames() {
    for (auto& piece : pieces_) {
        if (piece) removeChild(piece.get(), true);
    }
    pieces_.clear();
}

void Panel::createFrames() {
    destroyFrames();
    const float w = getContentSize().width, h = getContentSize().height;
    // The old pieces are already gone here, so an empty folder leaves the panel without a frame.
    if (folder_.empty() || (w == 0 && h == 0)) return;

    struct Place {
        eng::Vec2 anchor, position;
    };
    // Top row first, since y grows upward. Each anchor is the same fraction as the position, which
    // keeps every piece inside the panel's bounds.
    const Place places[9] = {
        {{0, 1}, {0, h}},     {{0.5f, 1}, {w / 2, h}},     {{1, 1}, {w, h}},
        {{0, 0.5f}, {0, h / 2}}, {{0.5f, 0.5f}, {w / 2, h / 2}}, {{1, 0.5f}, {w, h / 2}},
        {{0, 0}, {0, 0}},     {{0.5f, 0}, {w / 2, 0}},     {{1, 0}, {w, 0}},
    };
    for (int i = 0; i < 9; ++i) {
        auto sprite = ImageManager::shared().sprite(folder_ + toStr(i + 1) + ".png");
        if (sprite) {
            sprite->setAnchorPoint(places[i].anchor);
            sprite->setPosition(places[i].position);
            addChild(sprite);
        }
        // Empty results are stored too, because the lookup below relies on piece n sitting at
        // index n - 1.
        pieces_.push_back(sprite);
    }

    auto piece = [this](int number) { return pieces_[size_t(number - 1)].get(); };
    auto size = [&piece](int number) { return piece(number) ? piece(number)->getContentSize() : eng::Size(); };
    // With a width of 400, corners 32 wide and a middle piece 16 wide, the scale is (400 - 64) /
    // 16 = 21.
    if (size(2).width > 0) {
        const float sx = (w - (size(1).width + size(9).width)) / size(2).width;
        for (int number : {2, 5, 8}) {
            if (piece(number)) piece(number)->setScaleX(sx);
        }
    }
    if (size(5).height > 0) {
        const float sy = (h - (size(1).height + size(9).height)) / size(5).height;
        for (int number : {4, 5, 6}) {
            if (piece(number)) piece(number)->setScaleY(sy);
        }
    }
}
