#include "menus/MenuTypes.h"

#include "framework/Factory.h"
#include "menus/WikiLayer.h"

void bookMenuTypes() { Factory::shared().book<WikiLayer>("wikiunits"); }
