// Bodies: what moves them, and how their objects follow.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/test_world.h"

using engine::BodyType2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

class PhysicsBodies : public ::testing::Test {
protected:
    TestWorld w;
    engine::World& world() { return *w.world; }

    // Adds a body of the given type at the object's current place. Tests set the transform first,
    // so that the simulation starts from there.
    Rigidbody2D& body(GameObject& o, BodyType2D type = BodyType2D::Dynamic) {
        auto& rb = *o.addComponent<Rigidbody2D>();
        rb.setBodyType(type);
        return rb;
    }
};

TEST_F(PhysicsBodies, ADynamicBodyFallsFreelyAndItsObjectFollows) {
    GameObject& hair = world().createObject("Hair");
    // All three coordinates differ from zero, so a body that started at the origin or overwrote
    // the depth would be noticed.
    hair.transform().setLocalPosition({1, 2, 3});
    body(hair);
    const int n = 60;
    w.frames(n);
    const float t = static_cast<float>(n) / 60.0f;
    // Box2D integrates semi-implicitly: a little ahead of the exact 1/2 g t^2 at 60 steps.
    EXPECT_NEAR(hair.transform().position().y, 2.0f - 0.5f * 9.81f * t * t, 0.1f);
    EXPECT_FLOAT_EQ(hair.transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(hair.transform().position().z, 3.0f);  // depth is the game's, not physics'
    // After one second the speed is g * t = 9.81 downwards. It builds up by equal amounts, so its
    // tolerance can be tighter than that of the position.
    EXPECT_NEAR(hair.getComponent<Rigidbody2D>()->velocity().y, -9.81f * t, 0.01f);
}

TEST_F(PhysicsBodies, GravityScaleAndTheWorldsGravityShapeTheFall) {
    GameObject& light = world().createObject("Light");
    body(light).setGravityScale(0.5f);
    GameObject& floating = world().createObject("Floating");
    body(floating).setGravityScale(0.0f);
    // Gravity is changed after the bodies exist and turned sideways, so a body that kept the
    // default would show up by moving in y.
    world().system<engine::Physics2D>().setGravity({2.0f, 0.0f});
    w.frames(30);
    // Half of gravity 2 is an acceleration of 1, and 30 frames are 0.5 s: 0.5 * 1 * 0.25 = 0.125.
    EXPECT_NEAR(light.transform().position().x, 0.5f * 0.5f * 2.0f * 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(light.transform().position().y, 0.0f);
    EXPECT_EQ(floating.transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(PhysicsBodies, KinematicBodiesMoveByVelocityAndFollowTheirTransform) {
    GameObject& comb = world().createObject("Comb");
    auto& rb = body(comb, BodyType2D::Kinematic);
    rb.setVelocity({3, 0});
    rb.setAngularVelocity(90);
    // One second at 3 units and 90 degrees per second gives x = 3 and a quarter turn.
    w.frames(60);
    EXPECT_NEAR(comb.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(comb.transform().position().y, 0.0f, 1e-5f);  // no gravity on kinematic bodies
    EXPECT_NEAR(comb.transform().eulerAngles().z, 90.0f, 0.05f);

    // Put somewhere by game code: the body carries on from there.
    comb.transform().setPosition({-5, 1, 0});
    w.frames(1);
    // The velocity of 3 survives the move by hand, so one frame adds 3 / 60 = 0.05 and x becomes
    // -4.95.
    EXPECT_NEAR(comb.transform().position().x, -5.0f + 3.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(comb.transform().position().y, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodies, AChildBodyFollowsInWorldSpaceUnderAMovedParent) {
    GameObject& head = world().createObject("Head");
    // The parent's scale of 2 puts the hair at world x = 2, where it has to stay while it falls.
    head.transform().setLocalScale({2, 2, 1});
    GameObject& hair = world().createObject("Hair", &head);
    hair.transform().setLocalPosition({1, 0, 0});
    body(hair);
    w.frames(30);
    const float y = hair.transform().position().y;
    // Half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.23 in world units. The parent's
    // scale does not change the fall itself, only the local position that stands for it.
    EXPECT_LT(y, -1.0f);
    EXPECT_NEAR(hair.transform().position().x, 2.0f, 1e-4f);
    // The local position is what the parent's scale makes of the world one.
    EXPECT_NEAR(hair.transform().localPosition().y, y / 2.0f, 1e-4f);
}

TEST_F(PhysicsBodies, StaticBodiesAndAPausedWorldStandStill) {
    GameObject& stone = world().createObject("Stone");
    body(stone, BodyType2D::Static);
    GameObject& hair = world().createObject("Hair");
    auto& rb = body(hair);
    // The body is falling before the pause, so standing still afterwards means that it was held
    // and not that it was at rest.
    w.frames(10);
    const float y = hair.transform().position().y;
    const float vy = rb.velocity().y;
    world().setTimeScale(0.0f);
    w.frames(10);
    EXPECT_EQ(stone.transform().position(), (Vec3{0, 0, 0}));
    // Exact equality: with a time scale of zero, neither position nor velocity may change by even
    // a rounding error.
    EXPECT_EQ(hair.transform().position().y, y);
    EXPECT_EQ(rb.velocity().y, vy);
}

TEST_F(PhysicsBodies, DisablingKeepsVelocityAndTypeChangesTakeEffectAtOnce) {
    GameObject& hair = world().createObject("Hair");
    auto& rb = body(hair);
    rb.setVelocity({1, 0});
    w.frames(10);
    rb.setEnabled(false);
    const Vec3 stopped = hair.transform().position();
    // Read while the body is disabled, so the velocity has to be available without the body being
    // simulated.
    const float vy = rb.velocity().y;
    w.frames(10);
    EXPECT_EQ(hair.transform().position(), stopped);
    rb.setEnabled(true);
    // No frame runs between enabling and these checks, so they see the velocity that was kept
    // before gravity can add to it.
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f);
    EXPECT_FLOAT_EQ(rb.velocity().y, vy);
    // The body still has its sideways and falling velocity at this point; as a static body it must
    // not use either in the frames that follow.
    rb.setBodyType(BodyType2D::Static);
    w.frames(5);
    EXPECT_EQ(hair.transform().position(), stopped);
}

// A body left at rest for a while (a second is longer than the library takes to put it to sleep)
// moves again as soon as it is given a reason to, alone or beside a body that keeps moving.
struct WakeCase {
    const char* name;
    BodyType2D type;
    float restingGravityScale;
    // A dynamic body with gravity scale 1 can only rest if the world has no gravity, so such a
    // case turns it off first and back on in push.
    bool restsWithoutWorldGravity;
    std::function<void(Rigidbody2D&, engine::Physics2D&)> push;
    bool falls;  // otherwise it slides right at 1 unit per second
};

// Each case rests for its own reason: kinematic bodies ignore gravity, floating ones have a
// gravity scale of 0, and the last has no gravity in its world. push then changes a single thing:
// the velocity, the gravity scale or the world's gravity.
const WakeCase kWakeCases[] = {
    {"KinematicGivenVelocity", BodyType2D::Kinematic, 1.0f, false,
     [](Rigidbody2D& rb, engine::Physics2D&) {
         rb.setVelocity({1, 0});
     },
     false},
    {"FloatingGivenVelocity", BodyType2D::Dynamic, 0.0f, false,
     [](Rigidbody2D& rb, engine::Physics2D&) {
         rb.setVelocity({1, 0});
     },
     false},
    {"FloatingGivenGravityScale", BodyType2D::Dynamic, 0.0f, false,
     [](Rigidbody2D& rb, engine::Physics2D&) { rb.setGravityScale(1.0f); }, true},
    {"FloatingUnderGravityTurnedOn", BodyType2D::Dynamic, 1.0f, true,
     [](Rigidbody2D&, engine::Physics2D& p) { p.setGravity(engine::Physics2D::kDefaultGravity); }, true},
};

// The bool adds a second body that never rests. Combined with the four cases it gives eight tests,
// so that waking is checked both in a world at rest and in one that is still busy.
class PhysicsBodyWake : public PhysicsBodies, public ::testing::WithParamInterface<std::tuple<WakeCase, bool>> {};

TEST_P(PhysicsBodyWake, ABodyAtRestMovesAgainWhenGivenAReason) {
    const auto& [c, besideAMovingBody] = GetParam();
    engine::Physics2D& physics = world().system<engine::Physics2D>();
    // Has to come before the first frame, or the body would start to fall and never be at rest.
    if (c.restsWithoutWorldGravity) physics.setGravity({0, 0});
    GameObject& resting = world().createObject("Resting");
    auto& rb = body(resting, c.type);
    rb.setGravityScale(c.restingGravityScale);
    // Comb has no collider and moves up at 1 unit per second, so it keeps the simulation busy
    // without touching the resting body.
    if (besideAMovingBody) body(world().createObject("Comb"), BodyType2D::Kinematic).setVelocity({0, 1});
    w.frames(60);
    // Checks the premise: if the body had already moved, what follows would say nothing about
    // waking.
    ASSERT_EQ(resting.transform().position(), (Vec3{0, 0, 0}));
    c.push(rb, physics);
    w.frames(30);
    if (c.falls) {
        // Half a second of fall is about 1.23, well past the limit; a body that stayed asleep
        // would still be at 0.
        EXPECT_LT(resting.transform().position().y, -0.5f);
    } else {
        // 30 frames at 1 unit per second make 0.5, so the body has to move from the very first
        // frame after the push: one lost frame would cost 0.017, more than the tolerance.
        EXPECT_NEAR(resting.transform().position().x, 0.5f, 1e-3f);
        EXPECT_NEAR(resting.transform().position().y, 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBodyWake,
                         ::testing::Combine(::testing::ValuesIn(kWakeCases), ::testing::Bool()), [](const auto& p) {
                             // Joins the case name with the second parameter, as in
                             // KinematicGivenVelocityAlone, which keeps all the names distinct.
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) ? "BesideAMovingBody" : "Alone");
                         });

TEST_F(PhysicsBodies, ASceneSetsEveryBodyField) {
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Comb", "components": [{"type": "Rigidbody2D",
        "bodyType": "Kinematic", "gravityScale": 0.25, "velocity": [1, 2], "angularVelocity": 45}]}]})"),
              "");
    const auto* rb = world().findByName("Comb")->getComponent<Rigidbody2D>();
    // The scene gives the type by name, and the loaded body has to report the matching enum value.
    EXPECT_EQ(rb->bodyType(), BodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.25f);
    EXPECT_FLOAT_EQ(rb->velocity().x, 1.0f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 2.0f);
    EXPECT_NEAR(rb->angularVelocity(), 45.0f, 1e-4f);
}

TEST_F(PhysicsBodies, ABadBodyTypeInASceneNamesTheField) {
    const std::string error = w.loadText(R"({"objects": [{"name": "Comb", "components": [
        {"type": "Rigidbody2D", "bodyType": "Floaty"}]}]})");
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
    // The scene text does not contain this word, so the message must be listing the accepted
    // values itself.
    EXPECT_NE(error.find("Kinematic"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST_F(PhysicsBodies, ABodyAtANonFinitePlaceIsKeptOutWithOneErrorAndTheRestSimulate) {
    // 3e38 + 3e38 overflows to infinity in world space.
    GameObject& far = world().createObject("Far");
    // Finite on its own, since a float reaches about 3.4e38. Far has no body, so only its child
    // can be reported.
    far.transform().setLocalPosition({3e38f, 0, 0});
    GameObject& beyond = world().createObject("Beyond", &far);
    beyond.transform().setLocalPosition({3e38f, 0, 0});
    body(beyond);
    GameObject& faller = world().createObject("Faller");
    body(faller);
    GameObject& moved = world().createObject("Moved");
    body(moved);
    // Moved takes part in one good frame first, so it has a last place to keep; Beyond is not
    // finite from the start and never gets in.
    w.frames(1);
    moved.transform().setLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    w.frames(10);

    std::string transcript;
    for (const auto& line : w.console.lines()) transcript += line.text + "\n";
    // The frames go on after each body turns bad, so exactly two lines means one report per body
    // and not one per frame.
    EXPECT_EQ(w.console.lines().size(), 2u) << transcript;
    EXPECT_TRUE(
        w.console.has("object 'Far/Beyond': Rigidbody2D: a position (inf, 0.000000), rotation or velocity "
                      "that is not finite; the body is left out of the simulation"))
        << transcript;
    EXPECT_TRUE(
        w.console.has("object 'Moved': Rigidbody2D: a position (nan, nan), rotation or velocity that "
                      "is not finite; the body keeps its last place in the simulation"));
    // Eleven frames of fall are about 0.5 * 9.81 * (11 / 60)^2 = 0.16, so the healthy body kept
    // moving throughout beside the two bad ones.
    EXPECT_LT(faller.transform().position().y, -0.1f);
    EXPECT_TRUE(std::isfinite(faller.transform().position().y));
}

}  // namespace
