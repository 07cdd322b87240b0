#pragma once
// A portal of the hub: it leads to one level, shows that level's earned stars and its time
// limit, opens once the hero's stars reach the level's threshold (the last level's portal: once
// the first star of every numbered level below it is held), and enters the level when its
// prompt is confirmed. The portal the hero last left through places him in front of it when he
// comes back.
//
// The level's scene, threshold, time limit and gate come from the levels table by `levelName`
// (LevelTable::isOpen); the scene values below stand only where the content has no table.
// A level missing from the table, or whose scene is not in the build's scene table yet, keeps
// its portal locked.
// Locked or open is decided once, when the portal starts: a star earned elsewhere counts at the
// next hub load.
#include <string>

#include "engine/core/math.h"
#include "flow/canvas_script.h"
#include "flow/levels.h"
#include "flow/shop/interaction_prompt.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class LevelHubScript : public eng::ComponentOf<LevelHubScript, InteractionPrompt>,
                       public NamedPortal {
public:
    bool tutorial = false;     // the training portal: no star display
    std::string levelName;     // the target level's key prefix
    int levelScene = 0;        // the target scene's build index (the table's wins)
    // Open and locked looks.
    eng::ObjectRef bossNameText, bossNameTextLock, enterText, NeedStarText, NeedStar;
    eng::CRef<eng::Text> NeedStarHephaestus;  // optional: shows needStarsToOpen
    int needStarsToOpen = 0;   // the stars the gate asks for (the table's, where there is one)
    bool zeus = false;         // the last level's portal
    bool zeusOn = false;       // ... and it is open
    eng::CRef<eng::Text> wins_19;
    eng::Color whiteColor = eng::Color::white();
    eng::CRef<eng::Button> star_1, star_2, star_3, star_4;
    eng::CRef<eng::Text> star_2_text;  // the time star's description; the limit is appended
    int minutes = 0, seconds = 0;      // the table's win

    void start() override;
    // The confirm: enter when open, otherwise the overlay's not-enough-stars pop-up.
    void ENTER();

    const std::string& portalLevelName() const override { return levelName; }
    // The gate as decided at start.
    bool open() const { return open_; }
    bool entering() const { return entering_; }

    // "MM:SS", each below 10 with a leading "0".
    static std::string timeText(int minutes, int seconds);

protected:
    void act() override { ENTER(); }

private:
    void placeHeroHere();
    bool decideGate(const LevelTable* table, const LevelInfo* info, const SceneBuilt& built);
    void showOpenLook();
    void lightStars();
    void appendTimeLimit();

    bool open_ = false;
    bool entering_ = false;
};

void bindLevelHubScript(eng::TypeRegistry& r);

}  // namespace game
