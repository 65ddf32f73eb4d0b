/*
 * Turns a written stretch into a mode, a size and limits for both axes, then scales a node by the
 * ratio of that size to its content size. Parsing and applying are separate steps, so a caller can
 * parse once, keep the result and apply it again after the content changes. The ratios come from
 * the unscaled content size, so applying the same stretch twice does not compound.
 */
#include "framework/Strech.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "framework/ParamCollection.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"

namespace {

int modeByName(const std::string& name) {
    if (name == "min") return Strech::kMin;
    if (name == "max") return Strech::kMax;
    if (name == "x") return Strech::kX;
    if (name == "y") return Strech::kY;
    if (name == "xy") return Strech::kXY;
    return Strech::kNone;
}

// The minimum is applied last and wins a conflict: limited(3, 2, 2.5) gives 2.5.
float limited(float scale, float maximum, float minimum) {
    if (maximum != -1) scale = std::min(scale, maximum);
    if (minimum != -1) scale = std::max(scale, minimum);
    return scale;
}

}  // namespace

Strech strToStrech(const std::string& text) {
    std::string head = text;
    std::string limits;
    size_t open = text.find('[');
    if (open != std::string::npos) {
        head = text.substr(0, open);
        size_t close = text.rfind(']');
        // In "frame:1x1:max[max:2]" the brackets stand at 13 and 19, which leaves the five
        // characters "max:2". Without a closing bracket the limits run to the end of the text.
        limits = text.substr(open + 1, close == std::string::npos || close < open ? std::string::npos : close - open - 1);
    }
    Strech strech;
    // The size may carry a prefix such as "frame:", so the mode follows the last ":".
    size_t colon = head.rfind(':');
    if (colon == std::string::npos) return strech;
    strech.mode = modeByName(head.substr(colon + 1));
    if (strech.mode == Strech::kNone) return strech;
    // A random range in the size is drawn here, once, so later applications reuse the same size.
    strech.size = strToSize(head.substr(0, colon));

    ParamCollection params(limits);
    auto read = [&params](const char* key, float& field) {
        if (params.isExist(key)) field = strToFloat(params.get(key));
    };
    // The shared keys come before the per-axis ones, so max 2 with maxx 3 leaves 3 for x and 2 for
    // y.
    read("max", strech.maxScaleX);
    read("max", strech.maxScaleY);
    read("min", strech.minScaleX);
    read("min", strech.minScaleY);
    read("maxx", strech.maxScaleX);
    read("maxy", strech.maxScaleY);
    read("minx", strech.minScaleX);
    read("miny", strech.minScaleY);
    return strech;
}

void strechNode(eng::Node* node, const Strech& strech) {
    if (!node || strech.empty()) return;
    const eng::Size content = node->getContentSize();
    if (content.width == 0 || content.height == 0) return;
    const float rx = strech.size.width / content.width;
    const float ry = strech.size.height / content.height;
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    // A 100 x 100 node in 200 x 50 has the ratios 2 and 0.5: min gives 0.5 on both axes, max gives
    // 2.
    switch (strech.mode) {
        case Strech::kMin: sx = sy = std::min(rx, ry); break;
        case Strech::kMax: sx = sy = std::max(rx, ry); break;
        case Strech::kX: sx = rx; break;
        case Strech::kY: sy = ry; break;
        case Strech::kXY: sx = rx; sy = ry; break;
        default: return;
    }
    // The limits also bind the axis that the x or y mode left at its old scale.
    sx = limited(sx, strech.maxScaleX, strech.minScaleX);
    sy = limited(sy, strech.maxScaleY, strech.minScaleY);
    sy = std::copysign(std::fabs(sy), node->getScaleX());
    node->setScale(sx, sy);
}
