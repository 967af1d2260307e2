// The camera templates as the game loads them: the chase camera with its rig, listener, volumes
// and sight-view UI, the sight camera, the key bindings panel.
#include "cameras/CamDistanceTrigger.h"
#include "cameras/SightReticle.h"
#include "cameras/TankCameraFPS.h"
#include "game/cameras/CameraWorld.h"
#include "host/content/Instantiate.h"
#include "host/physics/SphereCollider.h"
#include "host/ui/Text.h"

namespace {

using cameras_test::CameraWorld;

// Adds template loading to the camera world: make() places a template at the origin without
// rotation and names its path when loading fails.
class CameraTemplatesTest : public CameraWorld {
protected:
    host::SceneObject& make(const char* path) {
        host::SceneObject* o = host::instantiate(host::TemplateRef{path}, host::Vec3(0.0f), host::math::identity());
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(CameraTemplatesTest, ChaseCameraCarriesItsRigVolumesAndSightViewUi) {
    host::SceneObject& o = make("Cameras/ChaseCamera");
    TankCamera* chase = o.getComponent<TankCamera>();
    ASSERT_NE(chase, nullptr);
    // Loading the template must also make this camera the shared instance that other code reaches
    // through Instance().
    EXPECT_EQ(&TankCamera::Instance(), chase);
    EXPECT_EQ(o.tag(), "MainCamera");
    EXPECT_TRUE(chase->camera);
    EXPECT_TRUE(chase->audioListener);
    ASSERT_TRUE(chase->cinCamComponent);
    // Both fields have to refer to the same rig, or the offset would be changed on one object and
    // read from another.
    EXPECT_EQ(chase->CinCameraOffset.get(), chase->cinCamComponent.get());
    EXPECT_FLOAT_EQ(chase->cinCamComponent->offset.z, -50.0f);  // the fly-in starts
    ASSERT_EQ(chase->Cameras.size(), 1u);

    const auto volumes = o.getComponentsInChildren<CamDistanceTrigger>();
    ASSERT_EQ(volumes.size(), 2u);
    for (const CamDistanceTrigger* v : volumes) {
        EXPECT_EQ(v->mainCam.get(), chase->cinCamComponent.get());
        EXPECT_TRUE(v->getComponent<host::SphereCollider>()->isTrigger());
        // A set bit in layerMask means the layer counts. Shifting 1 by the volume's own layer
        // picks its bit, which must be clear.
        EXPECT_EQ(v->layerMask & (1 << v->sceneObject()->layer()), 0);  // the volumes do not see each other
        EXPECT_EQ(v->layerMask & (1 << 10), 0);                         // nor the tanks
    }
    // The order of the children matters here: the pull-in volume, id 1, comes before the release
    // volume, id 2.
    EXPECT_EQ(volumes[0]->colliderID, 1);
    EXPECT_EQ(volumes[1]->colliderID, 2);

    ASSERT_EQ(chase->Uielements.size(), 2u);
    for (const auto& element : chase->Uielements) {
        ASSERT_TRUE(element);
        EXPECT_FALSE(element->activeSelf());  // the battle starts in the chase view
    }
    // The reticle is the first of the two sight-view elements.
    const auto* reticle = chase->Uielements[0]->getComponent<SightReticle>();
    ASSERT_NE(reticle, nullptr);
    EXPECT_GE(reticle->lines.size(), 4u);
}

TEST_F(CameraTemplatesTest, SightCameraIsZoomedAndOffUntilChosen) {
    host::SceneObject& o = make("Cameras/SightCamera");
    const auto* cam = o.getComponent<host::Camera>();
    ASSERT_NE(cam, nullptr);
    // Camera and listener are both loaded switched off, so the sight does not compete with the
    // chase camera before the player chooses it.
    EXPECT_FALSE(cam->enabled());
    EXPECT_LT(cam->fieldOfView, 20.0f);
    EXPECT_FALSE(o.getComponent<host::AudioListener>()->enabled());
    EXPECT_NE(o.getComponent<TankCameraFPS>(), nullptr);

    host::SceneObject& bindings = make("Cameras/KeyBindings");
    const auto texts = bindings.getComponentsInChildren<host::Text>();
    ASSERT_EQ(texts.size(), 2u);
    // The second text holds the key list; find returns npos when the word is absent.
    EXPECT_NE(texts[1]->text().find("Space"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CameraTemplatesTest, EveryPlayerTankCarriesTheChaseCameraAndASightOnItsGun) {
    for (const char* name : {"Tank_player (5)", "Tank_player (6)", "Tank_player (7)", "Tank_player (8)",
                             "Tank_player (9)", "Tank_player (10)"}) {
        SCOPED_TRACE(name);
        // Each tank brings its own chase camera, and that camera has one shared instance, so the
        // shared state is reset before the next tank is made.
        game_test::CleanRun::reset();
        host::SceneObject& tank = make((std::string("PlayerTanks/") + name).c_str());
        const TankPlayer* player = tank.getComponent<TankPlayer>();
        ASSERT_NE(player, nullptr);
        // Checked before the sight is used below; a failed ASSERT ends the whole test, not just
        // this tank's turn.
        ASSERT_TRUE(player->FpsCamera);
        EXPECT_NE(player->FpsCamera->getComponent<TankCameraFPS>(), nullptr);
        EXPECT_EQ(player->FpsCamera->transform()->parent()->sceneObject()->name(), "Gun");  // turns with the gun
        EXPECT_NE(tank.getComponentInChildren<TankCamera>(), nullptr);
        // Removed at once, so the next tank is not loaded beside this one and its cameras.
        world().destroyImmediate(tank);
    }
}

}  // namespace
