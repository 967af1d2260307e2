/*
 * Works on a list and index owned by the caller and keeps no state itself. Cameras are switched
 * together with the audio listener on their object, so hearing moves with the view.
 */
#include "cameras/CameraList.h"

#include <algorithm>

#include "host/audio/AudioListener.h"
#include "host/core/SceneObject.h"
#include "host/render/Camera.h"

namespace {
void switchOne(host::Camera& cam, bool on) {
    cam.setEnabled(on);
    if (auto* listener = cam.getComponent<host::AudioListener>()) listener->setEnabled(on);
}
}  // namespace

void CameraList::switchNext(Cameras& cameras, int& index) {
    ++index;
    // With three entries the index runs 0, 1, 2, 0. An empty list also gives 0, which is why the
    // size is tested again before the lookup below.
    if (index >= static_cast<int>(cameras.size())) index = 0;
    for (const auto& cam : cameras) {
        if (cam) switchOne(*cam, false);
    }
    if (index < static_cast<int>(cameras.size()) && cameras[index]) switchOne(*cameras[index], true);
}

void CameraList::add(Cameras& cameras, host::Camera* cam) {
    // A null cam skips the duplicate test, so empty slots may repeat, and each takes a turn in
    // switchNext.
    if (cam && std::find(cameras.begin(), cameras.end(), cam) != cameras.end()) return;
    cameras.emplace_back(cam);
}

void CameraList::addAll(Cameras& cameras, host::SceneObject& root) {
    for (host::Camera* cam : root.getComponentsInChildren<host::Camera>()) add(cameras, cam);
}

bool CameraList::anyOn(const Cameras& cameras) {
    for (const auto& cam : cameras) {
        if (cam && cam->isActiveAndEnabled()) return true;
    }
    return false;
}
