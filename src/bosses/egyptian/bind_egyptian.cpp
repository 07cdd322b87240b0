/*
 * Passes one registry to each boss class's own bind; Neith's also registers the pieces of her
 * arena, so they need no call here.
 */
#include "bosses/egyptian/bind_egyptian.h"

#include "bosses/egyptian/ammit/ammit.h"
#include "bosses/egyptian/anhur/anhur.h"
#include "bosses/egyptian/anubis/anubis.h"
#include "bosses/egyptian/neith/neith.h"
#include "bosses/egyptian/ra/ra.h"

namespace game {

void bindEgyptianBosses(eng::TypeRegistry& r) {
    AmmitCont::bind(r);
    AnhurCont::bind(r);
    AnubisCont::bind(r);
    NeithCont::bind(r);
    RaController::bind(r);
}

}  // namespace game
