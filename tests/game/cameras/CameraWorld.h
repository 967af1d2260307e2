#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "cameras/TankCamera.h"
#include "game/GameTestSupport.h"
#include "host/audio/AudioListener.h"
#include "host/render/Camera.h"
#include "host/render/CameraRig.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"

namespace cameras_test {

// The game's own world with a chase camera (TankCamera, its camera, listener and rig on one
// object) and, on demand, a player tank with a turret and a sight camera.
class CameraWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s

    host::World& world() { return game.world(); }
    // A component whose fields are set before its hooks run (as the loader does); world().awaken runs them.
    template <class T>
    static T& deferred(host::SceneObject& o) {
        return static_cast<T&>(o.addComponentDeferred(std::make_unique<T>()));
    }
    void frames(int n) { game.run(n, kFrame); }

    TankCamera& makeChaseCamera(host::Vec3 at = host::Vec3(0.0f)) {
        host::SceneObject& o = world().createObject("ChaseCamera");
        o.setTag("MainCamera");
        o.transform().setPosition(at);
        chaseCam = &o.addComponent<host::Camera>();
        o.addComponent<host::AudioListener>();
        rig = &o.addComponent<host::CameraRig>();
        deferred<TankCamera>(o).cinCam = &o;
        world().awaken(o);
        return *o.getComponent<TankCamera>();
    }

    // A tank with a turret and a (disabled) sight camera with its own listener, registered as
    // the battle's player tank.
    Tank& makePlayerTank() {
        host::SceneObject& t = world().createObject("Player");
        host::SceneObject& turret = world().createObject("Turret", &t.transform());
        turret.transform().setLocalPosition({0, 2, 0});
        host::SceneObject& gun = world().createObject("Gun", &turret.transform());
        host::SceneObject& sightObject = world().createObject("Sight", &gun.transform());
        sightCam = &sightObject.addComponent<host::Camera>();
        sightCam->setEnabled(false);
        sightObject.addComponent<host::AudioListener>().setEnabled(false);
        Tank& tank = deferred<Tank>(t);
        tank.MainGun = &gun;
        deferred<TankPlayer>(t).FpsCamera = sightCam;
        world().awaken(t);
        return tank;
    }

    game_test::CleanRun run;
    GameWorld game{{.navmeshCache = std::filesystem::temp_directory_path() / "tankbattle-cameras-tests"}};
    host::Camera* chaseCam = nullptr;
    host::Camera* sightCam = nullptr;
    host::CameraRig* rig = nullptr;
};

}  // namespace cameras_test
