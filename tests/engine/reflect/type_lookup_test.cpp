// Components are found by their registered types: a type is what it declares itself to be (its
// own class, the bases it names in bind(), Component), and nothing else, and the look-ups and
// typed invocations of the engine follow that.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/link_text.h"
#include "support/test_world.h"

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string greeting() const = 0;
};

// A component base of its own, with a typed invocation declared there, and one made of it that
// mixes in an interface.
class Base : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Base>&) {}
    void ring() { ++rings; }
    int rings = 0;
};

class Derived : public Base, public Greeter {
public:
    static void bind(engine::TypeBuilder<Derived>& t) {
        t.base<Base>();
        t.base<Greeter>();
    }
    std::string greeting() const override { return "hello"; }
};

TEST(TypeLookup, AComponentIsFoundAsEachTypeItDeclaresAndAsNothingElse) {
    testing_support::TestWorld w([](engine::TypeRegistry& r) {
        r.add<Base>("Base");
        r.add<Derived>("Derived");
    });
    engine::GameObject& o = w.world->createObject("O");
    o.addComponent<engine::Image>();
    auto* box = o.addComponent<engine::BoxCollider2D>();
    auto* link = o.addComponent<engine::LinkText>();
    auto* derived = o.addComponent<Derived>();
    auto* base = o.addComponent<Base>();

    EXPECT_EQ(o.getComponent<engine::Collider2D>(), box);
    EXPECT_EQ(o.getComponent<engine::Text>(), link);
    EXPECT_EQ(o.getComponent<Base>(), derived) << "the first that is one";
    EXPECT_EQ(o.getComponents<Base>(), (std::vector<Base*>{derived, base}));
    ASSERT_NE(o.getComponent<Greeter>(), nullptr);
    EXPECT_EQ(o.getComponent<Greeter>()->greeting(), "hello");
    EXPECT_EQ(dynamic_cast<Derived*>(o.getComponent<Greeter>()), derived) << "the interface part of that component";
    EXPECT_EQ(o.getComponent<engine::Component>(), o.components().front().get());
    EXPECT_EQ(o.getComponent<engine::Button>(), nullptr);

    const engine::ComponentType& t = derived->type();
    EXPECT_TRUE(t.is<Derived>() && t.is<Base>() && t.is<Greeter>() && t.is<engine::Component>());
    EXPECT_FALSE(t.is<engine::Collider2D>());
    EXPECT_FALSE(base->type().is<Derived>()) << "a base is not what is made of it";

    // A typed invocation of a base's method runs on the derived component, and on nothing else.
    derived->invoke(&Base::ring, 0.0f);
    w.frames(2);
    EXPECT_EQ(derived->rings, 1);
}

// The walks that collect nothing see what the collecting look-ups list, in the same order.
TEST(TypeLookup, VisitsAndIndexedLookUpsAgreeWithTheCollectedLists) {
    testing_support::TestWorld w([](engine::TypeRegistry& r) {
        r.add<Base>("Base");
        r.add<Derived>("Derived");
    });
    engine::GameObject& o = w.world->createObject("O");
    auto* first = o.addComponent<Base>();
    o.addComponent<engine::Image>();
    auto* second = o.addComponent<Derived>();
    auto* leaving = o.addComponent<Base>();
    engine::GameObject& hidden = w.world->createObject("Hidden", &o);
    auto* inactive = hidden.addComponent<Base>();
    hidden.setActive(false);
    engine::GameObject& shown = w.world->createObject("Shown", &o);
    auto* child = shown.addComponent<Derived>();
    leaving->destroy();

    EXPECT_EQ(o.getComponents<Base>(), (std::vector<Base*>{first, second})) << "one being destroyed is left out";
    EXPECT_EQ(engine::countComponents<Base>(o), 2u);
    EXPECT_EQ(engine::componentAt<Base>(o, 0), first);
    EXPECT_EQ(engine::componentAt<Base>(o, 1), second);
    EXPECT_EQ(engine::componentAt<Base>(o, 2), nullptr);
    EXPECT_EQ(engine::componentAt<engine::Button>(o, 0), nullptr);

    for (const bool includeInactive : {false, true}) {
        std::vector<Base*> visited;
        engine::forEachComponent<Base>(
            *w.world, [&](Base& b) { visited.push_back(&b); }, includeInactive);
        EXPECT_EQ(visited, w.world->findComponents<Base>(includeInactive));
        EXPECT_EQ(visited, includeInactive ? (std::vector<Base*>{first, second, inactive, child})
                                           : (std::vector<Base*>{first, second, child}));
    }
}

}  // namespace
