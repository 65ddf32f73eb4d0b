#include "screencheck/TextFitCheck.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/Panel.h"
#include "framework/kxMenuItem.h"

namespace {

// Words of picture names that are frames for a text, with the part of
// the picture's width on each side a text must keep clear of: a ribbon's
// folded tails (its band runs from 15 % to 85 % of its width).
struct FrameWord {
    const char* word;
    float sideInset;
};
const FrameWord kFrameWords[] = {{"button", 0}, {"plate", 0}, {"ribbon", 0.15f}, {"panel", 0}, {"card", 0},
                                 {"cell", 0},   {"slot", 0},  {"bubble", 0},     {"badge", 0}, {"frame", 0}};

// The frame word of a sprite's picture, or null.
const FrameWord* frameWord(const eng::Node& node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    if (!sprite || !sprite->getTexture()) return nullptr;
    const std::string& picture = sprite->getResourceName();
    const size_t atlas = picture.find("::");
    const std::string name = atlas == std::string::npos ? picture : picture.substr(atlas + 2);
    for (const FrameWord& word : kFrameWords)
        if (name.find(word.word) != std::string::npos) return &word;
    return nullptr;
}

// The part of a frame a text may cover: a picture's drawn part (its
// atlas frame less the transparent border the packer trimmed), less a
// ribbon's tails.
eng::Rect face(const ScreenNodes::Shown& frame) {
    const FrameWord* word = frameWord(*frame.node);
    if (!word) return frame.box;
    const auto& sprite = static_cast<const eng::Sprite&>(*frame.node);
    eng::Rect drawn(eng::Vec2(), sprite.getContentSize());
    if (auto picture = sprite.getSpriteFrame(); picture && picture->getOriginalSize().width > 0) {
        const eng::Size original = picture->getOriginalSize();
        const eng::Size trimmed = picture->getRect().size;
        const eng::Vec2 centre(original.width / 2 + picture->getOffset().x, original.height / 2 + picture->getOffset().y);
        drawn = eng::Rect(centre.x - trimmed.width / 2, centre.y - trimmed.height / 2, trimmed.width, trimmed.height);
    }
    const float inset = drawn.size.width * word->sideInset;
    drawn = eng::Rect(drawn.minX() + inset, drawn.minY(), drawn.size.width - 2 * inset, drawn.size.height);
    return sprite.getNodeToWorldTransform().applyToRect(drawn);
}

bool insideX(const eng::Rect& inner, const eng::Rect& outer, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack;
}

bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack) {
    return insideX(inner, outer, slack) && inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

std::string frameName(const ScreenNodes::Shown& frame) {
    return frame.node->getName().empty() ? std::string("frame") : frame.node->getName();
}

// The smallest of the sibling frames drawn beneath `node` (at a lower z,
// or at its z and listed before it) whose box holds the point.
const ScreenNodes::Shown* frameBeneath(const ScreenNodes& nodes, const eng::Node& node, eng::Vec2 point) {
    const eng::Node* parent = node.getParent();
    if (!parent) return nullptr;
    const ScreenNodes::Shown* best = nullptr;
    bool before = true;
    for (const auto& sibling : parent->getChildren()) {
        if (sibling.get() == &node) {
            before = false;
            continue;
        }
        const int z = sibling->getLocalZOrder();
        const bool beneath = z < node.getLocalZOrder() || (z == node.getLocalZOrder() && before);
        if (!beneath || !TextFitCheck::isFrame(*sibling)) continue;
        const ScreenNodes::Shown* shown = nodes.find(sibling.get());
        if (!shown || !shown->box.containsPoint(point)) continue;
        if (!best || shown->box.size.width * shown->box.size.height < best->box.size.width * best->box.size.height)
            best = shown;
    }
    return best;
}

}  // namespace

bool TextFitCheck::isFrame(const eng::Node& node) {
    return dynamic_cast<const kxMenuItem*>(&node) || dynamic_cast<const Panel*>(&node) || frameWord(node);
}

const ScreenNodes::Shown* TextFitCheck::frameOf(const ScreenNodes& nodes, const ScreenNodes::Shown& text) {
    const eng::Vec2 centre(text.box.midX(), text.box.midY());
    for (const eng::Node* at = text.node; at && at != nodes.stop().root; at = at->getParent()) {
        if (const ScreenNodes::Shown* beneath = frameBeneath(nodes, *at, centre)) return beneath;
        const eng::Node* parent = at->getParent();
        if (!parent || !isFrame(*parent)) continue;
        const ScreenNodes::Shown* shown = nodes.find(parent);
        if (shown && shown->box.containsPoint(centre)) return shown;
    }
    return nullptr;
}

void TextFitCheck::check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const {
    const eng::Size screen = nodes.stop().design;
    for (const ScreenNodes::Shown& shown : nodes.shown()) {
        const auto* label = dynamic_cast<const eng::Label*>(shown.node);
        if (!label || shown.box.size.width <= 0) continue;
        // A text the view cuts off is scrolled away, not out of its box.
        if (shown.clipped && !inside(shown.box, shown.view, kSlack)) continue;
        const std::string path = nodes.path(label);
        const std::string size = "text " + ScreenNodes::sizeText(shown.box);
        if (label->getLayout().clipped) findings.push_back({path, size + " cut: lines past its fixed box are dropped"});
        if (!shown.scrolled && shown.box.size.width > screen.width + kSlack)
            findings.push_back({path, size + " wider than the screen"});
        else if (!shown.scrolled && shown.box.size.height > screen.height + kSlack)
            findings.push_back({path, size + " taller than the screen"});
        const ScreenNodes::Shown* frame = frameOf(nodes, shown);
        if (!frame) continue;
        const eng::Rect box = face(*frame);
        const char* how = shown.box.size.width > box.size.width + kSlack     ? " wider than"
                          : shown.box.size.height > box.size.height + kSlack ? " taller than"
                          : !insideX(shown.box, box, kSlack)                 ? " runs out of"
                                                                             : nullptr;
        if (!how) continue;
        findings.push_back({path, size + how + " its box " + frameName(*frame) + " " + ScreenNodes::sizeText(box)});
    }
}
