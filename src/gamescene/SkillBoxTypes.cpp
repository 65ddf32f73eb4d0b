/*
 * Registers MenuItemCooldown with the shared factory under its lower-case type name.
 */
#include "gamescene/SkillBoxTypes.h"

#include "framework/Factory.h"
#include "gamescene/MenuItemCooldown.h"

void bookSkillBoxTypes() { Factory::shared().book<MenuItemCooldown>("menuitemcooldown"); }
