#include "players/player.h"

namespace playtest {
namespace {

// Touches nothing, ever: a fight it wins is a fight that plays itself.
class Idle final : public Player {
public:
    void act(const Observation&, eng::InputFrame&) override {}
};

}  // namespace

std::unique_ptr<Player> makeIdle() { return std::make_unique<Idle>(); }

}  // namespace playtest
