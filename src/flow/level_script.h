#pragma once
// The boss level's own state: its key prefix, the quest line, the countdown of the time star,
// the time-is-up and quest-lost markers, the four star flags the boss sets when it falls, and
// the paying side of the end panel's star-by-star award.
//
// When the level's name is in the levels table (content `flow/levels`), the time limit and the
// quest text come from there, so that the hub's portal and the level agree; the scene's own
// `minutes`, `seconds` and quest description serve a level that the table does not list.
#include <string>

#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Button;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class HeroStats;

class LevelScript : public eng::ComponentOf<LevelScript> {
public:
    eng::ObjectRef hero;
    // Prefix of the level's saved star keys: levelName + "star_1" .. "star_4".
    std::string levelName;

    // Quest: the description as authored (a Text), the HUD quest line and the end panel's line.
    eng::ObjectRef QuestInLevelDescription;
    eng::CRef<eng::Text> QuestText, EndLevelText;

    // The countdown runs; the boss sets it when its intro ends and clears it when it falls.
    bool timerOn = false;
    // Time limit left, whole minutes and seconds.
    float minutes = 0, seconds = 0;
    eng::CRef<eng::Text> timerText;
    // Marker objects: active means the time ran out / the level's quest is lost.
    eng::ObjectRef timerFailed;
    eng::ObjectRef questFailed;

    // Set by the boss at its death: won, within the time limit, unhurt, quest met.
    bool star_1 = false, star_2 = false, star_3 = false, star_4 = false;

    // End panel: the four star icons (lit by making them interactable), the time star's
    // description (the limit is appended to it), the gold of this award, the next button.
    eng::CRef<eng::Button> Star_1_Button, Star_2_Button, Star_3_Button, Star_4_Button;
    eng::CRef<eng::Text> star_2_text;
    eng::CRef<eng::Text> goldText;
    eng::ObjectRef EndLevelNextButton;

    void start() override;
    void update() override;

    // The time-out test, then the timer text "MM : SS".
    void updateTime();

    // The time ran out: its marker is shown, or the countdown reached 00 : 00 in a scene that
    // has no marker (the time star must not be won on a missing object).
    bool timeFailed() const { return timedOut_ || (timerFailed && timerFailed->activeSelf()); }
    // The quest is lost: its marker is shown, or loseQuest() ran in a scene that has no marker
    // (the quest star must not be won on a missing object).
    bool questLost() const { return questLost_ || (questFailed && questFailed->activeSelf()); }
    // Marks the quest lost for the rest of the visit and shows its marker.
    void loseQuest() {
        questLost_ = true;
        if (questFailed) questFailed->setActive(true);
    }
    // Stops the countdown (the boss fell, or the fight is otherwise over).
    void stopTimer() { timerOn = false; }
    // The level star key of star `n` (1..4).
    std::string starKey(int n) const;
    bool starFlag(int n) const;
    eng::Button* starButton(int n) const;

    // Pays star `k` (1..4) of this visit's win, once per game: when its flag is set (and, for
    // 2..4, the win's star_1 too) and its level star key is absent, writes the key, adds
    // `reward` to the hero's gold (clamped to HeroStats::kMaxGold), adds 1 to "Stars", saves the
    // hero and rewrites goldText with the gold paid in this visit. Returns the gold paid: 0 for
    // a star already held, not earned, or a level without a name.
    int awardStar(int k, int reward, HeroStats& hs);
    int goldForLevel() const { return goldForLevel_; }

    // "5" -> "05", "12" -> "12": a time field as the countdown and the star text show it.
    static std::string twoDigits(float v);

    static void bind(eng::TypeRegistry& r);

private:
    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
    float timer_ = 0;         // seconds since the last tick of the countdown
    int goldForLevel_ = 0;    // gold paid by this visit's award
    bool timedOut_ = false;   // the time-out has fired (its sound plays once)
    bool questLost_ = false;  // loseQuest() ran
};

void bindLevelScript(eng::TypeRegistry& r);

}  // namespace game
