#pragma once
// Scripts a haircut level: the water spray wets both sides of the hair, the comb combs the strands
// one after another, the scissors cut the locks twice each, and the hair dryer dries the hair. The
// scene relays the tools' zones and presses to the public methods below (the spray's and dryer's
// zones, each strand's three comb zones, the scissors' press and release); the locks report the
// end of cutting by the upward message "DoneCutting", so the manager sits on an ancestor of them.
// Each finished tool flashes the level screen's activity-complete marker, makes the customer smile
// and enables the next tool; a second after drying the celebration is shown.
//
// Each step completes once: a tool gliding home through a zone after its step is over neither
// repeats the step nor undoes its pictures. A missing reference is one error line naming the
// manager and the field; that part of the step is left out and the rest runs.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace gameplay {

class ChracterManager : public engine::Component {
public:
    /// Every field below by its name; methods by name: the public steps.
    static void bind(engine::TypeBuilder<ChracterManager>& t);

    /// Hint pictures of the four tools.
    static constexpr int kHintSpray = 0;
    static constexpr int kHintComb = 1;
    static constexpr int kHintScissors = 2;
    static constexpr int kHintDryer = 3;

    // ---- designer-set ----
    /// The dry hair pieces of each side; entry 0 is the reference whose colour is read.
    std::vector<engine::ComponentRef<engine::Image>> LeftSideDefault;
    std::vector<engine::ComponentRef<engine::Image>> RightSideDefault;
    /// The wet hair pieces, paired by index with the dry pieces of the same side.
    std::vector<engine::ComponentRef<engine::Image>> LeftSideWet;
    std::vector<engine::ComponentRef<engine::Image>> RightSideWet;
    /// The strands to comb, shown one after another.
    std::vector<engine::ComponentRef<engine::Image>> CombHairs;
    /// The strand being combed; its picture's fill amount shows the progress.
    engine::ObjectRef LastHairComb;
    /// Strands still to comb.
    int TotalhairCounter = 6;
    engine::ObjectRef CombHint;
    /// The locks to cut.
    engine::ObjectRef HairCuttParent;
    /// Drying ticks (one a second) still needed; drying takes one tick more than this.
    int TimeToHairDrying = 0;
    /// The hair picture while drying: an Image and two SpriteAnimations (0 and 1).
    engine::ObjectRef HairDryingParent;
    engine::SpriteRef DefaltHairDrying;
    engine::SpriteRef DefaltDryer;
    /// The finished hairstyle.
    engine::SpriteRef AfterDryerSprite;
    engine::ObjectRef WaterSprayBottle;
    engine::ObjectRef Comb;
    engine::ObjectRef Scissor;
    engine::ObjectRef HairDryer;
    /// The customer's mouth (with a SpriteAnimation) and its smiling picture.
    engine::ComponentRef<engine::Image> Lips;
    engine::SpriteRef SmileSprite;

    // ---- run time ----
    bool isDoneLeftSpray = false;
    bool isDoneRightSpray = false;
    /// The spray is in that side's zone.
    bool isEnertedLeft = false;
    bool isEnertedRight = false;
    engine::Color tempLeft;
    engine::Color tempRight;
    engine::Color tempLeftWet;
    engine::Color tempRightWet;
    /// The spray bottle's picture at the first frame.
    engine::SpriteRef defaultSpray;
    /// Last comb zone passed on the current strand.
    int lastColliderInt = 0;
    /// Strands combed.
    int hairCount = 0;
    /// The dryer is in that zone (1: leftdry, 0: Rightdry).
    bool leftdry = false;
    bool Rightdry = false;

    /// The spray's nozzle entered (true) or left (false) the right or left wetting zone.
    void SetRightBool(bool abc);
    void SetLeftBool(bool abc);
    /// One wetting tick of that side; repeats every 0.1 s while the spray stays in the zone.
    void OnEnterRight();
    void OnEnterLeft();
    /// A second after both sides are wet: the comb's turn.
    void OnDoneSpray();
    /// The comb passed zone `Colliderint` (1, 2, 3) of the current strand; zones count only in order.
    void CollideHair(int Colliderint);
    /// `last` became the strand being combed.
    void NewHair(engine::GameObject* last);
    /// The last strand is combed: the scissors' turn.
    void OnCombHairComplete();
    /// Turns the scissors to `z` degrees; 90 (open, pressed) plays their sound, any other angle stops it.
    void ChageScissorAngel(float z);
    /// The last lock is cut: the dryer's turn.
    void DoneCutting();
    /// The dryer entered drying zone `side` (0 or 1) / left it.
    void OnEnterSide(int side);
    void SetBoolDry(int side);
    /// The dryer is in no zone: sound and animations stop, the resting pictures come back.
    void OnExit();
    /// One drying tick; repeats every second while the dryer is in a zone.
    void DryingWaiting();
    void OnBlowDryerCOmplete();
    /// Shows the level screen's celebration.
    void LevelComplete();
    /// The customer smiles for 3 seconds (a new smile restarts the 3 seconds).
    void Simle();
    void BackPlay();

protected:
    void start() override;

private:
    struct Side {
        bool& entered;
        bool& done;
        bool& otherDone;
        engine::Color& dry;
        engine::Color& wet;
        std::vector<engine::ComponentRef<engine::Image>>& dryPieces;
        std::vector<engine::ComponentRef<engine::Image>>& wetPieces;
        const char* dryField;
        const char* wetField;
        const char* tick;
    };
    Side left();
    Side right();
    void setSprayZone(bool& flag, bool abc);
    void wettingTick(const Side& side);
    void finishSpraying();
    void setDryingAnimations(engine::GameObject& object, const char* field, int playing);
    void lookAt(const engine::ObjectRef& tool, const char* field);
    engine::GameObject* parentOf(const engine::ComponentRef<engine::Image>& image, const char* field);
    void error(const std::string& text) const;

    bool sprayed_ = false;
    bool dried_ = false;
};

}  // namespace gameplay
