// The chase camera's distance-trigger volumes and the alternate rig's terrain pull-in, through
// the real physics world.
#include "cameras/CamDistanceTrigger.h"
#include "cameras/TankCameras.h"
#include "game/cameras/CameraWorld.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"

namespace {

using cameras_test::CameraWorld;

class CameraVolumesTest : public CameraWorld {
protected:
    static constexpr int kVolumeLayer = 2;

    // A static wall that volumes can be moved into and out of.
    host::SceneObject& wall(const char* tag = "WorldElement", int layer = 0) {
        host::SceneObject& w = world().createObject("Wall");
        w.setTag(tag);
        w.setLayer(layer);
        w.transform().setPosition({100, 0, 0});
        w.addComponent<host::BoxCollider>().setSize(host::Vec3(4.0f));
        return w;
    }
    CamDistanceTrigger& volume(int id, float radius) {
        host::SceneObject& v = world().createObject(id == 1 ? "PullIn" : "Release");
        v.addComponent<host::RigidBody>().setKinematic(true);  // moved by code, meets static walls
        auto& sphere = v.addComponent<host::SphereCollider>();
        sphere.setRadius(radius);
        sphere.setTrigger(true);
        CamDistanceTrigger& trigger = deferred<CamDistanceTrigger>(v);
        v.setLayer(kVolumeLayer);
        trigger.colliderID = id;
        trigger.layerMask = ~(1 << kVolumeLayer);  // the two volumes do not see each other
        trigger.mainCam = rig;
        world().awaken(v);
        return trigger;
    }
};

TEST_F(CameraVolumesTest, PullInRaisesTheOffsetWhileOverlappingAndReleaseLetsItBackOut) {
    world().createObject("RigHolder").addComponent<host::CameraRig>();
    rig = world().find("RigHolder")->getComponent<host::CameraRig>();
    host::SceneObject& w = wall();
    CamDistanceTrigger& pull = volume(1, 1.0f);
    CamDistanceTrigger& release = volume(2, 2.0f);
    frames(2);
    EXPECT_FLOAT_EQ(rig->offset.z, 0.0f);

    w.transform().setPosition({0, 0, 0});  // both volumes inside the wall
    frames(50);                            // 1 s of physics steps
    EXPECT_NEAR(rig->offset.z, 8.0f, 0.2f);
    EXPECT_TRUE(pull.Stay);
    EXPECT_TRUE(release.Stay);
    frames(50);
    EXPECT_GE(rig->offset.z, 10.0f);  // at most one step past the limit
    EXPECT_LT(rig->offset.z, 10.0f + 8.0f * kFrame);

    w.transform().setPosition({100, 0, 0});  // free again: back out at 3 m/s
    frames(50);
    EXPECT_NEAR(rig->offset.z, 10.0f - 3.0f, 0.3f);
    EXPECT_FALSE(release.CoroutineLocker);
    frames(200);
    EXPECT_LE(rig->offset.z, 0.1f);
    EXPECT_GT(rig->offset.z, 0.1f - 3.0f * kFrame);
    EXPECT_TRUE(release.CoroutineLocker);
    EXPECT_TRUE(pull.Stay);  // a pull-in volume's Stay stays once set
}

TEST_F(CameraVolumesTest, TheReleaseStopsWhenTouchingAgainAndLeftOutLayersDoNotCount) {
    world().createObject("RigHolder").addComponent<host::CameraRig>();
    rig = world().find("RigHolder")->getComponent<host::CameraRig>();
    rig->offset.z = 6.0f;
    host::SceneObject& w = wall();
    CamDistanceTrigger& release = volume(2, 2.0f);
    w.transform().setPosition({0, 0, 0});
    frames(2);
    w.transform().setPosition({100, 0, 0});
    frames(25);
    const float partWay = rig->offset.z;
    EXPECT_LT(partWay, 6.0f);
    w.transform().setPosition({0, 0, 0});  // touching again: the release stops at once
    frames(25);
    EXPECT_NEAR(rig->offset.z, partWay, 3.0f * kFrame);

    // Colliders on layers left out of the mask (the player's tank) neither pull nor hold.
    const int withoutTanks = release.layerMask & ~(1 << 10);
    release.layerMask = withoutTanks;
    CamDistanceTrigger& pull = volume(1, 1.0f);
    pull.layerMask = withoutTanks;
    w.transform().setPosition({100, 0, 0});
    frames(2);
    host::SceneObject& tank = wall("Player", 10);
    tank.transform().setPosition({0, 0, 0});
    const float before = rig->offset.z;
    frames(25);
    EXPECT_LT(rig->offset.z, before);  // still releasing through the tank
}

TEST_F(CameraVolumesTest, AlternateRigPullsInByTerrainInStepsAndPutsItBackOnExit) {
    host::SceneObject& camObject = world().createObject("Alternate");
    camObject.addComponent<host::Camera>();
    camObject.addComponent<host::RigidBody>().setKinematic(true);
    auto& sphere = camObject.addComponent<host::SphereCollider>();
    sphere.setTrigger(true);
    TankCameras& alt = camObject.addComponent<TankCameras>();
    ASSERT_EQ(alt.Cameras.size(), 1u);
    host::SceneObject& ground = wall("Terrain");
    frames(1);
    ground.transform().setPosition({0, 0, 0});
    frames(30);  // 30 physics steps, one count each
    EXPECT_NEAR(alt.CamstayDistance, 2.0f, 1e-5f);
    EXPECT_NEAR(alt.Distance, 3.0f, 1e-4f);
    ground.transform().setPosition({100, 0, 0});
    frames(1);
    EXPECT_NEAR(alt.Distance, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(alt.CamstayDistance, 0.0f);
    EXPECT_FALSE(alt.CamMove);

    // A non-terrain overlap holds no pull-in.
    host::SceneObject& block = wall();
    block.transform().setPosition({0, 0, 0});
    frames(10);
    EXPECT_NEAR(alt.Distance, 5.0f, 1e-4f);
}

}  // namespace
