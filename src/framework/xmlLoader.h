#pragma once
// xmlLoader: turns layout files into node trees and applies XML attributes to
// existing nodes. It owns the layout format: elements, attribute values
// (value syntax in ValueSyntax.h and Strech.h), templates, the one-line
// action language and the resolution of callback names. Process-wide
// functions and tables, no instance.
//
// A layout file:
//   <layer type="layerext" name="pause" pos="frame:0.5x0.5">
//     <children>
//       <node type="sprite" name="bg" image="images/bg.png" z="-1"/>
//       <node template="ini/button.xml" name="resume" callback="close"/>
//     </children>
//     <actions><fade name="show" value="FadeIn[0.2]"/></actions>
//     <events><appearance><action action="show" state="run"/></appearance></events>
//   </layer>
// builds a LayerExt named "pause" with a sprite and a button made from the
// template file, a named action and an event list "appearance". Positions,
// sizes, stretches and clipping given relative to the screen ("frame:",
// "right:", ...) are read at the current design size and follow later
// changes of it (ScreenAnchor.h).
//
// Elements of a node, besides its attributes:
//   children             "node" elements: children got or built (template,
//                        then path, then name, then type) and configured
//   items                scroll-menu items (imageN, imageS, imageD, text, font)
//   children_nonscissor  like children, added outside a scroll menu's clipping
//   actions, events      the node extension's named actions and event lists
//   paramcollection, propertylinks   read by the node extension itself
// Parallax nodes read their "children" with "ratio" and "offset" points.
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "documents/DocumentLoader.h"
#include "engine/Action.h"
#include "engine/Node.h"
#include "framework/MenuCallback.h"

class NodeExt;
class ParamCollection;

namespace xmlLoader {

using ::DocPtr;

// Property numbers of the layout attributes (number 84 is not used).
enum Property {
    kUnknown = 0,
    kType = 25,
    kPos = 26,
    kX = 27,
    kY = 28,
    kPosInterval = 29,
    kPosRadius = 30,
    kScale = 31,
    kRotation = 32,
    kStrech = 33,
    kSize = 34,
    kVisible = 35,
    kLocalZ = 36,
    kGlobalZ = 37,
    kCenter = 38,
    kTag = 39,
    kCascadeColor = 40,
    kCascadeOpacity = 41,
    kName = 42,
    kImage = 43,
    kBlending = 44,
    kAlias = 45,
    kOpacity = 46,
    kColor = 47,
    kAnimation = 48,
    kAction = 49,
    kImageN = 50,
    kImageS = 51,
    kImageD = 52,
    kEnabled = 53,
    kText = 54,
    kFont = 55,
    kFontTTF = 56,
    kFontSize = 57,
    kTextWidth = 58,
    kTextHeight = 59,
    kTextAlign = 60,
    kTextOverflow = 61,
    kCallback = 62,
    kScaleEffect = 63,
    kSound = 64,
    kPath = 65,
    kTemplate = 66,
    kCols = 67,
    kAlignStartPos = 68,
    kGridSize = 69,
    kScissorRect = 70,
    kScissorEnabled = 71,
    kScrollEnabled = 72,
    kAllowScrollByX = 73,
    kAllowScrollByY = 74,
    kDelayOnActivate = 75,
    kFolder = 76,
    kDuration = 77,
    kHotLocalisation = 78,
    kMidPoint = 79,
    kPercent = 80,
    kBarRate = 81,
    kProgressType = 82,
    kResource = 83,
    kNodeEnabled = 85,
    kTimerEnabled = 86,
    kTimerDuration = 87,
    kTimerEvent = 88,
};

// --- documents -------------------------------------------------------------

// The parsed document of `path`, loaded once and kept for the process (a
// missing file is kept as an empty document).
DocPtr getDoc(const std::string& path);
// The "type" of a layout's root element, following "template" files when
// it is empty; empty when neither is set.
std::string object_type(const std::string& path);
// Every child of the root: key = its "name", value = its "value".
void load(ParamCollection* params, const std::string& path);

// --- nodes -----------------------------------------------------------------

eng::IntrusivePtr<eng::Node> load_node(const std::string& path);
eng::IntrusivePtr<eng::Node> load_node(const pugi::xml_node& element);
void load(eng::Node* node, const std::string& path);
void load(eng::Node* node, const pugi::xml_node& element, bool fromTemplate = false);

// Applies one attribute. The number form returns whether it was handled.
void setProperty(eng::Node* node, const std::string& name, const std::string& value);
bool setProperty(eng::Node* node, int number, const std::string& value);

int strToPropertyType(const std::string& name);
// The attribute name of a number; empty when no name has it.
std::string toStringProperty(int number);
void bookProperty(const std::string& name, int number);

// --- actions and callbacks -------------------------------------------------

eng::IntrusivePtr<eng::Action> load_action(const std::string& description);
eng::IntrusivePtr<eng::Action> load_action(const pugi::xml_node& element);
eng::IntrusivePtr<eng::Action> load_action_from_file(const std::string& path);

MenuCallback get_callback_by_description(const std::string& description);
void bookDirectory(NodeExt* extension);
void unbookDirectory();

// --- macros ----------------------------------------------------------------

// "##name##" in a text is replaced by the macro's value, itself expanded
// first; an undefined name becomes the name itself. Expansion repeats from
// the start until no pair of "##" is left:
//   sound_dir = "audio/sound/": "##sound_dir##click.ogg" -> "audio/sound/click.ogg"
// A macro met again while its own value is being expanded (a = "x##a##", or
// a -> b -> a) expands to its bare name there, as an undefined one does:
//   a = "x##a##": "##a##" -> "xa"
//
// Most macros hold one screen's values (a price, a position, a reward) and
// belong to a MacroScope around the load that reads them. Set once for
// every layout and kept for the whole run, outside any scope:
//   - start-up (GameApp::loadXmlValues; a battle fills in missing sounds):
//     the sounds of ini/sounds.xml,
//     "sound_dir", "sound_ext", "music_dir", "music_ext", "MOBILE_visible",
//     "PLATFORM_PC", "PLATFORM_MOBILE" and "fullscreen" (which the screen-mode
//     switches keep up to date);
//   - the language: "LOCALE" and "LOCALE_DIR";
//   - "level_index", the number of the level whose launch window opened
//     last, for that window's title and the screens that follow;
//   - the item shop's item + "_level" (kept up to date by the shop);
//   - a bonus item's name + "_radiusforcreate" and name + "_radius", which
//     its unit definition reads on each drop, also on the delayed ones.
namespace macros {
void set(const std::string& name, const std::string& value);
std::string get(const std::string& name);
// The value of a defined macro; empty when the name is not defined.
std::optional<std::string> find(const std::string& name);
// The whole table, name to value.
std::map<std::string, std::string> snapshot();
void erase(const std::string& name);
void clear();
std::string parse(const std::string& text);
}  // namespace macros

}  // namespace xmlLoader
