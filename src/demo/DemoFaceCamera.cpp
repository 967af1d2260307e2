/*
 * Copies the main camera's rotation; without a main camera the object keeps its own.
 */
#include "demo/DemoFaceCamera.h"

#include "host/render/Camera.h"

void DemoFaceCamera::OnLateUpdate() {
    if (const host::Camera* camera = host::Camera::main()) transform()->setRotation(camera->transform()->rotation());
}
