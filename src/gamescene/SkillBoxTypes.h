#pragma once
// The skill boxes' type names in the factory: "menuitemcooldown".
void bookSkillBoxTypes();
