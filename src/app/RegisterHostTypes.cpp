/*
 * Makes the engine's components available to content and, in the same call, the game's named
 * assets. Each entry pairs a class with the string that scenes and templates use for it. The
 * entries cover components only; the services that work with them are added to each world by
 * GameWorld's constructor.
 */
#include "app/RegisterHostTypes.h"

#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/content/ComponentRegistry.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavObstacle.h"
#include "host/nav/NavWalkableSurface.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "host/physics/TerrainCollider.h"
#include "host/render/Camera.h"
#include "host/render/CameraRig.h"
#include "host/render/Light.h"
#include "host/render/LineRenderer.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/RenderSettings.h"
#include "host/render/TankModel.h"
#include "host/render/Terrain.h"
#include "host/render/TrailRenderer.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/FixedJoystick.h"
#include "host/ui/FloatingJoystick.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

// The using directive lets the entries drop host::, but it also means that a global class of the
// same name, once its header is included here, makes the entry ambiguous.
void registerHostTypes(host::ComponentRegistry& registry) {
    using namespace host;
    // Part of this call so that nobody who registers the engine types has to remember the assets
    // separately.
    registerAssets();
    // The "host." prefix is more than a convention: typeMatches in SceneDump.cpp cuts exactly
    // these five characters, so "host.Camera" can also be asked for as "Camera".
    registry.add<Camera>("host.Camera");
    registry.add<CameraRig>("host.CameraRig");
    registry.add<Light>("host.Light");
    registry.add<MeshRenderer>("host.MeshRenderer");
    registry.add<LineRenderer>("host.LineRenderer");
    registry.add<TrailRenderer>("host.TrailRenderer");
    registry.add<ParticleSystem>("host.ParticleSystem");
    registry.add<RenderSettings>("host.RenderSettings");
    registry.add<TankModel>("host.TankModel");
    registry.add<Terrain>("host.Terrain");

    registry.add<Canvas>("host.Canvas");
    registry.add<CanvasScaler>("host.CanvasScaler");
    registry.add<RectTransform>("host.RectTransform");
    registry.add<Image>("host.Image");
    registry.add<Text>("host.Text");
    registry.add<Button>("host.Button");
    registry.add<Slider>("host.Slider");
    registry.add<InputField>("host.InputField");
    // This is host::FixedJoystick. The game's own FixedJoystick is registered without the prefix
    // in RegisterControlTypes.cpp, and its header has to stay out of this file.
    registry.add<FixedJoystick>("host.FixedJoystick");
    registry.add<FloatingJoystick>("host.FloatingJoystick");
    registry.add<Animator>("host.Animator");

    // What scenes place; the AudioSystem service is made per world, with a real or a null device.
    registry.add<AudioSource>("host.AudioSource");
    registry.add<AudioListener>("host.AudioListener");

    registry.add<RigidBody>("host.RigidBody");
    registry.add<BoxCollider>("host.BoxCollider");
    registry.add<SphereCollider>("host.SphereCollider");
    registry.add<CapsuleCollider>("host.CapsuleCollider");
    registry.add<TerrainCollider>("host.TerrainCollider");
    registry.add<MeshCollider>("host.MeshCollider");

    registry.add<NavMeshSettings>("host.NavMeshSettings");
    registry.add<NavWalkableSurface>("host.NavWalkableSurface");
    registry.add<NavObstacle>("host.NavObstacle");
    registry.add<NavAgent>("host.NavAgent");
}
