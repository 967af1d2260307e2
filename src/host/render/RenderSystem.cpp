/*
 * Draws one world per frame in two steps: OnRender sizes the targets, collects meshes and lights
 * and draws the shadow map and cameras, then OnAfterGui adds the 2D lists, finishes the frame and
 * swaps the window. The gathered items_, the frame_ sizes and passTemplate_ are filled first and
 * then read by the shadow and camera passes, so the order inside OnRender matters. Scene draws go
 * to the device through submitMesh, submitDynamic and submit2D, which keep the counts in
 * frameStats_; these become the public stats_ only when the frame is done. With drawing off, both
 * steps still run but skip the device, so effects advance and the per-frame lists are emptied.
 */
#include "host/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "host/core/Log.h"
#include "host/platform/Trace.h"
#include "host/render/Camera.h"
#include "host/render/FramePacer.h"
#include "host/render/Gui.h"
#include "host/render/Light.h"
#include "host/render/MeshRenderer.h"
#include "host/render/NullRenderDevice.h"
#include "host/render/ParticleSystem.h"
#include "host/render/QualitySettings.h"
#include "host/render/Ribbon.h"
#include "host/render/Screen.h"
#include "host/render/Window.h"

namespace host {

// One mesh renderer as drawn this frame.
struct RenderSystem::Item {
    // Scratch, not a lasting choice: shadowPass and drawCamera each set it to nearMesh or lodMesh
    // for their own viewpoint before drawing.
    const Mesh* mesh;  // drawn by the current camera
    const Mesh* nearMesh;
    const Mesh* lodMesh;  // beyond lodDistance; null: none
    float lodDistance;    // m; 0: no level of detail
    const Material* material;
    Mat4 model;
    Vec3 centre;  // world bounds sphere
    float radius;
    int layer;
    // Set only when both the renderer and its material allow it.
    bool castShadows;
};

namespace {

// The six planes of a view-projection, each (normal, d) with the inside positive.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // glm stores columns, so row i is gathered across the four columns. Clip space keeps -w <= x
    // <= w, so row 3 plus row 0 is positive inside the left plane and row 3 minus row 0 inside the
    // right one; y and z work the same way.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<Vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // With unit normals the plane equation gives metres, which outside() needs to compare it with
    // a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

// Conservative test: a sphere 3 m behind a plane is rejected with radius 2 but kept with radius 4.
// One near a frustum corner may pass although nothing of it is visible, which costs a draw but
// never loses a mesh.
bool outside(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return true;
    }
    return false;
}

// The columns' lengths are the scales along the three axes. Taking the largest keeps a bounds
// sphere big enough under uneven scaling: scale (1, 3, 2) turns radius 0.5 into 1.5.
float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

// A null device is replaced by the null backend, so device_ can be called without checks. A null
// window means headless: sizes then come from setHeadlessSize and nothing is swapped.
RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderDevice> device, Window* window)
    : world_(world), device_(device ? std::move(device) : std::make_unique<NullRenderDevice>()), window_(window) {}

RenderSystem::~RenderSystem() {
    if (!drawing_) Gui::setRecording(true);  // the next world draws unless it says otherwise
}

// Painters run in the order added, on drawn frames only, and their list goes under the Gui list.
void RenderSystem::addOverlayPainter(std::function<void(DrawList2D&)> painter) {
    painters_.push_back(std::move(painter));
}

// Only notes the request; OnAfterGui takes the picture at the end of the next drawn frame. A
// second call before then replaces the path, and while drawing is off the request waits.
void RenderSystem::requestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    captureRequested_ = true;
}

void RenderSystem::setHeadlessSize(int width, int height) {
    headlessWidth_ = std::max(width, 1);
    headlessHeight_ = std::max(height, 1);
    // Without a window Screen is updated at once, not first at the next OnRender.
    if (!window_) Screen::setSize(headlessWidth_, headlessHeight_);
}

// The registries are shared by all worlds in the process, so each loop over one has to filter with
// this. A component without a scene object belongs to no world.
bool RenderSystem::inWorld(const Component& component) const {
    return component.sceneObject() && &component.sceneObject()->world() == &world_;
}

void RenderSystem::setAdaptiveResolution(bool on) {
    adaptiveOn_ = on;
    // OnRender multiplies by adaptive_.scale() even when this is off, so the state it built up has
    // to be dropped here.
    if (!on) adaptive_.reset();
}

// A set, so a texture used by many draws is counted once in the frame's memory.
void RenderSystem::noteTexture(const Texture* texture) {
    if (texture) texturesSeen_.insert(texture);
}

// Worked example: a 1280x720 window with a 960x540 scene at 4 samples and a 1024 shadow map gives
// 7,372,800 bytes for the window, 16,588,800 for the samples, 4,147,200 for the single-sampled
// scene image and 4,194,304 for the shadow map, plus textures.
void RenderSystem::countFrameMemory() {
    std::int64_t bytes = 0;
    for (const Texture* t : texturesSeen_) {
        std::int64_t base = static_cast<std::int64_t>(t->width()) * t->height() * t->bytesPerPixel();
        // A full mip chain adds a quarter, a sixteenth and so on, together about a third of the
        // base level.
        bytes += t->mipmaps ? base * 4 / 3 : base;
    }
    // Colour and depth (4 bytes each) per pixel and sample of the targets the frame used.
    const std::int64_t scenePixels = static_cast<std::int64_t>(frame_.sceneWidth) * frame_.sceneHeight;
    const std::int64_t windowPixels = static_cast<std::int64_t>(frame_.width) * frame_.height;
    bytes += windowPixels * 8;
    if (frame_.msaaSamples > 0) bytes += scenePixels * 8 * frame_.msaaSamples;
    // A separate single-sampled scene image is counted only when the scene must be scaled or
    // filtered on its way to the window.
    if (frame_.sceneWidth != frame_.width || frame_.sceneHeight != frame_.height || frame_.edgeFilter)
        bytes += scenePixels * 8;
    if (shadowsReady_) bytes += static_cast<std::int64_t>(frame_.shadowMapSize) * frame_.shadowMapSize * 4;
    frameStats_.textureBytes = bytes;
}

// Any number of instances is one draw call, while triangles are multiplied by the count. Shadow
// draws write depth only, so their texture is not noted.
void RenderSystem::submitMesh(const Mesh& mesh, const Material& material, const Mat4* models, std::size_t count,
                              bool shadow) {
    device_->drawMesh(mesh, material, models, count);
    if (!shadow) noteTexture(material.mainTexture.get());
    ++frameStats_.drawCalls;
    if (shadow) ++frameStats_.shadowDrawCalls;
    frameStats_.triangles += static_cast<std::int64_t>(mesh.triangleCount() * count);
}

// Line batches count as a draw call but add no triangles, since their indices come in pairs.
void RenderSystem::submitDynamic(const DynamicBatch& batch) {
    device_->drawDynamic(batch);
    noteTexture(batch.texture);
    ++frameStats_.drawCalls;
    if (batch.primitive == DynamicBatch::Primitive::Triangles)
        frameStats_.triangles += static_cast<std::int64_t>(batch.indices->size() / 3);
}

void RenderSystem::submit2D(const DrawList2D& list) {
    if (list.empty()) return;
    device_->draw2D(list);
    for (const DrawCommand2D& c : list.commands()) noteTexture(c.texture);
    // Each command in the list is one draw call.
    auto calls = static_cast<int>(list.commands().size());
    frameStats_.drawCalls += calls;
    frameStats_.drawCalls2D += calls;
    frameStats_.triangles += static_cast<std::int64_t>(list.indices().size() / 3);
    frameStats_.quads2D += static_cast<int>(list.quadCount());
}

// Rebuilds items_ from the enabled mesh renderers. Items hold bare pointers into the renderers'
// meshes and materials, so they are good for this frame only.
void RenderSystem::gather() {
    items_.clear();
    for (Renderer* r : Registry<Renderer>::all()) {
        if (r->isEffect() || !inWorld(*r)) continue;
        // The cast is unchecked: a Renderer whose isEffect() is false must be a MeshRenderer.
        // Effects are drawn by drawEffects instead.
        auto* meshRenderer = static_cast<MeshRenderer*>(r);
        const Mesh* mesh = meshRenderer->mesh().get();
        const Material* material = meshRenderer->sharedMaterial().get();
        if (!mesh || !material || mesh->indices().empty()) continue;
        Mat4 model = r->transform()->localToWorldMatrix();
        Vec3 centre = Vec3(model * Vec4(mesh->boundsCenter(), 1.0f));
        float radius = mesh->boundsRadius() * maxScale(model);
        // Without a lodDistance the mesh serves at any distance. With one, a missing or empty
        // lodMesh becomes null, which means the object is not drawn beyond that distance.
        const Mesh* lod = meshRenderer->lodDistance > 0.0f ? meshRenderer->lodMesh.get() : mesh;
        if (lod && lod->indices().empty()) lod = nullptr;
        items_.push_back({mesh, mesh, lod, meshRenderer->lodDistance, material, model, centre, radius,
                          r->sceneObject()->layer(), r->castShadows && material->castShadows});
    }
}

void RenderSystem::OnRender() {
    // Counts build up here and in OnAfterGui; stats_ keeps the previous frame's values until then.
    frameStats_ = {};
    texturesSeen_.clear();
    const QualityLevel& quality = QualitySettings::current();
    const Clock& clock = world_.clock();
    // Real frame time is used, so slow motion or pause does not look like a change in load. At a
    // rate of 60 the budget fed is 1/60 s; a rate of 0 gives no budget and is skipped.
    if (window_ && adaptiveOn_ && drawing_) {
        const int rate = FramePacer::effectiveRate(clock.targetFrameRate);
        if (rate > 0) adaptive_.feed(clock.unscaledDeltaTime, 1.0f / static_cast<float>(rate));
    }
    glm::ivec2 size = window_ ? window_->drawableSize() : glm::ivec2(headlessWidth_, headlessHeight_);
    // At least one pixel each way, because drawCamera divides by the frame size.
    size = glm::max(size, glm::ivec2(1));
    Screen::setSize(size.x, size.y);
    frame_.width = size.x;
    frame_.height = size.y;
    const float scale = quality.resolutionScale * adaptive_.scale();
    frame_.sceneWidth = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    frame_.sceneHeight = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    // Multisampling where the device has it; else the edge filter smooths what it can.
    const int samples = std::min(quality.msaaSamples, device_->sampleLimit());
    // Quality 4 on a device limited to 1 sample gives 0 samples and turns the edge filter on;
    // quality 0 leaves both off.
    frame_.msaaSamples = samples >= 2 ? samples : 0;
    frame_.edgeFilter = quality.msaaSamples > 0 && frame_.msaaSamples == 0;
    frame_.shadowMapSize = quality.shadows == ShadowMode::None ? 0 : quality.shadowMapSize;
    frame_.anisotropy = quality.anisotropy;
    if (drawing_) device_->beginFrame(frame_);

    // Effects advance once per frame, before the drawing check and outside the camera loop, so
    // their state does not depend on whether or how often they are drawn.
    for (Renderer* r : Registry<Renderer>::all()) {
        if (r->isEffect() && inWorld(*r)) r->advance(clock.deltaTime, clock.time);
    }
    // The camera order is still published and the Gui state reset, as on a drawn frame, but items,
    // lights and passes are skipped.
    if (!drawing_) {
        std::vector<Camera*> cameras = Camera::allCameras();  // in draw order
        std::erase_if(cameras, [this](const Camera* c) { return !inWorld(*c); });
        Camera::setDrawOrder(cameras);
        Gui::resetState();
        return;
    }
    gather();

    // The sun: the first enabled directional light of this world (earliest enabled).
    const Light* sun = nullptr;
    std::vector<const Light*> points;
    for (const Light* l : Registry<Light>::all()) {
        if (!inWorld(*l)) continue;
        if (l->type == Light::Type::Point) {
            points.push_back(l);
        } else if (!sun || l->registrySlot().serial < sun->registrySlot().serial) {
            sun = l;
        }
    }
    PassSetup& pass = passTemplate_;
    // Clears last frame's shadow settings and point lights too. shadowPass adds to this template
    // and drawCamera copies it.
    pass = {};
    pass.lightDirection = math::normalized(sun ? sun->transform()->forward() : environment_.sunDirection);
    Color sunColour = sun ? sun->color * sun->intensity : environment_.sunColour * environment_.sunIntensity;
    pass.lightColour = Vec3(sunColour);
    pass.ambient = Vec3(environment_.ambient);
    pass.skyZenith = environment_.skyZenith;
    pass.skyHorizon = environment_.skyHorizon;
    pass.skyGround = environment_.skyGround;
    pass.fog = environment_.fog;
    pass.fogColour = environment_.fogColour;
    pass.fogEnd = environment_.fogEnd > 0.0f ? environment_.fogEnd : quality.drawDistance;
    // Fog starts no later than 60% of its end, so it always has room to build up. With an end of
    // 120 m a start of 80 m becomes 72 m; with 320 m it stays at 80 m.
    pass.fogStart = std::min(environment_.fogStart, pass.fogEnd * 0.6f);

    std::vector<Camera*> cameras;
    for (Camera* c : Registry<Camera>::all()) {
        if (inWorld(*c)) cameras.push_back(c);
    }
    // Lower depth draws first. Registry order changes when entries are removed, so ties fall back
    // on the enabling serial to keep the order steady.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->registrySlot().serial < b->registrySlot().serial;
    });

    // Cleared first because shadowPass may be skipped or may return without drawing. With no
    // directional light the environment's sun casts the shadows.
    shadowsReady_ = false;
    if (frame_.shadowMapSize > 0 && !cameras.empty() && (!sun || sun->shadows)) shadowPass(cameras);

    for (Camera* camera : cameras) {
        // Point lights nearest the camera, up to the quality level's count.
        Vec3 eye = camera->transform()->position();
        std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
            return glm::distance(a->transform()->position(), eye) < glm::distance(b->transform()->position(), eye);
        });
        pass.pointLightCount = 0;
        for (const Light* l : points) {
            // PassSetup has room for four lights, so a higher quality setting is capped there.
            if (pass.pointLightCount >= std::min(quality.maxPointLights, 4)) break;
            pass.pointLights[static_cast<std::size_t>(pass.pointLightCount++)] = {l->transform()->position(), l->range,
                                                                                  Vec3(l->color) * l->intensity};
        }
        Camera::setRendering(camera);
        drawCamera(*camera);
    }
    // No camera stays marked as rendering once the loop is over.
    Camera::setRendering(nullptr);
    Camera::setDrawOrder(cameras);
    frameStats_.cameras = static_cast<int>(cameras.size());
    device_->endScene();
    // The shadow map, each camera, then the resolve, filter or scaling onto the window.
    const bool scaled = frame_.sceneWidth != frame_.width || frame_.sceneHeight != frame_.height;
    // One camera with shadows, multisampling and a scaled scene makes 4; OnAfterGui adds one more
    // if there is 2D to draw.
    frameStats_.passes = (shadowsReady_ ? 1 : 0) + frameStats_.cameras + (frame_.msaaSamples > 0 ? 1 : 0) +
                         ((frame_.edgeFilter || scaled) ? 1 : 0);
    Gui::resetState();
}

// One map serves all cameras, placed for the main camera if it is among them, else for the first
// in draw order.
void RenderSystem::shadowPass(const std::vector<Camera*>& cameras) {
    const QualityLevel& quality = QualitySettings::current();
    Camera* focus = cameras.front();
    if (Camera* main = Camera::main(); main && std::find(cameras.begin(), cameras.end(), main) != cameras.end())
        focus = main;
    const Transform& eye = *focus->transform();
    // The box is centred ahead of the eye, so little of the map is spent behind it. For 40 m of
    // shadow distance the radius is 20, the centre lies 20 m ahead and a 1024 map has texels of
    // about 0.04 m.
    float radius = quality.shadowDistance * 0.5f;
    Vec3 centre = eye.position() + eye.forward() * radius;
    Vec3 dir = passTemplate_.lightDirection;
    // A look-at matrix breaks down when its up vector is parallel to the view direction, so a
    // nearly vertical light uses forward instead.
    Vec3 up = std::abs(dir.y) > 0.99f ? math::kForward : math::kUp;
    Mat4 view = glm::lookAtLH(centre - dir * radius * 2.0f, centre, up);
    // Whole shadow-map texels keep the shadows' edges still while the camera moves.
    float texel = 2.0f * radius / static_cast<float>(frame_.shadowMapSize);
    Vec4 origin = view * Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The remainder of the world origin's position in light space, measured in texels. With a
    // texel of 0.5 and the origin at 3.7, snap is 0.2 and the view shifts so the origin lands on
    // 3.5.
    Vec2 snap = Vec2(origin) - glm::floor(Vec2(origin) / texel) * texel;
    view = glm::translate(Mat4(1.0f), Vec3(-snap, 0.0f)) * view;
    Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);
    Mat4 lightViewProjection = projection * view;
    // Maps clip coordinates from -1..1 to texture coordinates 0..1: halve, then add 0.5.
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    passTemplate_.shadowMatrix = bias * lightViewProjection;
    // Set before it is known whether anything casts; drawCamera turns shadows off again if
    // shadowsReady_ stays false.
    passTemplate_.shadows = quality.shadows;
    passTemplate_.shadowTexelSize = texel;

    std::vector<const Item*> casters;
    auto planes = frustumPlanes(lightViewProjection);
    for (Item& item : items_) {
        if (!item.castShadows || item.material->transparent() || outside(planes, item.centre, item.radius)) continue;
        item.mesh = item.nearMesh;
        // Detail is chosen by distance from the focus camera, not from the light.
        if (item.lodDistance > 0.0f && glm::distance(item.centre, eye.position()) > item.lodDistance)
            item.mesh = item.lodMesh;
        if (item.mesh) casters.push_back(&item);
    }
    if (casters.empty()) return;  // nothing to shadow: the pass and its clear are skipped
    device_->beginShadowPass(lightViewProjection);
    drawMeshes(casters, true);
    device_->endShadowPass();
    shadowsReady_ = true;
}

// Sorting by address serves only to put equal pointers side by side. Three copies of one mesh and
// two of another in one instancing material take two calls, without instancing five.
void RenderSystem::drawMeshes(std::vector<const Item*>& items, bool shadow) {
    // Instanced items of one mesh and material go in one call; the rest one call each. Depth
    // alone is drawn into the shadow map, so there every copy of a mesh shares one call.
    std::stable_sort(items.begin(), items.end(), [shadow](const Item* a, const Item* b) {
        if (!shadow && a->material != b->material) return a->material < b->material;
        return a->mesh < b->mesh;
    });
    for (std::size_t i = 0; i < items.size();) {
        const Item& first = *items[i];
        std::size_t end = i + 1;
        if (shadow) {
            while (end < items.size() && items[end]->mesh == first.mesh) ++end;
        } else if (first.material->enableInstancing) {
            while (end < items.size() && items[end]->material == first.material && items[end]->mesh == first.mesh)
                ++end;
        }
        instanceScratch_.clear();
        for (std::size_t k = i; k < end; ++k) instanceScratch_.push_back(items[k]->model);
        // The matrices live in a scratch buffer that the next run overwrites, so the device may
        // use the pointer only during the call. In the shadow pass the first item's material
        // stands in for the whole run.
        submitMesh(*first.mesh, *first.material, instanceScratch_.data(), instanceScratch_.size(), shadow);
        i = end;
    }
}

void RenderSystem::drawCamera(Camera& camera) {
    const QualityLevel& quality = QualitySettings::current();
    const Transform& eye = *camera.transform();
    // The shortened far plane goes into the projection, so the frustum test below also applies the
    // draw distance.
    float farPlane = std::min(camera.farClipPlane, quality.drawDistance);
    // A copy, so one camera's settings do not reach the next.
    PassSetup pass = passTemplate_;
    if (!shadowsReady_) pass.shadows = ShadowMode::None;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix(farPlane);
    pass.cameraPosition = eye.position();
    pass.clear = camera.clearFlags;
    pass.clearColour = camera.backgroundColor;
    Rect r = camera.pixelRect();
    // The camera's rectangle is in window pixels, the viewport in scene pixels: with a 1280 px
    // window and a 960 px scene, a width of 640 becomes 480.
    float sx = static_cast<float>(frame_.sceneWidth) / frame_.width;
    float sy = static_cast<float>(frame_.sceneHeight) / frame_.height;
    pass.viewport = {static_cast<int>(std::lround(r.x * sx)), static_cast<int>(std::lround(r.y * sy)),
                     std::max(1, static_cast<int>(std::lround(r.width * sx))),
                     std::max(1, static_cast<int>(std::lround(r.height * sy)))};
    device_->beginPass(pass);

    auto planes = frustumPlanes(pass.projection * pass.view);
    std::vector<const Item*> opaque;
    std::vector<const Item*> transparent;
    for (Item& item : items_) {
        // Bit n of the mask stands for layer n, so a layer must lie in 0..31. Items masked out or
        // dropped by level of detail count neither as drawn nor as culled.
        if (!(camera.cullingMask & (1u << item.layer))) continue;
        item.mesh = item.nearMesh;
        if (item.lodDistance > 0.0f && glm::distance(item.centre, pass.cameraPosition) > item.lodDistance) {
            item.mesh = item.lodMesh;
            if (!item.mesh) continue;
        }
        if (outside(planes, item.centre, item.radius)) {
            ++frameStats_.renderersCulled;
            continue;
        }
        ++frameStats_.renderersDrawn;
        (item.material->transparent() ? transparent : opaque).push_back(&item);
    }
    // Opaque meshes go first, so transparent ones blend over a finished background.
    drawMeshes(opaque, false);
    // Far to near, one call each, so blending composes in depth order.
    Vec3 at = pass.cameraPosition;
    std::sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
        return glm::distance(a->centre, at) > glm::distance(b->centre, at);
    });
    for (const Item* item : transparent) submitMesh(*item->mesh, *item->material, &item->model, 1, false);

    drawEffects(camera, {eye.position(), eye.forward(), eye.up()});

    // Drawn again for each camera; the lines are cleared only in OnAfterGui.
    if (!debugLines_.empty()) {
        DynamicBatch batch{&debugLines_.vertices(), &debugLines_.indices(),         nullptr,
                           Material::Blend::Opaque, DynamicBatch::Primitive::Lines, debugLines_.depthTest};
        submitDynamic(batch);
    }
}

void RenderSystem::drawEffects(Camera& camera, const CameraView& view) {
    // Effects of one material merge into one call; materials draw in the order first met.
    std::vector<Renderer*> effects;
    for (Renderer* r : Registry<Renderer>::all()) {
        if (r->isEffect() && inWorld(*r) && (camera.cullingMask & (1u << r->sceneObject()->layer())))
            effects.push_back(r);
    }
    // Two stable sorts: enabling order first, then material, so effects sharing a material keep
    // their enabling order.
    std::stable_sort(effects.begin(), effects.end(),
                     [](Renderer* a, Renderer* b) { return a->registrySlot().serial < b->registrySlot().serial; });
    auto materialOf = [](Renderer* r) {
        return r->sharedMaterial() ? r->sharedMaterial().get() : Ribbon::defaultMaterial().get();
    };
    std::stable_sort(effects.begin(), effects.end(),
                     [&](Renderer* a, Renderer* b) { return materialOf(a) < materialOf(b); });
    for (std::size_t i = 0; i < effects.size();) {
        const Material* material = materialOf(effects[i]);
        dynamicVertices_.clear();
        dynamicIndices_.clear();
        std::size_t end = i;
        for (; end < effects.size() && materialOf(effects[end]) == material; ++end) {
            std::size_t before = dynamicVertices_.size();
            effects[end]->buildGeometry(view, dynamicVertices_, dynamicIndices_);
            // A particle is four vertices, so 12 new vertices count as 3 particles. Each camera
            // adds its own.
            if (dynamic_cast<ParticleSystem*>(effects[end]))
                frameStats_.particles += static_cast<int>((dynamicVertices_.size() - before) / 4);
        }
        if (!dynamicIndices_.empty()) {
            // Effects are always blended: an opaque material is drawn with alpha here.
            Material::Blend blend =
                material->blend == Material::Blend::Opaque ? Material::Blend::Alpha : material->blend;
            DynamicBatch batch{&dynamicVertices_,
                               &dynamicIndices_,
                               material->mainTexture.get(),
                               blend,
                               DynamicBatch::Primitive::Triangles,
                               true};
            submitDynamic(batch);
        }
        i = end;
    }
}

void RenderSystem::OnBeforeGuiCall() { Gui::resetState(); }

// A world without a render system counts as watched.
bool RenderSystem::watched(const World& world) {
    const RenderSystem* render = world.service<RenderSystem>();
    return !render || render->drawing();
}

void RenderSystem::setDrawing(bool on) {
    drawing_ = on;
    // Recording is a global Gui switch, which is why the destructor turns it back on.
    Gui::setRecording(on);
}

// Reads stats_, so it must run after the frame's counts are copied there. The timer uses real time
// and restarts from zero after each report.
void RenderSystem::traceStats() {
    if (!host::trace::enabled()) return;
    statsClock_ += world_.clock().unscaledDeltaTime;
    if (statsClock_ < kStatsInterval) return;
    statsClock_ = 0.0f;
    host::trace::emit("render_stats", {{"drawing", drawing_},
                                       {"drawCalls", stats_.drawCalls},
                                       {"shadowDrawCalls", stats_.shadowDrawCalls},
                                       {"drawCalls2D", stats_.drawCalls2D},
                                       {"triangles", stats_.triangles},
                                       {"passes", stats_.passes},
                                       {"textureBytes", stats_.textureBytes},
                                       {"renderers", stats_.renderersDrawn},
                                       {"quality", QualitySettings::level()},
                                       {"resolutionScale", adaptive_.scale()}});
}

void RenderSystem::OnAfterGui() {
    // The lists are filled whether or not anything is drawn and would grow without end if not
    // emptied here.
    if (!drawing_) {
        Gui::drawList().clear();
        overlay_.clear();
        debugLines_.clear();
        stats_ = frameStats_;
        traceStats();
        return;
    }
    // The UI first: immediate-mode drawing (crosshair, radar) stays on top of the HUD.
    for (auto& painter : painters_) painter(overlay_);
    if (!overlay_.empty() || !Gui::drawList().empty()) ++frameStats_.passes;
    submit2D(overlay_);
    submit2D(Gui::drawList());
    // After the last 2D submit, so textures of the overlay and Gui are included.
    countFrameMemory();
    device_->endFrame();
    if (captureRequested_) {
        // Cleared before the attempt, so a failed capture is not retried each frame. On failure
        // capture_ keeps the earlier image; with an empty path the image stays in memory only.
        captureRequested_ = false;
        Screenshot shot;
        if (device_->readPixels(shot.rgba, shot.width, shot.height)) {
            capture_ = std::move(shot);
            if (!screenshotPath_.empty() && capture_.writePng(screenshotPath_))
                log::info("screenshot written to {}", screenshotPath_);
        } else {
            log::warning("the {} renderer has no image to capture", device_->name());
        }
        screenshotPath_.clear();
    }
    // Swapping comes after the capture, because the back buffer's contents are not guaranteed once
    // it has been swapped.
    if (window_) window_->swap();
    Gui::drawList().clear();
    overlay_.clear();
    debugLines_.clear();
    stats_ = frameStats_;
    traceStats();
}

}  // namespace host
