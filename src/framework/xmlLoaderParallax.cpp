// Parallax children of layouts: each child element carries "ratio" and "offset".
#include "engine/ParallaxNode.h"
#include "framework/xmlLoaderDetail.h"

namespace xmlLoader::detail {

bool isParallax(eng::Node* node) { return dynamic_cast<eng::ParallaxNode*>(node) != nullptr; }

void addParallaxChild(eng::Node* parallax, const eng::IntrusivePtr<eng::Node>& child, int z, const eng::Vec2& ratio,
                      const eng::Vec2& offset) {
    if (auto* node = dynamic_cast<eng::ParallaxNode*>(parallax)) node->addChild(child, z, ratio, offset);
}

}  // namespace xmlLoader::detail
