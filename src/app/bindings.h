#pragma once
namespace eng {
class TypeRegistry;
}

namespace app {
// Binds every component type the game's content may name: the engine's own, then the
// hero, combat and flow layers, then each fight's.
void bindAll(eng::TypeRegistry& r);
}  // namespace app
