#pragma once
// The hero's numbers and the HUD that shows them: health, stamina with its delayed regeneration,
// the stamina / balance / hit buffs, gold, stars and the three quick item slots. Loads the hero's
// keys from the settings store when the hero object is created and writes them back whenever
// another part asks for a save. Also carries the slots through which the hub's panels keep each
// other apart, and a few templates and widgets that the enemy side reaches through the hero.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Text;
class Image;
class Slider;
class ParticleSystem;
class SettingsStore;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class WeaponScript;

// A hub stand that can show its goods again once they are no longer equipped (the item and
// weapon shops implement it). HeroStats only knows this much of them.
class BuyStand {
public:
    virtual ~BuyStand() = default;
    virtual void checkNotEquip() = 0;
};

class HeroStats : public eng::ComponentOf<HeroStats> {
public:
    // Stored values outside these bounds are read as the nearest bound: a damaged or hand-edited
    // store must not hand the hero negative gold or a thousand potions.
    static constexpr int kMaxGold = 999999;
    static constexpr int kMaxStars = 999;
    static constexpr int kMaxItemCharges = 99;
    static constexpr int kItemKinds = 6;  // item types 1..6; 0 is an empty slot
    static constexpr int kSlots = 3;
    static constexpr int kStaminaParticles = 9;

    // Regeneration: 62 % of the maximum per second once the wait is over. The wait is 0.2 s, or
    // 0.4 s when the spend emptied the bar. Raising the shield slows it to an eighth.
    static constexpr float kRegenPercentPerSecond = 62;
    static constexpr float kRestoreWait = 0.2f;
    static constexpr float kRestoreWaitEmpty = 0.4f;
    static constexpr float kShieldRegenFactor = 0.125f;
    // Trailing bars drain at 20 % of the maximum per second.
    static constexpr float kTrailPercentPerSecond = 20;
    static constexpr float kBaseMaxStamina = 100;
    static constexpr float kBuffMaxStamina = 150;

    // --- equipment ------------------------------------------------------------------------
    eng::ObjectRef Weapon;  // the equipped weapon object (carries a WeaponScript)
    // The equipped weapon's data: the one lookup every reader uses (null when none is held).
    // It reads the field, not a cache, so it holds before the hero has started.
    WeaponScript* weapon() const;
    eng::CRef<eng::Image> WeaponSkill_CDIcon;

    // --- quick item slots: type (0 empty, 1 heal, 2 stamina buff, 3 balance buff, 4 hit buff,
    // 5 magic flask, 6 magic trap), uses left, charges a refill restores, and HUD widgets ---
    int Item_1 = 0, Item_2 = 0, Item_3 = 0;
    int item_1_Number = 0, item_2_Number = 0, item_3_Number = 0;
    int item_1_MaxNumber = 0, item_2_MaxNumber = 0, item_3_MaxNumber = 0;
    eng::CRef<eng::Text> item_1_NumberText, item_2_NumberText, item_3_NumberText;
    eng::ObjectRef item_1_CanvasIcon, item_2_CanvasIcon, item_3_CanvasIcon;
    eng::SpriteRef item_1_Icon, item_2_Icon, item_3_Icon, item_4_Icon, item_5_Icon, item_6_Icon;
    eng::ObjectRef choseItemSlotObj;  // the item shop's slot chooser (LinkToObjects Obj_1: stand)
    eng::ObjectRef item_1_ChoseIcon, item_2_ChoseIcon, item_3_ChoseIcon;

    // --- gold and stars -------------------------------------------------------------------
    int gold = 0;
    eng::CRef<eng::Text> goldText;
    int stars = 0;
    int maxStars = 0;  // the game's star total, shown after the slash
    eng::CRef<eng::Text> starsText;

    // --- health ---------------------------------------------------------------------------
    float health = 1000, maxHealth = 1000;
    eng::CRef<eng::Slider> healthSlider, healthSliderBack;
    eng::CRef<eng::Text> healthText;
    bool TakeDamageOnScene = false;  // hurt at least once in this scene (the no-damage star)

    // --- stamina --------------------------------------------------------------------------
    float stamina = 100, maxStamina = 100;
    eng::CRef<eng::Slider> staminaSlider, staminaSliderBack;
    eng::CRef<eng::Text> staminaText;  // shows the maximum, not the current value
    float staminaBuffDurration = 10;   // s
    eng::CRef<eng::ParticleSystem> staminaParticle_1, staminaParticle_2, staminaParticle_3,
        staminaParticle_4, staminaParticle_5, staminaParticle_6, staminaParticle_7,
        staminaParticle_8, staminaParticle_9;
    eng::ObjectRef staminaParticlePos_1, staminaParticlePos_2, staminaParticlePos_3,
        staminaParticlePos_4, staminaParticlePos_5, staminaParticlePos_6, staminaParticlePos_7,
        staminaParticlePos_8, staminaParticlePos_9;
    eng::Color defaultColor = eng::Color::white();
    eng::Color buffColor = eng::Color::white();
    // Prices of the basic actions.
    float JumpStamina = 15, RollStamina = 22, ParryStamina = 25;

    // --- buffs ----------------------------------------------------------------------------
    bool balanceBuff = false;
    float balanceBuffTimer = 0;       // s
    float balanceBuffDurration = 10;  // s
    eng::ObjectRef balanceBuff_R, balanceBuff_L;
    bool HitBuff = false;  // no timer: lasts until a hit consumes it
    eng::ObjectRef HitBuff_R, HitBuff_L;

    // --- shared widgets, templates and slots ------------------------------------------------
    eng::ObjectRef WorldCanvasSpawnParent;  // floating texts and bars go under its parent
    eng::ObjectRef DamageText, StrongDamageText, EnemyHealthBar;  // templates
    eng::ObjectRef interfaceOpen;  // the shop or portal prompt now open
    eng::ObjectRef helpOpen;       // the help panel now open
    eng::ObjectRef MessageOpen;    // the blocking message now open
    eng::CRef<eng::Slider> SoundSlider, MusicSlider;
    std::vector<eng::ObjectRef> buyTexts;  // hub stands: 0..5 items, 6..11 weapons
    eng::SoundRef buttonClick;

    // --- hooks ----------------------------------------------------------------------------
    void created() override;  // loadStats: before any component's start
    void start() override;
    void update() override;

    // --- operations -------------------------------------------------------------------------
    // Adds `change` and clamps to 0..maxStamina. A spend passes stopRestore: the regeneration
    // waits again, `plusTime` seconds already on the clock (negative lengthens the wait).
    void staminaChange(float change, bool stopRestore, float plusTime);
    // Adds `change` outside the hub and clamps; at 0 the hero is dead (reported every call).
    void healthChange(float change);
    void STAMINA_BUFF();
    void BALANCE_BUFF();
    void ITEMS_NUMBER_UPD();
    void loadItems();
    void CHOSE_ITEM_SLOT();
    void goldChange(int gld);
    void loadStats();
    void saveStats();
    void BUY_TEXTS_UPD();

    // Slot helpers, slot 1..3 (anything else throws std::out_of_range).
    int& itemType(int slot);
    int& itemNumber(int slot);
    int& itemMaxNumber(int slot);
    // Sprite of item type 1..6; none for 0 or unknown types.
    eng::SpriteRef itemIcon(int type) const;
    eng::ParticleSystem* staminaParticle(int i) const;  // 1..9
    eng::Object* staminaParticlePos(int i) const;       // 1..9

    // Restore state, read by tests and the overlay.
    bool waitingToRestore() const { return stmRes; }
    bool restoring() const { return stmRestoring; }
    bool staminaBuffOn() const { return stmBuff; }
    bool healthTrailDraining() const { return healthSliderBackRes; }
    bool staminaTrailDraining() const { return staminaSliderBackRes; }

    // Whole-number text of a shown value: nearest, a half to the even neighbour.
    static std::string wholeText(float v);

private:
    eng::SettingsStore* store() const;
    bool inHub() const;
    bool heroLocked() const;
    bool shieldRaised() const;
    void drawSlotText(int slot);
    void moveParticlesToPoints();
    void setParticleColour(const eng::Color& c);
    void drainTrail(eng::Slider* back, bool& draining, float value, float max, float dt);

    bool healthSliderBackRes = false;
    bool staminaSliderBackRes = false;
    bool stmRes = false;        // waiting for the regeneration to start
    float stmResTimer = 0;      // s
    bool stmRestoring = false;  // regenerating
    bool stmBuff = false;
    float stmBuffTimer = 0;  // s
    eng::CRef<HeroController> HC;
};

// Binds HeroStats, WeaponScript, SpellDamage, WeaponEffect and ShieldRET.
void bindHeroStats(eng::TypeRegistry& r);

}  // namespace game
