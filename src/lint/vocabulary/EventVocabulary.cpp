// Node events: the parameters each event class reads. Every event also reads
// "targettags" and "target" (the "*" line).
#include "lint/vocabulary/Vocabularies.h"

namespace lintVocabulary {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays good and later calls cost no parsing.
const Vocabulary& events() {
    // Everything up to the closing bracket is text handed to Vocabulary, so notes among the rows
    // start with "#"; a C++ comment there would become table text. After a colon comes what the
    // value refers to: "asunittype:unittype" is a parameter asunittype holding a unit type. A row
    // such as stopallaction, with nothing after its name, leaves that event the "*" parameters.
    static const Vocabulary table(R"(
# event type            parameters
*                       targettags target
action                  action state
runaction               action state
stopaction              action state
stopallaction
setproperty             property value
playsound               sound:sound looped predelay duration panoram
scenestack              action scene
createnode              posinfo_offset posinfo_method additionalzorder
createnode/node         {node}
createnode/nodes        {nodes}
createnode/path         file:layout
statistic_accumulate    event params push
# battle events
createunit              units:units radius
createwildfire          direction action parent
areadamage              radius sector asunittype:unittype
areahealing             radius sector asunittype:unittype
playerdamage            damage
killtarget              target
wavegenerator           command value
wavegenerator/wave      routetype:unitlayer name:unit color healthrate score delay routesubtype routeindex count template:wavetemplate dev
wavegenerator/wave/*    name:unit healthrate score delay routesubtype routeindex
)");
    return table;
}

}  // namespace lintVocabulary
