#include "players/player.h"

#include <cmath>

namespace playtest {
namespace {

// Walks up to the nearest enemy and hammers the attack key; knows nothing of defence. It does
// close a blocking message, as anyone at the keys would, since the fight waits on it.
class Masher final : public Player {
public:
    explicit Masher(const Hints& h) : hints_(h) {}

    void act(const Observation& obs, eng::InputFrame& in) override {
        taps_.releaseTaps(in);
        if (obs.messageOpen) {
            holdRun(in, 0);
            if (++messageTicks_ >= kReadTicks) {
                taps_.tap(in, eng::Key::Return);
                messageTicks_ = 0;
            }
            return;
        }
        messageTicks_ = 0;
        const EnemyView* e = nearestEnemy(obs, true);
        if (!e) {
            holdRun(in, hints_.walkRight ? 1 : 0);
            return;
        }
        float dx = e->pos.x - obs.hero.pos.x;
        int dir = dx > 0 ? 1 : -1;
        if (std::fabs(dx) > hints_.reach) {
            holdRun(in, dir);
        } else {
            // Turn to it, then swing every few ticks.
            holdRun(in, (dir > 0) != obs.hero.right ? dir : 0);
            if (obs.tick % kSwingEvery == 0) taps_.tap(in, eng::Key::K);
        }
    }

private:
    static constexpr int kReadTicks = 12;
    static constexpr uint64_t kSwingEvery = 6;
    Hints hints_;
    Taps taps_;
    int messageTicks_ = 0;
};

}  // namespace

std::unique_ptr<Player> makeMasher(uint64_t, const Hints& hints) {
    return std::make_unique<Masher>(hints);
}

}  // namespace playtest
