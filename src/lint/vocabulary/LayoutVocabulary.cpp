// Layout nodes. Every name of the loader's property table is read by every
// node; this table says which of them refer to content, and adds the names
// particular classes read themselves. A path "type/element" names a child
// element that the class of that type reads from its node.
#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

const Vocabulary& layoutNodes() {
    static const Vocabulary table(R"(
# type       attributes
*            type:type template:template image:image imageN:image imageS:image imageD:image
*            font:font fontttf:ttf sound:sound text:text folder:imagefolder resource:file
*            animation:action action:action callback:callback
# children of a parallax node
*            ratio offset
# kxMenuItem
menuitem     onselected:callback
# inventory screen
inventorylayer showdialogs dispatchkey
# the item shop's root (ItemShop loads it onto itself): the item whose
# level panel is open, and the items it sells
layerext     activeitem
layerext/boxitems
layerext/boxitems/*   name consumable
# the campaign map's layer (MapLayer reads it onto itself): the level
# locations and the path to the next one, and the bonus levels
maplayer/locations          availabled
maplayer/locations/l        pos controlA controlB dependence
maplayer/locations_add
maplayer/locations_add/l    pos controlA controlB dependence
# the skill box and its cooldown buttons
boxmenu/boxitems
boxmenu/boxitems/*        name consumable
menuitemcooldown          imageFill:image imageOnfill:image
# a tutorial (the tutorial manager books these names)
tutorial     autopos parent asblockinglayer closebytap nexttutorial shopgift blockgamelayer
tutorial     excludetower:tower unexcludetower:tower addgold minsilver wavespause addgears
)");
    return table;
}

std::string codeLayoutType(const std::string& file) {
    if (file == "ini/gamescene/skillsmenu.xml") return "boxmenu";
    if (file == "ini/mapscene/layer.xml") return "maplayer";
    if (file.compare(0, 13, "ini/tutorial/") == 0) return "tutorial";
    return {};
}

}  // namespace lintVocabulary
