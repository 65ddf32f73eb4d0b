#pragma once
// Internal helpers shared by the files of the layout loader.
#include "engine/Node.h"

namespace xmlLoader::detail {

// Composes a diagnostic and drops it; for messages kept out of the log.
void silent(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool isParallax(eng::Node* node);
void addParallaxChild(eng::Node* parallax, const eng::IntrusivePtr<eng::Node>& child, int z,
                      const eng::Vec2& ratio, const eng::Vec2& offset);

}  // namespace xmlLoader::detail
