// The property table of the layout loader: attribute names, their numbers,
// and what each one does to a node.
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/LoaderServices.h"
#include "framework/NodeExt.h"
#include "framework/ParamCollection.h"
#include "framework/ScreenAnchor.h"
#include "framework/Strech.h"
#include "framework/ValueConvert.h"
#include "framework/ValueRandom.h"
#include "framework/ValueSyntax.h"
#include "framework/WidgetHooks.h"
#include "framework/xmlLoader.h"
#include "framework/xmlLoaderDetail.h"

namespace xmlLoader {

namespace {

// Built on the first call and then shared by strToPropertyType, toStringProperty and bookProperty,
// which also add to it while the program runs. Names are matched exactly, case included: "imageN"
// is in the table and "imagen" is not.
std::map<std::string, int>& propertyTable() {
    static std::map<std::string, int> table = {
        {"type", kType},
        {"pos", kPos},
        {"x", kX},
        {"y", kY},
        {"posinterval", kPosInterval},
        {"posradius", kPosRadius},
        {"scale", kScale},
        {"rotation", kRotation},
        {"strech", kStrech},
        {"size", kSize},
        {"visible", kVisible},
        {"z", kLocalZ},
        {"globalzorder", kGlobalZ},
        {"center", kCenter},
        {"tag", kTag},
        {"cascadecolor", kCascadeColor},
        {"cascadeopacity", kCascadeOpacity},
        {"name", kName},
        {"image", kImage},
        {"blending", kBlending},
        {"alias", kAlias},
        {"opacity", kOpacity},
        {"color", kColor},
        {"animation", kAnimation},
        {"action", kAction},
        {"imageN", kImageN},
        {"imageS", kImageS},
        {"imageD", kImageD},
        {"enabled", kEnabled},
        {"text", kText},
        {"font", kFont},
        {"fontttf", kFontTTF},
        {"fontsize", kFontSize},
        {"textwidth", kTextWidth},
        {"textheight", kTextHeight},
        {"textalign", kTextAlign},
        {"textoverflow", kTextOverflow},
        {"callback", kCallback},
        {"scale_effect", kScaleEffect},
        {"sound", kSound},
        {"path", kPath},
        {"template", kTemplate},
        {"cols", kCols},
        {"alignstartpos", kAlignStartPos},
        {"gridsize", kGridSize},
        {"scissorrect", kScissorRect},
        {"scissorenabled", kScissorEnabled},
        {"scrollenabled", kScrollEnabled},
        {"allowscrollbyx", kAllowScrollByX},
        {"allowscrollbyy", kAllowScrollByY},
        {"delayonactivate", kDelayOnActivate},
        {"folder", kFolder},
        {"duration", kDuration},
        {"hotlocalisation", kHotLocalisation},
        {"midpoint", kMidPoint},
        {"percent", kPercent},
        {"barrate", kBarRate},
        {"progresstype", kProgressType},
        {"resource", kResource},
        {"nodeEnabled", kNodeEnabled},
        {"timerEnabled", kTimerEnabled},
        {"timerDuration", kTimerDuration},
        {"timerEvent", kTimerEvent},
    };
    return table;
}

// "a..b": a uniform random number in [a, b) when a < b, else a.
float intervalValue(const std::string& text) {
    size_t range = text.find("..");
    if (range == std::string::npos) return float(std::atof(text.c_str()));
    float a = float(std::atof(text.substr(0, range).c_str()));
    float b = float(std::atof(text.substr(range + 2).c_str()));
    // Written as a negation so that a NaN end also stops here. "5..2" and "5..5" both give 5,
    // while "10..20" with a unit value of 0.25 gives 12.5.
    if (!(a < b)) return a;
    return a + (b - a) * float(valueRandom::unit());
}

// Matches whole words, case included. An unknown word is logged and gives the same result as
// "disable", so a misspelt mode still sets a blend function on the sprite.
eng::BlendFunc strToBlendFunc(const std::string& text) {
    if (text == "additive") return eng::BlendFunc::Additive;
    if (text == "disable") return eng::BlendFunc::Disable;
    if (text == "alphapremultiplied") return eng::BlendFunc::Premultiplied;
    if (text == "alphanonpremultiplied") return eng::BlendFunc::NonPremultiplied;
    eng::logf("Warning: strToBlendFunc not know blending by string [%s]", text.c_str());
    return eng::BlendFunc::Disable;
}

// Clamps before narrowing, because a bare cast keeps just the low eight bits: 300 would become 44
// instead of 255, and -1 would become 255 instead of 0.
uint8_t toByte(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// "posinterval": XxY with each coordinate an interval; nothing without "x".
void setPosInterval(eng::Node* node, const std::string& value) {
    // The first "x" divides the coordinates and each half is read on its own, so "10..20x5" puts
    // the node at a random x from 10 up to 20 and at y 5. Two intervals draw two independent
    // numbers.
    size_t x = value.find('x');
    if (x == std::string::npos) return;
    node->setPosition(intervalValue(value.substr(0, x)), intervalValue(value.substr(x + 1)));
}

// "posradius": the circlepos-th of circlecount places on a circle (an
// ellipse with "scale") around "pos". Places past the count wrap round the
// circle; a count below 1 leaves the node where it is.
void setPosRadius(eng::Node* node, const std::string& value) {
    ParamCollection params(value);
    const int count = strToInt(params.get("circlecount"));
    // Also keeps the division by count below away from zero.
    if (count < 1) return;
    const int index = strToInt(params.get("circlepos"));
    const float radius = strToFloat(params.get("radius"));
    const eng::Vec2 scale = params.isExist("scale") ? strToPoint(params.get("scale")) : eng::Vec2(1, 1);
    // The circle is added to the offset alone, so whatever else "pos" says about the place still
    // reaches screenAnchor::place unchanged.
    ScreenPoint place = strToScreenPoint(params.get("pos"));
    // With circlecount 4, circlepos 1 gives a quarter turn; radius 100 and scale 1x0.5 then shift
    // the node by about (0, 50). A circlepos of 5 gives a turn and a quarter, which is the same
    // place.
    const double angle = 2 * 3.14159265358979323846 * double(index) / double(count);
    place.offset += eng::Vec2(float(std::cos(angle)) * radius * scale.x, float(std::sin(angle)) * radius * scale.y);
    screenAnchor::place(*node, place);
}

// A sprite looks for a sprite frame of this name first and loads the value as a texture file only
// when there is none. The resource name is stored before either look-up, so it changes even when
// both fail and the old picture stays.
void setImage(eng::Node* node, const std::string& value) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        sprite->setResourceName(value);
        if (auto frame = loaderServices::spriteFrame(value)) {
            sprite->setSpriteFrame(frame.get());
        } else if (eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(value)) {
            sprite->setTexture(texture);
            // The rectangle is set along with the texture, to its full size; otherwise the sprite
            // could go on showing the part chosen for its former picture.
            sprite->setTextureRect(eng::Rect(eng::Vec2(), texture->getContentSize()));
        }
    } else if (auto* timer = dynamic_cast<eng::ProgressTimer*>(node)) {
        // A timer keeps its present sprite when the new one can't be had.
        if (auto image = loaderServices::sprite(value)) timer->setSprite(image.get());
    }
}

// The filter belongs to the texture and not to the sprite, so other sprites drawing from the same
// texture change too. The texture has to be there already: an "alias" applied before the sprite
// has its image does nothing. While the "use_fullscreen" setting is true the attribute is ignored.
void setAlias(eng::Node* node, const std::string& value) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return;
    if (loaderServices::setting("use_fullscreen", true)) return;
    if (strToBool(value)) {
        sprite->getTexture()->setAliasTexParameters();
    } else {
        sprite->getTexture()->setAntiAliasTexParameters();
    }
}

// The three tests are independent rather than alternatives, so an object that is of more than one
// of these types gets a call for each.
void setEnabled(eng::Node* node, bool enabled) {
    if (auto* item = dynamic_cast<eng::MenuItem*>(node)) item->setEnabled(enabled);
    if (auto* menu = dynamic_cast<eng::Menu*>(node)) menu->setEnabled(enabled);
    if (auto* scroll = dynamic_cast<ScrollMenuHooks*>(node)) scroll->setEnabled(enabled);
}

// Just the exact word "yes" enables; "true" or "1" disables. The state is changed before the event
// runs, so what the event starts already finds the new state.
void setNodeEnabled(NodeExt* extension, const std::string& value) {
    const bool enabled = value == "yes";
    extension->setNodeEnabled(enabled);
    extension->runEvent(enabled ? "nodeEnabled" : "nodeDisabled");
}

// Reads "yes" as strictly as setNodeEnabled does, but only starting runs an event; stopping the
// timer is silent.
void setTimerEnabled(NodeExt* extension, const std::string& value) {
    if (value == "yes") {
        extension->setTimerEnabled(true);
        extension->runEvent("timerStarted");
    } else {
        extension->setTimerEnabled(false);
    }
}

// The text attribute: expanded, localised, expanded again. A label keeps the
// value as written for re-localising later.
void setText(eng::Node* node, const std::string& raw, const std::string& expanded) {
    // The caller has already expanded the attribute, so this second parse serves the macros that
    // the localised string itself brings in.
    const std::string text = macros::parse(loaderServices::localize(expanded, 10));
    if (auto* item = dynamic_cast<MenuItemHooks*>(node)) item->setText(text);
    if (auto* label = dynamic_cast<TextHooks*>(node)) label->setLayoutText(text, raw);
}

// True means that the number is known, not that the node changed: "font" on a plain sprite does
// nothing and still returns true. False is kept for numbers that neither the extension nor the
// switch handles, and setProperty by name relies on that to try the extension again.
bool applyProperty(eng::Node* node, int number, const std::string& raw) {
    const std::string value = macros::parse(raw);
    auto* extension = dynamic_cast<NodeExt*>(node);
    // The extension is asked before the switch, so a NodeExt class can replace the handling of
    // even the common attributes such as "pos" by returning true.
    if (extension && extension->setProperty(number, value)) return true;

    // Each of these is null when the node is of another type, so the cases below test the pointer
    // and let an attribute that doesn't fit pass without a message.
    auto* item = dynamic_cast<MenuItemHooks*>(node);
    auto* label = dynamic_cast<TextHooks*>(node);
    auto* scroll = dynamic_cast<ScrollMenuHooks*>(node);
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    auto* timer = dynamic_cast<eng::ProgressTimer*>(node);

    switch (number) {
        // These are accepted without touching the node. Without this line they would reach the
        // default branch and be reported back as unknown.
        case kType: case kPath: case kTemplate: case kDuration: break;
        case kPos: screenAnchor::place(*node, strToScreenPoint(value)); break;
        case kX: node->setPositionX(strToFloat(value)); break;
        case kY: node->setPositionY(strToFloat(value)); break;
        case kPosInterval: setPosInterval(node, value); break;
        case kPosRadius: setPosRadius(node, value); break;
        case kScale: {
            eng::Vec2 scale = strToPoint(value);
            node->setScale(scale.x, scale.y);
            break;
        }
        case kRotation: node->setRotation(strToFloat(value)); break;
        case kStrech:
            // The function owns a copy of the text and works on the node it is handed, so it
            // depends on nothing local to this call. The text is converted inside it, which gives
            // a fresh result on each run. A text node is told the strech before strechNode is
            // applied.
            screenAnchor::reapply(*node, "strech", followsScreen(value), [value](eng::Node& self) {
                const Strech strech = strToStrech(value);
                if (auto* text = dynamic_cast<TextHooks*>(&self)) text->setStrech(strech);
                strechNode(&self, strech);
            });
            break;
        case kSize: screenAnchor::resize(*node, strToScreenPoint(value)); break;
        case kVisible: node->setVisible(strToBool(value)); break;
        case kLocalZ: node->setLocalZOrder(strToInt(value)); break;
        // The value passes through an integer, so a fraction in the layout never reaches the
        // global order, although the engine takes a float.
        case kGlobalZ: node->setGlobalZOrder(float(strToInt(value))); break;
        case kCenter: node->setAnchorPoint(strToPoint(value)); break;
        case kTag: node->setTag(strToInt(value)); break;
        case kCascadeColor: node->setCascadeColorEnabled(strToBool(value)); break;
        case kCascadeOpacity: node->setCascadeOpacityEnabled(strToBool(value)); break;
        case kName: node->setName(value); break;
        case kImage: setImage(node, value); break;
        case kBlending:
            if (sprite) sprite->setBlendFunc(strToBlendFunc(value));
            break;
        case kAlias: setAlias(node, value); break;
        case kOpacity: node->setOpacity(toByte(strToInt(value))); break;
        case kColor: node->setColor(strToColor3B(value)); break;
        case kAnimation:
        case kAction:
            // "animation" and "action" are handled alike: the value is given to load_action, and a
            // null result leaves the node without a new action.
            if (auto action = load_action(value)) node->runAction(action);
            break;
        case kImageN: if (item) item->setImageNormal(value); break;
        case kImageS: if (item) item->setImageSelected(value); break;
        case kImageD: if (item) item->setImageDisabled(value); break;
        case kEnabled: setEnabled(node, strToBool(value)); break;
        // Both forms are needed: the expanded one is shown, the raw one is kept by labels.
        case kText: setText(node, raw, value); break;
        case kFont:
            if (label) label->setBMFontFilePath(value);
            if (item) item->setFont(value);
            break;
        case kFontTTF:
            if (label) label->setTTFFontName(value);
            if (item) item->setSystemFontName(value);
            break;
        case kFontSize:
            // The label takes an unsigned size, and a negative number would wrap round to a huge
            // one, so it is raised to 0 first. The menu item gets the number as it was read.
            if (label) label->setTTFFontSize(unsigned(std::max(0, strToInt(value))));
            if (item) item->setSystemFontSize(strToInt(value));
            break;
        case kTextWidth: if (label) label->setTextWidth(strToFloat(value)); break;
        case kTextHeight: if (label) label->setTextHeight(strToFloat(value)); break;
        case kTextAlign: if (label) label->setTextAlign(value); break;
        case kTextOverflow: if (label) label->setTextOverflow(value); break;
        case kCallback: if (item) item->setCallback(get_callback_by_description(value)); break;
        case kScaleEffect: if (item) item->setUseScaleEffect(strToBool(value)); break;
        case kSound: if (item) item->setSound(value); break;
        case kCols: if (scroll) scroll->setAlignedColums(strToInt(value)); break;
        case kAlignStartPos:
            if (scroll) {
                // The captured pointer is another view of the same object as node, so it is valid
                // as long as the node is. The point is converted again on each run, as for
                // "strech".
                screenAnchor::reapply(*node, "alignstartpos", followsScreen(value), [scroll, value](eng::Node&) {
                    scroll->setAlignedStartPosition(strToPoint(value));
                });
            }
            break;
        case kGridSize: if (scroll) scroll->setGrisSize(strToSize(value)); break;
        case kScissorRect:
            if (scroll) {
                screenAnchor::reapply(*node, "scissorrect", followsScreen(value), [scroll, value](eng::Node&) {
                    scroll->setScissorRect(strToRect(value));
                });
            }
            break;
        case kScissorEnabled: if (scroll) scroll->setScissorEnabled(strToBool(value)); break;
        case kScrollEnabled: if (scroll) scroll->setScrollEnabled(strToBool(value)); break;
        case kAllowScrollByX: if (scroll) scroll->setAllowScrollByX(strToBool(value)); break;
        case kAllowScrollByY: if (scroll) scroll->setAllowScrollByY(strToBool(value)); break;
        case kDelayOnActivate: if (item) item->setDelayOnActivate(strToFloat(value)); break;
        case kFolder:
            if (auto* panel = dynamic_cast<PanelHooks*>(node)) panel->setFolder(value);
            break;
        case kHotLocalisation: if (label) label->useLocation(strToBool(value)); break;
        case kMidPoint: if (timer) timer->setMidpoint(strToPoint(value)); break;
        case kPercent: if (timer) timer->setPercentage(strToFloat(value)); break;
        case kBarRate: if (timer) timer->setBarChangeRate(strToPoint(value)); break;
        case kProgressType:
            // Any word other than "bar" selects the radial type.
            if (timer) timer->setType(value == "bar" ? eng::ProgressTimer::Type::Bar : eng::ProgressTimer::Type::Radial);
            break;
        case kResource:
            if (auto* particles = dynamic_cast<eng::ParticleSystem*>(node)) particles->initWithFile(value);
            break;
        case kNodeEnabled: if (extension) setNodeEnabled(extension, value); break;
        case kTimerEnabled: if (extension) setTimerEnabled(extension, value); break;
        case kTimerDuration:
            if (extension) {
                // Setting the remaining time as well makes a new duration count from its full
                // length: "3" leaves 3 to go, however much of the former duration had passed.
                extension->setTimerDuration(strToFloat(value));
                extension->setTimerRemaining(strToFloat(value));
            }
            break;
        case kTimerEvent: if (extension) extension->setTimerEvent(value); break;
        // Unknown names arrive here as kUnknown, and so do booked numbers the extension did not
        // take. The message stays out of the log because the caller may still find a taker by
        // name.
        default:
            detail::silent("property with name[%s] not dispatched node by name[%s]", toStringProperty(number).c_str(),
                           node->getName().c_str());
            return false;
    }
    return true;
}

}  // namespace

// Tries the number first and the name second. An attribute unknown to the table goes through
// applyProperty as kUnknown, comes back false and is then offered to the extension under its own
// name, with the value as written, since the expansion is local to applyProperty.
void setProperty(eng::Node* node, const std::string& name, const std::string& value) {
    if (!node || name == "template") return;
    const int number = strToPropertyType(name);
    if (applyProperty(node, number, value)) return;
    if (auto* extension = dynamic_cast<NodeExt*>(node)) extension->setProperty(name, value);
}

// Unlike the form taking a name, this one has no second try; the caller learns from false that the
// node was null or the number was not handled.
bool setProperty(eng::Node* node, int number, const std::string& value) {
    if (!node) return false;
    return applyProperty(node, number, value);
}

int strToPropertyType(const std::string& name) {
    auto& table = propertyTable();
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    // Remembers the unknown name, so the next look-up ends at the find above. bookProperty can
    // still give the name a real number later.
    table[name] = kUnknown;
    return kUnknown;
}

std::string toStringProperty(int number) {
    // Needed because strToPropertyType stores unknown names under kUnknown: the search would
    // otherwise return one of those as if it were the property's name.
    if (number == kUnknown) return {};
    // The map is searched in alphabetical order, so if two names share a number the alphabetically
    // first one is returned.
    for (const auto& [name, n] : propertyTable()) {
        if (n == number) return name;
    }
    return {};
}

// Replaces an existing entry, including the kUnknown left by an earlier look-up, so a name may be
// booked after a layout has already used it; from then on look-ups give the new number.
void bookProperty(const std::string& name, int number) { propertyTable()[name] = number; }

}  // namespace xmlLoader
