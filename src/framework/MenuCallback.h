#pragma once
// MenuCallback: what a menu item runs when it is activated; the sender is
// the item. Layouts name callbacks by text (xmlLoader::get_callback_by_description).
#include <functional>

namespace eng {
class Ref;
}

using MenuCallback = std::function<void(eng::Ref* sender)>;
