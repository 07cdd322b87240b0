#include "bosses/egyptian/bind_egyptian.h"

#include "bosses/egyptian/anhur/anhur.h"

namespace game {

void bindEgyptianBosses(eng::TypeRegistry& r) {
    AnhurCont::bind(r);
}

}  // namespace game
