#include "bosses/norse/bind_norse.h"

#include "bosses/norse/valkyrie/valkyrie.h"

namespace game {

void bindNorseBosses(eng::TypeRegistry& r) {
    ValkyrieCont::bind(r);
}

}  // namespace game
