/*
 * Passes one type registry to each Norse boss's own bind, which adds that boss's types to it.
 */
#include "bosses/norse/bind_norse.h"

#include "bosses/norse/garm/garm.h"
#include "bosses/norse/gullveig/gullveig.h"
#include "bosses/norse/loki/loki.h"
#include "bosses/norse/skadi/skadi.h"
#include "bosses/norse/thor/thor.h"
#include "bosses/norse/valkyrie/valkyrie.h"

namespace game {

void bindNorseBosses(eng::TypeRegistry& r) {
    // Adds GarmGround too, his ground sensor, whose inherited Boss field is registered as
    // "Minotaur".
    GarmController::bind(r);
    GullveigController::bind(r);
    LokiCont::bind(r);
    SkadiCont::bind(r);  // with her wolf and their sensors
    ThorCont::bind(r);
    ValkyrieCont::bind(r);
}

}  // namespace game
