#pragma once
// ChestRewards: what a chest dropped by a killed creep may hold, and the
// rule that picks one. "ini/chest.xml" lists the candidates, each with a
// "probability" weighed against the others' sum (an award element the quest
// awards read):
//   <chest>
//     <awards>
//       <award type="award" probability="3" gold="25"/>
//       <award type="awardgear" probability="1" name="rate" level="2"/>
//     </awards>
//   </chest>
// The rule: draw a candidate at even odds (the draw modulo their count); a candidate with probability p
// out of the sum S is kept with the chance p / S, else draw again. The
// draws themselves are the caller's (`pick` and `keep`): the chest draws
// from the cosmetic generator, so chests never shift the battle's draws.
#include <cstddef>
#include <functional>

#include <pugixml.hpp>

class ChestRewards {
public:
    // A whole-number draw; the candidate is the draw modulo their count.
    using Pick = std::function<size_t()>;
    // True with the chance `p` (0 to 1).
    using Keep = std::function<bool(float p)>;

    // The chosen award element; empty when no candidate has a chance (the
    // chest is empty).
    static pugi::xml_node choose(const Pick& pick, const Keep& keep);
    // The same rule over the children of an <awards> element.
    static pugi::xml_node chooseFrom(const pugi::xml_node& awards, const Pick& pick, const Keep& keep);
};
