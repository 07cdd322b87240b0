#include "players/player.h"

#include <array>
#include <random>

namespace playtest {
namespace {

// Presses anything a person could: every game key, confirm and cancel, and now and then the
// on-screen pause button. Keys are held for random stretches, so runs, holds and taps all occur.
class RandomPlayer final : public Player {
public:
    explicit RandomPlayer(uint64_t seed) : rng_(seed * 0x9e3779b97f4a7c15ull + 17) {}

    bool wantsPauseButton() const override { return true; }

    void act(const Observation& obs, eng::InputFrame& in) override {
        std::uniform_real_distribution<float> u(0, 1);
        for (eng::Key k : kKeys) {
            bool held = in.held[static_cast<size_t>(k)];
            // About 2 presses a second per key; a press lasts about a third of a second.
            if (!held && u(rng_) < 0.035f) in.press(k);
            else if (held && u(rng_) < 0.05f) in.release(k);
        }
        // The pause button: about once in 20 s, and a second click soon closes it again.
        float clickChance = obs.pauseOpen ? 0.02f : 1.0f / 1200;
        if (obs.hasPauseButton && u(rng_) < clickChance) {
            in.pointers.push_back({eng::PointerEvent::Kind::Down, eng::PointerEvent::kMouse,
                                   obs.pauseButton.x, obs.pauseButton.y});
            in.pointers.push_back({eng::PointerEvent::Kind::Up, eng::PointerEvent::kMouse,
                                   obs.pauseButton.x, obs.pauseButton.y});
        }
    }

private:
    static constexpr std::array<eng::Key, 13> kKeys = {
        eng::Key::D,    eng::Key::A,         eng::Key::W,      eng::Key::S,      eng::Key::Space,
        eng::Key::K,    eng::Key::LeftShift, eng::Key::L,      eng::Key::Num1,   eng::Key::Num2,
        eng::Key::Num3, eng::Key::Return,    eng::Key::Escape};
    std::mt19937_64 rng_;
};

}  // namespace

std::unique_ptr<Player> makeRandom(uint64_t seed) { return std::make_unique<RandomPlayer>(seed); }

}  // namespace playtest
