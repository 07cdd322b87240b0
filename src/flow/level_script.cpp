/*
 * Runs a level's countdown, fills its quest and time labels, and pays the stars of a win into the
 * store and the hero's stats. start() resolves the hero's components, takes the limit and quest
 * from the levels table when it lists levelName, and draws the clock. update() then ticks once a
 * second while timerOn is set, and updateTime() tests for the time-out and redraws the text.
 * awardStar() relies on star flags set beforehand; the key it writes blocks a second payment, and
 * the key of star 1 is also what update() looks for to show the HUD timer.
 */
#include "flow/level_script.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/levels.h"
#include "flow/menu/labels.h"
#include "flow/menu/language.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {

// Null when the hero, its canvas reference or the CanvasScript is missing, so callers need a
// single test.
CanvasScript* canvasOf(const HeroController* hc) {
    return hc && hc->canvas ? hc->canvas->get<CanvasScript>() : nullptr;
}

// A wording of the levels table into a label, in the stored language.
void copyText(eng::Text* to, const eng::Translations& tr, int language) {
    if (!to) return;
    settleLabel(*to);
    const std::string& s = tr.at(language);
    // A wording that is empty in the chosen language falls back to Russian, so the label is not
    // blanked by a gap in the table.
    to->text = s.empty() ? tr.ru : s;
}

}  // namespace

std::string LevelScript::twoDigits(float v) {
    const long n = std::lround(v);
    // Rounds to the nearest whole number first, so 4.6 gives "05". A negative value gets no
    // padding: -1 gives "-1".
    return (n <= 9 && n >= 0 ? "0" : "") + std::to_string(n);
}

std::string LevelScript::starKey(int n) const { return levelStarKey(levelName, n); }

bool LevelScript::starFlag(int n) const {
    return n == 1 ? star_1 : n == 2 ? star_2 : n == 3 ? star_3 : n == 4 ? star_4 : false;
}

eng::Button* LevelScript::starButton(int n) const {
    const eng::CRef<eng::Button>& b = n == 1   ? Star_1_Button
                                      : n == 2 ? Star_2_Button
                                      : n == 3 ? Star_3_Button
                                               : Star_4_Button;
    // An n outside 1..4 has picked Star_4_Button above, so the range test here is what turns it
    // into null.
    return n >= 1 && n <= 4 ? b.get() : nullptr;
}

void LevelScript::start() {
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;

    // The table's limit and quest win over the scene's copy of them.
    const LevelInfo* info = nullptr;
    if (const LevelTable* table = LevelTable::of(world())) info = table->byName(levelName);
    if (info) {
        minutes = static_cast<float>(info->minutes);
        seconds = static_cast<float>(info->seconds);
        const int language = labelLanguage(world());
        copyText(QuestText.get(), info->quest, language);
        copyText(EndLevelText.get(), info->quest, language);
    } else if (eng::Text* d = QuestInLevelDescription ? QuestInLevelDescription->get<eng::Text>()
                                                      : nullptr) {
        settleLabel(*d);
        for (eng::Text* to : {QuestText.get(), EndLevelText.get()}) {
            if (!to) continue;
            settleLabel(*to);
            to->text = d->text;
        }
    }
    // Comes after the table has set the limit, so the text matches the time that will be counted:
    // 2 minutes 30 appends ": 02:30".
    if (star_2_text) extendLabel(*star_2_text, ": " + twoDigits(minutes) + ":" + twoDigits(seconds));
    // HC must be resolved by now: a limit of 0:00 times out in this very call, and the time-out
    // reads HC for the canvas and the sound.
    updateTime();
}

void LevelScript::update() {
    // The HUD timer and quest line show once the level has been won, whatever the setting.
    if (const eng::SettingsStore* s = world().context<eng::SettingsStore>();
        s && s->has(starKey(1)))
        if (CanvasScript* c = canvasOf(HC.get())) {
            // Tested every frame, so a first win paid during this visit shows the HUD lines
            // without a reload.
            if (c->Quest) c->Quest->setActive(true);
            if (c->Timer) c->Timer->setActive(true);
        }
    if (!timerOn) return;
    timer_ += world().time().deltaTime;
    if (timer_ < 1.0f) return;
    timer_ = 0;  // a long frame drops its excess: the countdown never skips a second
    seconds -= 1;
    updateTime();
    // The tick above can leave 0 or, from a full minute, -1. From 2:00 it gives 2 and -1, the
    // borrow turns that into 1:59, and the second updateTime() below replaces the text within the
    // same frame.
    if (seconds <= 0) {
        if (minutes - 1 >= 0) {
            minutes -= 1;
            seconds = 59;
        } else {
            minutes = 0;
            seconds = 0;
        }
        updateTime();
    }
}

void LevelScript::updateTime() {
    if (seconds <= 0 && minutes <= 0) {
        // Once: the last tick reaches 00 : 00 and then settles there in the same frame.
        if (!timedOut_) {
            timedOut_ = true;
            if (timerFailed) timerFailed->setActive(true);
            const CanvasScript* c = canvasOf(HC.get());
            // The sound depends on the HUD timer being visible; the marker and timedOut_ above do
            // not, so the time star is lost either way.
            if (HC && c && c->Timer && c->Timer->activeInHierarchy()) HC->SoundPlay(HC->TimeoutSound);
        }
        // Outside the once-only block: if timerOn is set again with no time left, the next tick
        // clears it again.
        timerOn = false;
    }
    if (timerText) timerText->setText(twoDigits(minutes) + " : " + twoDigits(seconds));
}

// The star key goes in before the gold and the total, and saveStats() comes last so that a single
// save covers them all.
int LevelScript::awardStar(int k, int reward, HeroStats& hs) {
    // No reward without the win itself, nor for a level that has no keys of its own.
    if (k < 1 || k > keys::kStarsPerLevel || !star_1 || !starFlag(k) || levelName.empty()) return 0;
    eng::SettingsStore* s = world().context<eng::SettingsStore>();
    if (!s) return 0;
    const std::string key = starKey(k);
    // Presence of the key decides here, not its value.
    if (s->has(key)) return 0;
    s->setInt(key, 1);
    const long long before = hs.gold;
    // Summed as long long, so a large reward cannot overflow before the clamp. A negative reward
    // counts as 0.
    hs.gold = static_cast<int>(std::clamp(before + std::max(reward, 0), 0LL,
                                          static_cast<long long>(HeroStats::kMaxGold)));
    // The gold really added, not the reward asked for: 30 below the cap, a reward of 100 pays 30,
    // and the end panel shows 30.
    const int paid = static_cast<int>(hs.gold - before);
    goldForLevel_ += paid;
    if (goldText) goldText->setText(std::to_string(goldForLevel_));
    // Clamping to one below the cap before adding keeps the total within 1..kMaxStars, even when
    // the stored count is negative or too high.
    const int stars = std::clamp(s->getInt(keys::kStars), 0, HeroStats::kMaxStars - 1) + 1;
    s->setInt(keys::kStars, stars);
    hs.stars = stars;
    hs.saveStats();  // saves the store, the new key and "Stars" with it
    return paid;
}

// The private run state is left out of the binding; start() finds HC and HS through the bound hero
// reference instead.
void LevelScript::bind(eng::TypeRegistry& r) {
    using L = LevelScript;
    r.add<L>("LevelScript")
        .field("hero", &L::hero)
        .field("levelName", &L::levelName)
        .field("QuestInLevelDescription", &L::QuestInLevelDescription)
        .field("QuestText", &L::QuestText)
        .field("EndLevelText", &L::EndLevelText)
        .field("timerOn", &L::timerOn)
        .field("minutes", &L::minutes)
        .field("seconds", &L::seconds)
        .field("timerText", &L::timerText)
        .field("timerFailed", &L::timerFailed)
        .field("questFailed", &L::questFailed)
        .field("star_1", &L::star_1)
        .field("star_2", &L::star_2)
        .field("star_3", &L::star_3)
        .field("star_4", &L::star_4)
        .field("Star_1_Button", &L::Star_1_Button)
        .field("Star_2_Button", &L::Star_2_Button)
        .field("Star_3_Button", &L::Star_3_Button)
        .field("Star_4_Button", &L::Star_4_Button)
        .field("star_2_text", &L::star_2_text)
        .field("goldText", &L::goldText)
        .field("EndLevelNextButton", &L::EndLevelNextButton);
}

void bindLevelScript(eng::TypeRegistry& r) { LevelScript::bind(r); }

}  // namespace game
