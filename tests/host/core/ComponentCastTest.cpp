// Lookups by type answer from a table per class pair; they must agree with dynamic_cast for every
// shape of class tree components have (deep, final, a second base before Component).
#include <gtest/gtest.h>

#include "host/core/Behaviour.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

namespace host {
namespace {

struct Base : Behaviour {};
struct Derived final : Base {};
struct Plain final : Component {};
struct Listening final : TransformListener, Component {  // Component is not the first base
    void onTransformChanged(Transform&) override {}
    int payload = 42;
};

template <class T>
void expectAgrees(Component* c, const char* what) {
    for (int pass = 0; pass < 2; ++pass)  // asked and then answered from the table
        EXPECT_EQ(componentCast<T>(c), dynamic_cast<T*>(c)) << what << " as " << typeid(T).name() << " " << pass;
}

TEST(CoreComponentCast, AgreesWithDynamicCastOnEveryClassPair) {
    World world;
    SceneObject& o = world.createObject("o");
    Component* components[] = {&o.addComponent<Base>(), &o.addComponent<Derived>(), &o.addComponent<Plain>(),
                               &o.addComponent<Listening>(), &o.transform()};
    for (Component* c : components) {
        const char* what = typeid(*c).name();
        expectAgrees<Component>(c, what);
        expectAgrees<Behaviour>(c, what);
        expectAgrees<Base>(c, what);
        expectAgrees<Derived>(c, what);
        expectAgrees<Plain>(c, what);
        expectAgrees<Listening>(c, what);
        expectAgrees<Transform>(c, what);
        expectAgrees<TransformListener>(c, what);
    }
    EXPECT_EQ(o.getComponent<Listening>()->payload, 42);
    EXPECT_EQ(o.getComponents<Base>().size(), 2u);
    EXPECT_EQ(o.getComponent<Derived>(), components[1]);
    EXPECT_EQ(components[0]->typeIndex(), o.addComponent<Base>().typeIndex()) << "one index per class";
    EXPECT_NE(components[0]->typeIndex(), components[1]->typeIndex());
    EXPECT_EQ(componentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace host
