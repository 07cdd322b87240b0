#pragma once
// The few single-fight hooks the hero reaches. The hero knows no boss type: a fight's component
// implements one of these and the hero finds it on the object it was given (Object::get<> sees
// through the base class).

namespace game {

// A fight whose quest is lost by jumping. The hero calls it on every jump that leaves the
// ground (not on a drop through a platform) while `HeroController::Ammit` names the object
// that carries it. Repeated calls must be harmless: LevelQuest::fail() is. (A fight may as well
// watch HeroAct::Jump each frame; this call comes at the jump itself.)
class JumpQuestHook {
public:
    virtual ~JumpQuestHook() = default;
    virtual void QUEST_FAIL() = 0;
};

// A thrown enemy shield that turns back to its owner. `stnd` true: it was parried and the
// owner staggers when it comes back; false: it hit the hero, the ground or a raised shield.
// Called once; the implementation destroys the thrown shield.
class ShieldReturnHook {
public:
    virtual ~ShieldReturnHook() = default;
    virtual void ShieldRet(bool stnd) = 0;
};

}  // namespace game
