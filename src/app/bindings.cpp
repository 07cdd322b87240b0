#include "app/bindings.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type.h"

namespace app {

void bindAll(eng::TypeRegistry& r) {
    eng::bindAudio(r);
    eng::bindAnimation(r);
}

}  // namespace app
