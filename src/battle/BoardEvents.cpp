/*
 * Ties each battle command's type name to its event class in the shared factory, which can then
 * make the event from the name alone. Call bookBoardEvents before loading definitions whose event
 * lists use these names.
 */
#include "battle/BoardEvents.h"

#include "battle/EventAreaDamage.h"
#include "battle/EventAreaHealing.h"
#include "battle/EventCreateUnit.h"
#include "battle/EventKillTarget.h"
#include "battle/EventPlayerDamage.h"
#include "battle/EventWaveGenerator.h"
#include "battle/EventWildFire.h"
#include "framework/Factory.h"

void bookBoardEvents() {
    Factory& factory = Factory::shared();
    factory.book<EventCreateUnit>("createunit");
    factory.book<EventWildFire>("createwildfire");
    factory.book<EventAreaDamage>("areadamage");
    factory.book<EventAreaHealing>("areahealing");
    factory.book<EventWaveGenerator>("wavegenerator");
    factory.book<EventPlayerDamage>("playerdamage");
    factory.book<EventKillTarget>("killtarget");
}
