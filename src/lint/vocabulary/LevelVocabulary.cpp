// Level files ini/maps/mapN.xml: routes, tower places, waves, level
// parameters, placed units and the battle screen's decorations.
#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

// One path may stand on several rows, each giving part of its attributes: the root "." has three.
// The level parameters from startscore to rate stand on the root, on "normal" and on "hard",
// because a level may keep them in either place; a new one belongs on all three.
const Vocabulary& levels() {
    static const Vocabulary table(R"(
# element path          attributes
# the root: the battle screen's map, and the level parameters when there is
# no "normal"/"hard" element
.                       index color wave_cooldown startscore healths star1 star2 star3 exclude:towers rate
# the region's ground and scenery on the background picture (palisade-mapgen)
.                       region
# the sound the battle plays (a name from ini/sounds.xml); drawn when absent
.                       music
normal                  startscore healths star1 star2 star3 exclude:towers rate wave_cooldown
hard                    startscore healths star1 star2 star3 exclude:towers rate wave_cooldown
# what a challenge level forbids (ChallengeRules)
challenge               towers:towers nosell noitems onelife fastwaves
# the challenges a won level offers: an id the game has texts for, and
# towers that exist
challenges
challenges/challenge    id:challengeid towers:challengetowers nosell noitems onelife fastwaves

routes
routes/*                name type:unitlayer
routes/*/main
routes/*/left
routes/*/right
routes/*/main/*         x y trigger radius message dynamic
routes/*/left/*         x y trigger radius message dynamic
routes/*/right/*        x y trigger radius message dynamic

towerplaces
towerplaces/*           x y readyToBuild radius height color drawFence fenceType name

waves                   defaultdelayonewave
waves/*                 routetype:unitlayer name:unit color healthrate score delay routesubtype routeindex count template:wavetemplate dev
waves/*/*               name:unit healthrate score delay routesubtype routeindex
# the endless rule in place of the wave list (EndlessWaves)
waves/endless           count countgrowth healthrate healthgrowth delay delaystep mindelay score
waves/endless/*         name:unit weight from routes score every healthrate
waves_hard              defaultdelayonewave
waves_hard/*            routetype:unitlayer name:unit color healthrate score delay routesubtype routeindex count template:wavetemplate dev
waves_hard/*/*          name:unit healthrate score delay routesubtype routeindex
waves_hard/endless      count countgrowth healthrate healthgrowth delay delaystep mindelay score
waves_hard/endless/*    name:unit weight from routes score every healthrate

# placed units: every other attribute overrides the unit's definition
units                   color
units/*                 routeindex name:unit delay {unit}
units_hard              color
units_hard/*            routeindex name:unit delay {unit}

decorations
decorations/*           <element>:decoration action:action color x y z name
)");
    return table;
}

// A template is a plain list of units under a root without attributes of its own.
const Vocabulary& waveTemplates() {
    static const Vocabulary table(R"(
.
*                       name:unit healthrate score delay routesubtype
)");
    return table;
}

}  // namespace lintVocabulary
