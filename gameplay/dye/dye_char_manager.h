#pragma once
// Scripts a dye level: the brush paints the locks, the shower lathers and rinses the hair, the
// dryer dries it and, for the girl, the brush paints the streaks on a cap and a second dryer flies
// in, dries them and flies out. The locks and streaks report the end of their step by upward
// messages ("OnDyeComplete", "OnDyeCompleteSterak"), so the manager sits on an ancestor of all of
// them; the scene calls the zone and tween methods below. Each finished step retires its tool,
// enables the next one, moves the hint on, makes the customer smile and shows the level screen's
// activity-complete marker; after the last one the celebration is shown.
//
// Lather and rinse run in ticks of 0.1 s while the shower is in a zone (the bubbles' alpha goes up
// by 0.01 to 0.66, then down to 0), drying in ticks of 1 s while the dryer is in a zone. Zone 0
// sets both showering flags and zone 1 only leftShower, so leaving zone 0 alone keeps the shower
// running. A missing reference is logged and that one step is left out; the rest of the step runs.

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "gameplay/tools/activity_steps.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace gameplay {

class DyeCharManager : public engine::Component {
public:
    /// Scene fields: every field below. Methods by name: every public method below (the side
    /// methods take an int, SterkSet the object carrying the streak's UI image).
    static void bind(engine::TypeBuilder<DyeCharManager>& t);

    static constexpr int kHintDryer = 3;
    static constexpr int kHintShower = 8;
    static constexpr int kHintBrush = 10;
    /// Lather and rinse tick, drying tick and celebration delay (seconds).
    static constexpr float kShowerTick = 0.1f;
    static constexpr float kDryingTick = 1.0f;
    static constexpr float kCelebrationDelay = 2.0f;
    /// Alpha steps of the bubbles; the lather is full at kLatherFull, the rinse snaps to 0 at or
    /// below kRinseSnap.
    static constexpr float kBubbleStep = 0.01f;
    static constexpr float kLatherFull = 0.66f;
    static constexpr float kRinseSnap = 0.1f;
    /// Streaks the drying step leaves to paint.
    static constexpr int kStreaks = 5;

    engine::ObjectRef Brush;
    engine::ObjectRef DefaultHairStyle;
    engine::ObjectRef DyeHairParent;
    engine::ObjectRef WetHairParent;
    engine::ObjectRef DyeShower;
    engine::ObjectRef BubbleParent;
    engine::ObjectRef LeftShowerCollider;
    engine::ObjectRef RightShowerCollider;
    engine::ObjectRef SterakCap;
    engine::SpriteRef AfterSterakFinal;
    engine::SpriteRef SterakBefore;
    engine::ObjectRef DryerTwo;
    int TimeToHairDrying = 0;
    engine::ObjectRef HairDryingParent;
    engine::ObjectRef HairDryer;
    engine::SpriteRef DefaltHairDrying;
    engine::SpriteRef DefaltDryer;
    engine::SpriteRef AfterDryerImage;
    bool isBoy = false;
    engine::ComponentRef<engine::Image> Lips;
    engine::SpriteRef SmileSprite;

    // Run-time state.
    bool leftShower = false;
    bool RightShower = false;
    engine::Color tempBuble;
    /// false while lathering, true once the lather is full; never cleared.
    bool GameState = false;
    bool leftdry = false;
    bool Rightdry = false;

    /// The last lock is dyed: the shower takes over.
    void OnDyeComplete();
    /// The shower entered zone `side` (0 or 1).
    void OnEnterSideShower(int side);
    /// The shower left zone `side`.
    void SetBoolDry(int side);
    void OnExit();
    /// One lather tick.
    void LetTheGameBegin();
    /// One rinse tick.
    void LetTheGameEnd();
    /// Rinsed: the dryer takes over.
    void CompleteShower();
    /// The dryer entered zone `side` (0 or 1).
    void OnEnterSide(int side);
    /// The dryer left zone `side`.
    void SetBoolDryer(int side);
    void OnExitDryer();
    /// One drying tick.
    void DryingWaiting();
    /// Dried: the celebration for the boy, the streak cap for the girl.
    void OnBlowDryerCOmplete();
    /// Gives `img` (an object with a UI image) the colour set's streak picture.
    void SterkSet(engine::GameObject* img);
    /// The last streak is dyed: DryerTwo flies in.
    void OnDyeCompleteSterak();
    /// DryerTwo has flown in: it dries.
    void DryerReached();
    /// DryerTwo has dried: it flies out and the celebration follows.
    void HairDryerTwoComplete();
    void LevelComplete();
    void Simle();
    void BackPlay();

protected:
    void start() override;

private:
    engine::GameObject* object(const engine::ObjectRef& ref, const char* field);
    engine::Image* imageOf(const engine::ObjectRef& ref, const char* field);
    void setActive(const engine::ObjectRef& ref, const char* field, bool on);
    void lookAt(engine::GameObject* target);
    void playLoop(bool shower);
    void setShowerTurn(float degreesAboutY);
    void setBubbles(const engine::Color& c);
    bool firstBubbleColour(engine::Color& out);
    void setAnimations(const engine::ObjectRef& ref, const char* field, int playing);
    void playTween(size_t index);
    void error(const std::string& text);

    ActivitySteps steps_{*this};
    /// The drying step is over; later zone calls for the dryer are ignored.
    bool dried_ = false;
};

}  // namespace gameplay
