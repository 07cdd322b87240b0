/*
 * Runs one hub portal: start settles its gate and look, and ENTER acts on that result. The table's
 * values are copied in first, because the threshold label, the gate and the time text read them.
 * ENTER hands the scene to the hero's CanvasScript and stores the teleport keys, which
 * placeHeroHere reads at a later hub load to stand the hero at the matching portal.
 */
#include "flow/portal/level_hub_script.h"

#include <iostream>

#include "engine/content/loader.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/levels.h"
#include "flow/menu/labels.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
void show(const eng::ObjectRef& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

std::string twoDigits(int v) {
    // Negative values show as 00; 7 gives 07, and 125 stays 125.
    if (v < 0) v = 0;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// The last level's rule where no table gives one: the first star of each of the nineteen
// numbered levels before it, each holding 1.
bool allNineteenWon(const eng::SettingsStore& s) {
    for (int n = 1; n <= 19; ++n) {
        const std::string key = levelStarKey("boss_" + std::to_string(n) + "_level", 1);
        // The type is checked too, so a star stored as a real or as text does not count.
        if (s.typeOf(key) != eng::SettingType::Int || s.getInt(key) != 1) return false;
    }
    return true;
}
}  // namespace

// Seconds are not carried over: 2 and 5 give 02:05, while 1 and 90 give 01:90.
std::string LevelHubScript::timeText(int m, int s) { return twoDigits(m) + ":" + twoDigits(s); }

void LevelHubScript::start() {
    InteractionPrompt::start();
    const LevelTable* table = LevelTable::of(world());
    const LevelInfo* info = table ? table->byName(levelName) : nullptr;
    if (table && !info)
        std::cerr << "portal '" << object().name() << "': level '" << levelName
                  << "' is not in the levels table; the portal stays locked\n";
    const SceneBuilt built = LevelTable::builtScenes(world());
    // Without a table entry the values set in the scene stay in force.
    if (info) {
        levelScene = info->scene;
        needStarsToOpen = info->starsToOpen;
        minutes = info->minutes;
        seconds = info->seconds;
    }

    // Placed ahead of the tutorial return, so the hero can come back to a training portal too.
    placeHeroHere();
    if (eng::Text* t = NeedStarHephaestus.get()) t->setText(std::to_string(needStarsToOpen));
    open_ = decideGate(table, info, built);
    // The training portal has its gate decided, so ENTER works, but its look is left as the scene
    // has it.
    if (tutorial) return;
    if (open_) showOpenLook();
    if (zeus) {
        zeusOn = open_;
        if (open_)
            if (eng::Text* t = wins_19.get()) t->color = whiteColor;
    }
    // Stars and time limit are filled in on locked portals as well.
    lightStars();
    appendTimeLimit();
}

void LevelHubScript::placeHeroHere() {
    HeroController* hc = HC.get();
    const eng::SettingsStore* s = world().context<eng::SettingsStore>();
    if (!hc || !hc->inHub || !s) return;
    // Only the portal whose name was stored at the last teleport moves the hero; otherwise he
    // keeps his place.
    if (s->getInt(keys::kLoadPosType) != keys::kLoadByTeleport || s->getString(keys::kLastPortal) != levelName) return;
    eng::Object& h = hc->object();
    // Only x comes from the portal: one at (40, 3) and a hero at height 1 give (40, 1, 0).
    h.setPosition(eng::Vec3(object().position().x, h.position().y, 0));
    const eng::Object* centre = hc->CenterHero.get();
    // Read after the move; taken earlier, the fallback would send the camera to the hero's old
    // place.
    const eng::Vec3 c = centre ? centre->position() : h.position();
    if (eng::Object* follow = hc->camFollowObject.get()) follow->setPosition(c);
    if (eng::Object* rig = hc->camParent.get())
        rig->setPosition(eng::Vec3(c.x, c.y, rig->position().z));
}

bool LevelHubScript::decideGate(const LevelTable* table, const LevelInfo* info,
                                const SceneBuilt& built) {
    const HeroStats* hs = HS.get();
    const eng::SettingsStore* s = world().context<eng::SettingsStore>();
    if (!hs) return false;
    if (table && !info) return false;
    // Tested before any star rule, so no number of stars opens a portal to a scene that is not
    // built.
    if (!built(levelScene)) return false;
    // Without a store a listed level falls through to the plain star count, and the zeus portal
    // stays shut.
    if (info && s) return table->isOpen(*info, hs->stars, *s, built);
    if (zeus) return s && allNineteenWon(*s);
    return hs->stars >= needStarsToOpen;
}

void LevelHubScript::showOpenLook() {
    show(bossNameText, true);
    show(bossNameTextLock, false);
    show(enterText, true);
    show(NeedStarText, false);
    show(NeedStar, false);
}

// The key's presence lights a star, whatever its value; without a store all four stay unlit.
void LevelHubScript::lightStars() {
    const eng::SettingsStore* s = world().context<eng::SettingsStore>();
    eng::Button* stars[4] = {star_1.get(), star_2.get(), star_3.get(), star_4.get()};
    for (int k = 1; k <= 4; ++k)
        if (eng::Button* b = stars[k - 1]) b->interactable = s && s->has(levelStarKey(levelName, k));
}

void LevelHubScript::appendTimeLimit() {
    eng::Text* t = star_2_text.get();
    if (!t) return;
    // For 2 minutes and 5 seconds the label gains ": 02:05".
    extendLabel(*t, ": " + timeText(minutes, seconds));
}

void LevelHubScript::ENTER() {
    if (entering_) return;  // the load is on its way: a second press changes nothing
    CanvasScript* canvas = nullptr;
    if (HeroController* hc = HC.get()) canvas = hc->overlay();
    if (!canvas)
        if (HeroController* hc = HC.get(); hc && hc->canvas) canvas = hc->canvas->get<CanvasScript>();
    const bool mayEnter = zeus ? zeusOn && open_ : open_;
    if (!mayEnter) {
        if (canvas) canvas->NOT_STAR();
        return;
    }
    // entering_ is still false here, so the player can press again.
    if (!canvas) return;  // nothing could perform the load
    entering_ = true;
    // Set before MenuAnim, which starts the load.
    canvas->loadingLevel = levelScene;
    canvas->MenuAnim(0);  // saves the hero first ("LoadPosType" 1), then starts the load
    if (HeroController* hc = HC.get()) hc->TELEPORT();
    // These writes must follow MenuAnim, whose save sets "LoadPosType" itself; written earlier,
    // the teleport mark would be lost and placeHeroHere would not move the hero.
    if (eng::SettingsStore* s = world().context<eng::SettingsStore>()) {
        s->setInt(keys::kLoadPosType, keys::kLoadByTeleport);
        s->setString(keys::kLastPortal, levelName);
        s->save();
    }
    closeOwn();
}

// The scene, threshold and time fields bound here are overwritten in start when the table knows
// the level.
void bindLevelHubScript(eng::TypeRegistry& r) {
    r.add<LevelHubScript, InteractionPrompt>("LevelHubScript")
        .field("tutorial", &LevelHubScript::tutorial)
        .field("levelName", &LevelHubScript::levelName)
        .field("levelScene", &LevelHubScript::levelScene)
        .field("bossNameText", &LevelHubScript::bossNameText)
        .field("bossNameTextLock", &LevelHubScript::bossNameTextLock)
        .field("enterText", &LevelHubScript::enterText)
        .field("NeedStarText", &LevelHubScript::NeedStarText)
        .field("NeedStar", &LevelHubScript::NeedStar)
        .field("NeedStarHephaestus", &LevelHubScript::NeedStarHephaestus)
        .field("needStarsToOpen", &LevelHubScript::needStarsToOpen)
        .field("zeus", &LevelHubScript::zeus)
        .field("wins_19", &LevelHubScript::wins_19)
        .field("whiteColor", &LevelHubScript::whiteColor)
        .field("star_1", &LevelHubScript::star_1)
        .field("star_2", &LevelHubScript::star_2)
        .field("star_3", &LevelHubScript::star_3)
        .field("star_4", &LevelHubScript::star_4)
        .field("star_2_text", &LevelHubScript::star_2_text)
        .field("minutes", &LevelHubScript::minutes)
        .field("seconds", &LevelHubScript::seconds);
}

}  // namespace game
