/*
 * Draws frames through OpenGL ES 3.0: an optional shadow map, camera passes of instanced meshes
 * and dynamic batches, then a 2D overlay on the window. A frame runs beginFrame, beginShadowPass
 * and endShadowPass around the casters, beginPass ahead of a camera's draws, endScene, draw2D and
 * endFrame; the later steps rely on GL state and on fields of State that the earlier ones set. The
 * scene goes straight to the window or to an offscreen target, which endScene then resolves,
 * filters or scales into the window. Textures and meshes get a GPU copy when first drawn, stored
 * on the source object and refreshed when the version numbers differ. The GL context has to be
 * current throughout, destruction included.
 */
#include "host/render/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

#include "host/core/Log.h"
#include "host/render/GlShaderSources.h"

namespace host {

namespace {

// Shared by the device and every GPU copy it made: a copy outliving the device skips its delete.
using Alive = std::shared_ptr<bool>;

// GL_EXT_texture_filter_anisotropic (not in the ES 3.0 headers).
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;

// GPU copy of a Texture, owned by that texture through setGpu. It holds a weak pointer to the
// device's token, so the destructor can tell whether the device that made the name still exists.
// While it does, destroying the texture calls GL and needs the context current.
struct GlTexture final : GpuResource {
    GLuint id = 0;
    // The source's version at the last upload; State::texture uploads again whenever the two
    // differ.
    std::uint64_t version = 0;
    float anisotropy = 1.0f;  // as set on the texture
    std::weak_ptr<bool> alive;
    ~GlTexture() override {
        if (!alive.expired()) glDeleteTextures(1, &id);
    }
};

// GPU copy of a Mesh, with the same lifetime rule as GlTexture. The vertex array records the
// layout, the index buffer and the device's shared instance buffer, so a draw has to bind just
// this one object.
struct GlMesh final : GpuResource {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::uint64_t version = 0;
    std::weak_ptr<bool> alive;
    ~GlMesh() override {
        if (alive.expired()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// A linked vertex and fragment shader pair with a cache of uniform locations. It has no
// destructor: the device calls destroy() while the context still exists.
class Program {
public:
    bool build(const char* vertex, const char* fragment, const char* label) {
        // Both stages compile before either result is tested, so one run logs the errors of both.
        GLuint vs = compile(GL_VERTEX_SHADER, vertex, label);
        GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, label);
        if (!vs || !fs) return false;
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        // A shader still attached to a program is only marked for deletion here; GL frees it
        // together with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[2048] = {};
            glGetProgramInfoLog(id_, sizeof text, nullptr, text);
            log::error("GL program {} does not link: {}", label, text);
            return false;
        }
        return true;
    }
    void destroy() {
        // The test and the reset to 0 make a second call harmless, as does a call on a program
        // that was never built.
        if (id_) glDeleteProgram(id_);
        id_ = 0;
    }
    void use() const { glUseProgram(id_); }
    // Asks the driver for a name once and remembers the answer. A name the linked program does not
    // use gives -1, which is cached too; the glUniform calls ignore -1, so callers need no check.
    GLint at(const char* name) {
        auto found = locations_.find(name);
        if (found != locations_.end()) return found->second;
        GLint location = glGetUniformLocation(id_, name);
        locations_.emplace(name, location);
        return location;
    }

private:
    // Returns the shader's name, or 0 after logging the driver's message. 0 is not a valid shader
    // name, so build() can test for it.
    static GLuint compile(GLenum type, const char* source, const char* label) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char text[2048] = {};
            glGetShaderInfoLog(shader, sizeof text, nullptr, text);
            log::error("GL shader {} does not compile: {}", label, text);
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// An offscreen colour+depth target. Single-sampled, its colour is a texture, so the edge filter
// can sample it; multisampled, a renderbuffer resolved by a blit.
struct Target {
    GLuint fbo = 0;
    GLuint colour = 0;  // renderbuffer, or texture when single-sampled
    GLuint depth = 0;   // renderbuffer
    int width = 0;
    int height = 0;
    int samples = 0;

    // The sample count decides whether colour is deleted as a texture or as a renderbuffer, so
    // samples must still describe the existing image here. Resetting the struct afterwards makes a
    // repeated call do nothing. There is no destructor; the owner has to call this.
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour && samples == 0) glDeleteTextures(1, &colour);
        if (colour && samples > 0) glDeleteRenderbuffers(1, &colour);
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = {};
    }
    // colourFormat: the window's, so multisampled images resolve into this target or the window.
    bool ensure(int w, int h, int s, GLenum colourFormat = GL_RGBA8) {
        // An unchanged size and sample count keeps the existing images and leaves the bindings
        // alone, while a rebuild leaves the new framebuffer bound. Callers therefore bind what
        // they need afterwards. The format is not compared, so a given target must keep being
        // asked for the same one.
        if (fbo && w == width && h == height && s == samples) return true;
        release();
        width = w;
        height = h;
        samples = s;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (s == 0) {
            glGenTextures(1, &colour);
            glBindTexture(GL_TEXTURE_2D, colour);
            // One level is enough because the minifying filter set below uses no mipmaps; with the
            // default filter the texture would be incomplete.
            glTexStorage2D(GL_TEXTURE_2D, 1, colourFormat, w, h);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        } else {
            glGenRenderbuffers(1, &colour);
            glBindRenderbuffer(GL_RENDERBUFFER, colour);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, colourFormat, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        }
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        // Depth takes the same sample count as colour, since a framebuffer with mixed counts is
        // incomplete. A count of 0 gives ordinary single-sampled storage, so both branches above
        // share this call.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) log::error("GL scene target {}x{} with {} samples is incomplete", w, h, s);
        return ok;
    }
};

// These helpers write to the program in use, while p just supplies the location. Call p.use()
// first, or the value lands in another program or raises a GL error.
void setMat4(Program& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.at(name), 1, GL_FALSE, glm::value_ptr(m));
}
void setVec3(Program& p, const char* name, const Vec3& v) { glUniform3fv(p.at(name), 1, glm::value_ptr(v)); }
void setVec4(Program& p, const char* name, const Vec4& v) { glUniform4fv(p.at(name), 1, glm::value_ptr(v)); }

}  // namespace

// Everything the device keeps between calls: programs, shared buffers, offscreen targets, and the
// setup of the current frame and pass.
struct GlDevice::State {
    // The single strong reference to the token. GPU copies hold weak ones, and comparing a locked
    // copy with this pointer tells this device's objects from another's.
    Alive alive = std::make_shared<bool>(true);
    Program lit, shadow, dynamic, overlay, sky, edge;
    // Has no attributes enabled. It is bound for the sky, edge filter and fill test, which draw
    // three vertices without reading a vertex buffer.
    GLuint emptyVao = 0;
    // One buffer of model matrices that the vertex arrays of this device's meshes all point at.
    // drawMesh refills it before each draw, so it holds the matrices of the latest call.
    GLuint instanceVbo = 0;
    GLuint dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    GLuint white = 0;
    GLuint shadowFbo = 0, shadowDepth = 0, dummyShadow = 0;
    int shadowSize = 0;
    Target multisampled;  // drawn into when msaa is on, resolved into scene
    Target scene;
    // A copy of the caller's setup in which msaaSamples is replaced by the count really used, 0
    // meaning none. direct() and drawTarget() read it, so they are meaningful after beginFrame.
    FrameSetup frame;
    PassSetup pass;
    Mat4 viewProjection{1.0f};
    Mat4 lightViewProjection{1.0f};
    bool inShadowPass = false;
    int cameraPasses = 0;      // this frame's
    bool shadowReady = false;  // the shadow map holds this frame's casters
    // Stays set for the life of the device, so a fault that repeats in every frame is logged once.
    bool reportedError = false;
    float maxAnisotropy = 1.0f;  // 1: the driver has no anisotropic filtering
    GLenum windowFormat = GL_RGBA8;
    bool resolveToWindow = true;  // cleared when the driver refuses a resolve into the window

    // Full-size single-sampled frames with no filter draw straight into the window: no copy.
    bool direct() const {
        // With a 1920x1080 window, a 1920x1080 scene without samples or filter qualifies. A
        // 1280x720 scene does not, because it has to be scaled up afterwards.
        return frame.msaaSamples == 0 && !frame.edgeFilter && frame.sceneWidth == frame.width &&
               frame.sceneHeight == frame.height;
    }
    // The framebuffer that scene draws go to: the multisampled target first, then 0 for the
    // window, else the single-sampled scene target. Shadow and camera passes both return to it, so
    // the choice must not change within a frame.
    GLuint drawTarget() const { return frame.msaaSamples > 0 ? multisampled.fbo : direct() ? 0 : scene.fbo; }

    // Returns a GL name ready to bind, creating, uploading or adjusting the GPU copy on the way; a
    // null texture gives the white one. Those steps bind to the active texture unit, so unit 0
    // must be active or the shadow map on unit 1 would be replaced.
    GLuint texture(const Texture* t) {
        if (!t) return white;
        auto* gpu = static_cast<GlTexture*>(t->gpu());
        if (!gpu || gpu->alive.lock() != alive) {  // none yet, or made by an earlier device
            auto made = std::make_unique<GlTexture>();
            made->alive = alive;
            glGenTextures(1, &made->id);
            // The raw pointer is taken before the move, which hands ownership to the texture and
            // leaves made empty.
            gpu = made.get();
            t->setGpu(std::move(made));
        }
        if (gpu->version != t->version()) upload(*t, *gpu);
        // Ground seen at a grazing angle stays sharp along the view instead of blurring.
        const float wanted = t->mipmaps ? std::min(static_cast<float>(frame.anisotropy), maxAnisotropy) : 1.0f;
        // Without the extension maxAnisotropy stays 1 and the parameter is not sent, as the driver
        // would reject it. With a setting of 16 and a driver limit of 8, wanted is 8. A setting of
        // 0 is sent as 1 but remembered as 0, so it is not sent again on the next draw.
        if (gpu->anisotropy != wanted && maxAnisotropy > 1.0f) {
            glBindTexture(GL_TEXTURE_2D, gpu->id);
            glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, std::max(wanted, 1.0f));
            gpu->anisotropy = wanted;
        }
        return gpu->id;
    }

    void upload(const Texture& t, GlTexture& gpu) {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        // Rows are tightly packed. GL's default alignment of 4 would read a 5 pixel wide Alpha8
        // row as 8 bytes and skew the image.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        bool alpha = t.format() == Texture::Format::Alpha8;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels().data());
        if (alpha) {
            // Sampled as white with the byte as alpha, so the same shaders draw glyphs.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        bool linear = t.filter == Texture::Filter::Linear;
        // Has to follow the upload of level 0, from which the smaller levels are computed; each
        // new version rebuilds them.
        if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        t.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                  : (linear ? GL_LINEAR : GL_NEAREST));
        // Magnifying has no mipmap variants, so this depends on the filter alone.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Recorded last, so that texture() skips the upload until the source changes again.
        gpu.version = t.version();
    }

    // Returns the mesh's GPU copy, building the vertex array on first use and refilling the
    // buffers when the version differs. It may leave another vertex array bound than the one
    // found, so drawMesh binds its own just before drawing.
    GlMesh& mesh(const Mesh& m) {
        // A mesh drawn by an earlier device (a test's, or before a lost context) keeps a vertex
        // array that reads that device's instance buffer: its matrices would be stale.
        auto* gpu = static_cast<GlMesh*>(m.gpu());
        if (!gpu || gpu->alive.lock() != alive) {
            auto made = std::make_unique<GlMesh>();
            made->alive = alive;
            glGenVertexArrays(1, &made->vao);
            glGenBuffers(1, &made->vbo);
            glGenBuffers(1, &made->ibo);
            glBindVertexArray(made->vao);
            glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
            constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            // Locations 0 to 3 are position, normal, uv and colour. Each glVertexAttribPointer
            // call captures the buffer bound at that moment, which is why the mesh's own buffer is
            // bound above and the instance buffer further down.
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // A matrix attribute takes four locations, one per column: 4 to 7, at byte offsets 0,
            // 16, 32 and 48.
            for (GLuint c = 0; c < 4; ++c) {
                glEnableVertexAttribArray(4 + c);
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                      reinterpret_cast<void*>(sizeof(Vec4) * c));
                // A divisor of 1 advances the matrix once per instance instead of once per vertex.
                glVertexAttribDivisor(4 + c, 1);
            }
            // The index buffer binding is part of the bound vertex array, so this line ties the
            // two together for later draws.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ibo);
            gpu = made.get();
            m.setGpu(std::move(made));
        }
        if (gpu->version != m.version()) {
            // Needed before the index upload below: GL_ELEMENT_ARRAY_BUFFER refers to the bound
            // vertex array's buffer, so without this another mesh's indices would be overwritten.
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(MeshVertex)),
                         m.vertices().data(), GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                         m.indices().data(), GL_STATIC_DRAW);
            gpu->version = m.version();
        }
        return *gpu;
    }

    void ensureShadowMap(int size) {
        // Keeps the map while the requested size stays the same; otherwise the depth texture is
        // replaced and the framebuffer object reused.
        if (size == shadowSize && shadowFbo) return;
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowDepth);
        glBindTexture(GL_TEXTURE_2D, shadowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Comparison turns a lookup into a lit or shadowed result, and linear filtering then
        // blends neighbouring results. In ES 3.0 a depth texture with linear filtering and no
        // comparison is incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
        // The framebuffer has depth alone, so colour drawing and reading are switched off. Both
        // settings belong to the framebuffer object and must be made while it is bound.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize = size;
    }

    // Sets blending and depth writing together. Blended surfaces still test depth but do not write
    // it, so one does not hide another drawn later behind it. The depth mask stays off afterwards,
    // and a depth clear obeys that mask, so code that clears has to turn it on first.
    void setBlend(Material::Blend blend) {
        if (blend == Material::Blend::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            return;
        }
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // Source 1.0 at alpha 0.25 over 0.5 gives 0.25 + 0.5 = 0.75 when additive, and 0.25 + 0.75
        // * 0.5 = 0.625 when alpha blended. The separate alpha factors keep the target's alpha
        // unchanged for additive, and leave an opaque target at 1 for alpha.
        if (blend == Material::Blend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Replaces the whole store under the same buffer name, so the mesh vertex arrays stay valid
    // and draws already queued keep their old data.
    void uploadInstances(const Mat4* models, std::size_t count) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Mat4)), models, GL_STREAM_DRAW);
    }
};

GlDevice::GlDevice() : s_(std::make_unique<State>()) {}

// Needs a current GL context. On failure the half-built device is destroyed here, which is
// harmless: GL ignores the name 0 when deleting.
std::unique_ptr<GlDevice> GlDevice::create() {
    std::unique_ptr<GlDevice> device(new GlDevice());
    if (!device->init()) return nullptr;
    return device;
}

// Reads the driver's limits first, then builds the programs and the objects shared by all frames,
// and last the state that later calls take for granted. Returns false if a program does not build
// or a GL error is pending at the end.
bool GlDevice::init() {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    rendererName_ = text(GL_RENDERER);
    description_ = rendererName_ + ", " + text(GL_VERSION);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    State& s = *s_;
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // The limit may be queried only when the extension is listed; otherwise maxAnisotropy
        // keeps its 1.
        if (name && std::string_view(name) == "GL_EXT_texture_filter_anisotropic")
            glGetFloatv(kMaxTextureMaxAnisotropy, &s.maxAnisotropy);
    }
    // A software rasteriser (llvmpipe under Xvfb) filters anisotropically at about 100 times the
    // cost of a trilinear lookup: a frame takes seconds. GPUs do it almost for free.
    const std::string renderer = text(GL_RENDERER);
    if (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos)
        s.maxAnisotropy = 1.0f;
    log::info("anisotropic filtering up to {}x", s.maxAnisotropy);
    GLint alphaBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    // A multisampled image can be resolved only into one of matching format, so the offscreen
    // targets copy the window's choice of having alpha or not.
    s.windowFormat = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
    // The edge filter shares the sky's vertex shader, so both are drawn by the same three-vertex
    // call. The first program that fails ends the chain.
    if (!s.lit.build(glsl::litVertex, glsl::litFragment, "lit") ||
        !s.shadow.build(glsl::shadowVertex, glsl::shadowFragment, "shadow") ||
        !s.dynamic.build(glsl::dynamicVertex, glsl::texturedFragment, "dynamic") ||
        !s.overlay.build(glsl::overlayVertex, glsl::texturedFragment, "overlay") ||
        !s.sky.build(glsl::skyVertex, glsl::skyFragment, "sky") ||
        !s.edge.build(glsl::skyVertex, glsl::edgeFilterFragment, "edge filter"))
        return false;
    glGenVertexArrays(1, &s.emptyVao);
    glGenBuffers(1, &s.instanceVbo);

    // Builds a vertex array for streamed vertices, using the same locations as meshes but without
    // a normal at 1. Position is read from offset 0, so it must remain the first field of
    // DynamicVertex and Vertex2D.
    auto dynamicLayout = [](GLuint& vao, GLuint& vbo, GLuint& ibo, GLint positionSize, GLsizei stride,
                            std::size_t uvOffset, std::size_t colourOffset) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(uvOffset));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(colourOffset));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    };
    dynamicLayout(s.dynamicVao, s.dynamicVbo, s.dynamicIbo, 3, sizeof(DynamicVertex), offsetof(DynamicVertex, uv),
                  offsetof(DynamicVertex, colour));
    dynamicLayout(s.overlayVao, s.overlayVbo, s.overlayIbo, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv),
                  offsetof(Vertex2D, colour));
    // Unbinding keeps a later index buffer binding from being recorded in the overlay's vertex
    // array.
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and this texture has one level, so without
    // this line it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // A 1x1 depth texture keeps the shadow sampler valid when there is no shadow map.
    const std::uint32_t far = 0xFFFFFFFFu;
    // Holds the greatest depth, 1.0. The default comparison is less-or-equal, so a reference depth
    // of up to 1 passes and counts as lit.
    glGenTextures(1, &s.dummyShadow);
    glBindTexture(GL_TEXTURE_2D, s.dummyShadow);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);

    // Sampler units are stored in the program, so setting them once is enough. The lit program's
    // two samplers need different units because their types differ.
    s.lit.use();
    glUniform1i(s.lit.at("uMainTexture"), 0);
    glUniform1i(s.lit.at("uShadowMap"), 1);
    s.dynamic.use();
    glUniform1i(s.dynamic.at("uMainTexture"), 0);
    s.overlay.use();
    glUniform1i(s.overlay.at("uMainTexture"), 0);
    s.edge.use();
    glUniform1i(s.edge.at("uScene"), 0);
    // Triangles wound clockwise on screen count as front faces, the reverse of GL's default; the
    // culling in both the shadow and the camera passes relies on it.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    log::info("renderer: {}", description_);
    // An error left pending by GL calls made before init also counts as failure here.
    return glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice() {
    State& s = *s_;
    *s.alive = false;
    // Copies test whether the token has expired, not its value, so this reset is what stops their
    // later deletes. Textures and meshes may therefore outlive the device.
    s.alive.reset();
    for (Program* p : {&s.lit, &s.shadow, &s.dynamic, &s.overlay, &s.sky, &s.edge}) p->destroy();
    GLuint buffers[] = {s.instanceVbo, s.dynamicVbo, s.dynamicIbo, s.overlayVbo, s.overlayIbo};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {s.emptyVao, s.dynamicVao, s.overlayVao};
    glDeleteVertexArrays(3, arrays);
    GLuint textures[] = {s.white, s.dummyShadow, s.shadowDepth};
    // shadowDepth is last in the array, so a count of 2 leaves it out when no shadow map was ever
    // made.
    glDeleteTextures(s.shadowDepth ? 3 : 2, textures);
    if (s.shadowFbo) glDeleteFramebuffers(1, &s.shadowFbo);
    s.multisampled.release();
    s.scene.release();
}

// Settles how this frame is drawn, allocates the targets that needs, and clears last frame's
// flags. The sample count must be final before direct() and drawTarget() are asked, hence the
// order below.
void GlDevice::beginFrame(const FrameSetup& setup) {
    State& s = *s_;
    s.frame = setup;
    s.frame.msaaSamples = std::min(setup.msaaSamples, maxSamples_);
    // With a driver limit of 4, a request for 8 becomes 4; a request for 1 becomes 0. Target
    // treats 0 as the texture case, so 1 must not get through.
    if (s.frame.msaaSamples < 2) s.frame.msaaSamples = 0;
    s.shadowReady = false;
    s.cameraPasses = 0;
    // If the multisampled target cannot be made, the frame goes on without multisampling.
    if (s.frame.msaaSamples > 0 &&
        !s.multisampled.ensure(setup.sceneWidth, setup.sceneHeight, s.frame.msaaSamples, s.windowFormat))
        s.frame.msaaSamples = 0;
    // Resolved into the window directly when no scaling follows.
    bool needScene = !s.direct() && !(s.frame.msaaSamples > 0 && s.resolveToWindow && setup.sceneWidth == setup.width &&
                                      setup.sceneHeight == setup.height && !setup.edgeFilter);
    if (needScene) s.scene.ensure(setup.sceneWidth, setup.sceneHeight, 0, s.windowFormat);
    glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, setup.sceneWidth, setup.sceneHeight);
}

// Starts drawing casters as seen from the light. With a map size of 0 or less the pass is not
// entered: endShadowPass then does nothing, shadowReady stays false, and beginPass turns shadows
// off.
void GlDevice::beginShadowPass(const Mat4& lightViewProjection) {
    State& s = *s_;
    if (s.frame.shadowMapSize <= 0) return;
    s.ensureShadowMap(s.frame.shadowMapSize);
    s.inShadowPass = true;
    s.lightViewProjection = lightViewProjection;
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    // An earlier camera pass may have left its scissor box on, which would limit the clear below
    // to part of the map. The depth mask is turned on for the same reason.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Front faces culled: the back faces' depth keeps the lit side free of self-shadowing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Moves stored depth away from the light by 1.5 times the polygon's depth slope plus 2 of the
    // smallest depth steps, so steep surfaces are moved further.
    glPolygonOffset(1.5f, 2.0f);
    // drawMesh relies on this program staying bound during the pass, so nothing may switch
    // programs before endShadowPass.
    s.shadow.use();
    setMat4(s.shadow, "uViewProjection", lightViewProjection);
}

void GlDevice::endShadowPass() {
    State& s = *s_;
    if (!s.inShadowPass) return;
    s.inShadowPass = false;
    s.shadowReady = true;
    glDisable(GL_POLYGON_OFFSET_FILL);
    // drawMesh turns culling on or off but does not choose the face, so the front-face culling of
    // this pass must be undone here. The viewport is left for beginPass to set.
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget());
}

// Begins one camera's view: clears its viewport, draws the sky if asked, and loads the lit program
// with the values shared by all meshes of the pass. It can run several times a frame, and it must
// follow the shadow pass to see shadowReady.
void GlDevice::beginPass(const PassSetup& pass) {
    State& s = *s_;
    s.pass = pass;
    ++s.cameraPasses;
    s.viewProjection = pass.projection * pass.view;
    glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget());
    const glm::ivec4& v = pass.viewport;
    glViewport(v.x, v.y, v.z, v.w);
    // A clear ignores the viewport but obeys the scissor, so this box keeps one camera from
    // erasing another's part of the image.
    glScissor(v.x, v.y, v.z, v.w);
    glEnable(GL_SCISSOR_TEST);
    // A blended draw may have left depth writing off, and the clears below would then skip the
    // depth buffer.
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
        case ClearMode::SolidColour:
            glClearColor(pass.clearColour.r, pass.clearColour.g, pass.clearColour.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Sky: {
            // Colour too: a cleared tile need not be loaded from memory on tiled GPUs.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Without depth test or depth writes the sky covers the viewport and leaves depth at
            // its cleared value, so whatever is drawn afterwards lies in front of it.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            s.sky.use();
            setMat4(s.sky, "uInverseViewProjection", glm::inverse(s.viewProjection));
            setVec3(s.sky, "uCameraPosition", pass.cameraPosition);
            setVec3(s.sky, "uZenith", Vec3(pass.skyZenith));
            setVec3(s.sky, "uHorizon", Vec3(pass.skyHorizon));
            setVec3(s.sky, "uGround", Vec3(pass.skyGround));
            // The third component carries the fog switch as 1 or 0.
            setVec3(s.sky, "uFog", {pass.fogStart, pass.fogEnd, pass.fog ? 1.0f : 0.0f});
            setVec3(s.sky, "uFogColour", Vec3(pass.fogColour));
            glBindVertexArray(s.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDepthMask(GL_TRUE);
            break;
        }
        case ClearMode::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearMode::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);

    Program& lit = s.lit;
    // The sky may have left its own program in use. Uniform values stay with their program, so
    // those set from here on hold for every drawMesh of the pass.
    lit.use();
    setMat4(lit, "uViewProjection", s.viewProjection);
    setVec3(lit, "uLightDirection", math::normalized(pass.lightDirection));
    setVec3(lit, "uLightColour", pass.lightColour);
    setVec3(lit, "uAmbient", pass.ambient);
    setVec3(lit, "uCameraPosition", pass.cameraPosition);
    setVec3(lit, "uFog", {pass.fogStart, pass.fogEnd, pass.fog ? 1.0f : 0.0f});
    setVec3(lit, "uFogColour", Vec3(pass.fogColour));
    glUniform1i(lit.at("uPointCount"), pass.pointLightCount);
    Vec4 positions[4];
    Vec3 colours[4];
    for (int i = 0; i < 4; ++i) {
        // The range travels in w and is raised to at least 0.001, so a zero or negative one does
        // not reach the shader.
        positions[i] = Vec4(pass.pointLights[i].position, std::max(pass.pointLights[i].range, 1e-3f));
        colours[i] = pass.pointLights[i].colour;
    }
    glUniform4fv(lit.at("uPointPosition[0]"), 4, glm::value_ptr(positions[0]));
    glUniform3fv(lit.at("uPointColour[0]"), 4, glm::value_ptr(colours[0]));
    // A map left from an earlier frame is not used: shadows also need a shadow pass completed
    // since beginFrame.
    bool shadows = pass.shadows != ShadowMode::None && s.shadowReady;
    glUniform1i(lit.at("uShadowMode"), shadows ? (pass.shadows == ShadowMode::Soft ? 2 : 1) : 0);
    setMat4(lit, "uShadowMatrix", pass.shadowMatrix);
    // The width of one map texel in texture coordinates: a 2048 map gives 1/2048, about 0.00049.
    // The test avoids dividing by zero before any map exists.
    glUniform1f(lit.at("uShadowTexel"), s.shadowSize > 0 ? 1.0f / s.shadowSize : 0.0f);
    // Looking up a point pushed out along its normal by about a texel keeps surfaces at a grazing
    // angle to the sun from shadowing themselves in texel-sized steps.
    glUniform1f(lit.at("uShadowNormalOffset"), 1.5f * pass.shadowTexelSize);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? s.shadowDepth : s.dummyShadow);
    // Later texture uploads and binds act on the active unit, so unit 0 has to be active again
    // when this returns.
    glActiveTexture(GL_TEXTURE0);
}

// Draws count copies of a mesh in one call, one per matrix in models. In the shadow pass the
// material is ignored and the shadow program draws; otherwise the lit program combines the pass
// values from beginPass with the material's own.
void GlDevice::drawMesh(const Mesh& mesh, const Material& material, const Mat4* models, std::size_t count) {
    State& s = *s_;
    if (count == 0 || mesh.indices().empty()) return;
    GlMesh& gpu = s.mesh(mesh);
    s.uploadInstances(models, count);
    auto indexCount = static_cast<GLsizei>(mesh.indices().size());
    if (s.inShadowPass) {
        glBindVertexArray(gpu.vao);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        return;
    }
    Program& lit = s.lit;
    // A dynamic batch may have switched programs since beginPass; the pass uniforms are still
    // stored in this one.
    lit.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture(material.mainTexture.get()));
    setVec4(lit, "uColour", material.colour);
    setVec3(lit, "uEmission", Vec3(material.emissionColour));
    // Scale in xy and offset in zw: scale (2, 2) with offset (0.5, 0) is sent as (2, 2, 0.5, 0).
    setVec4(lit, "uUvTransform", {material.mainTextureScale, material.mainTextureOffset});
    glUniform1i(lit.at("uUnlit"), material.shading == Material::Shading::Unlit ? 1 : 0);
    glUniform1i(lit.at("uReceiveShadows"), material.receiveShadows ? 1 : 0);
    s.setBlend(material.blend);
    if (material.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(gpu.vao);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

// Draws geometry that is uploaded anew for each call. A batch with a null list or no indices is
// skipped.
void GlDevice::drawDynamic(const DynamicBatch& batch) {
    State& s = *s_;
    if (!batch.vertices || !batch.indices || batch.indices->empty()) return;
    s.dynamic.use();
    // beginPass gives the camera matrix to the lit program, so this program gets it here with each
    // batch.
    setMat4(s.dynamic, "uViewProjection", s.viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture(batch.texture));
    s.setBlend(batch.blend);
    if (batch.blend == Material::Blend::Opaque) glDepthMask(GL_TRUE);
    // Turning the test off also stops depth writes in GL, so such a batch shows on top without
    // hiding what is drawn next.
    if (batch.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(s.dynamicVao);
    // The vertex buffer binding is not part of the vertex array and must be made by hand; the
    // index buffer came with the array bound above.
    glBindBuffer(GL_ARRAY_BUFFER, s.dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices->size() * sizeof(DynamicVertex)),
                 batch.vertices->data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices->size() * sizeof(std::uint32_t)),
                 batch.indices->data(), GL_STREAM_DRAW);
    GLenum mode = batch.primitive == DynamicBatch::Primitive::Lines ? GL_LINES : GL_TRIANGLES;
    glDrawElements(mode, static_cast<GLsizei>(batch.indices->size()), GL_UNSIGNED_INT, nullptr);
    // drawMesh sets neither the depth test nor, during a shadow pass, the depth mask, so both are
    // put back here.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Brings the finished scene into the window by the shortest route. A direct frame is already
// there; a multisampled one is resolved first; then the edge filter or a plain blit covers
// whatever still has to be filtered or scaled.
void GlDevice::endScene() {
    State& s = *s_;
    // Blits and clears obey the scissor, so the last camera's box would crop the image.
    glDisable(GL_SCISSOR_TEST);
    int w = s.frame.sceneWidth;
    int h = s.frame.sceneHeight;
    bool fullSize = w == s.frame.width && h == s.frame.height;
    if (s.cameraPasses == 0) {  // nothing drew the scene: no stale image from an earlier frame
        glBindFramebuffer(GL_FRAMEBUFFER, s.drawTarget());
        glViewport(0, 0, w, h);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (s.direct()) return;
    if (s.frame.msaaSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.multisampled.fbo);
        bool toWindow = fullSize && !s.frame.edgeFilter && s.resolveToWindow;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toWindow ? 0 : s.scene.fbo);
        // A multisampled source must be copied between equal rectangles, so any scaling waits for
        // a later step.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (toWindow && glGetError() != GL_NO_ERROR) {
            // Formats the driver will not resolve across: through the scene target from now on.
            s.resolveToWindow = false;
            log::info("multisampled frames resolve through an offscreen target");
            s.scene.ensure(w, h, 0, s.windowFormat);
            toWindow = false;
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.scene.fbo);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // The samples are not needed again: tiled GPUs then skip writing them back to memory.
        const GLenum discard[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
        if (toWindow) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    if (s.frame.edgeFilter) {
        // The filter samples the scene image and writes the window, scaling on the way.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.frame.width, s.frame.height);
        // The depth test is off so that old depth in the window cannot reject the filter's
        // triangle.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        s.edge.use();
        // The step between neighbouring scene pixels, taken from the scene and not the window: for
        // 1280x720 it is 1/1280 by 1/720.
        glUniform2f(s.edge.at("uTexel"), 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.scene.colour);
        glBindVertexArray(s.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_DEPTH_TEST);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal sizes pixels are copied one to one. A 1280x720 scene in a 1920x1080 window is
    // stretched 1.5 times, with linear filtering to smooth the steps.
    glBlitFramebuffer(0, 0, w, h, 0, 0, s.frame.width, s.frame.height, GL_COLOR_BUFFER_BIT,
                      fullSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the overlay at the window's own resolution, whatever the scene size. Call it after
// endScene, which would otherwise cover it.
void GlDevice::draw2D(const DrawList2D& list) {
    State& s = *s_;
    if (list.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.frame.width, s.frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    s.setBlend(Material::Blend::Alpha);
    s.overlay.use();
    glUniform2f(s.overlay.at("uScreen"), static_cast<float>(s.frame.width), static_cast<float>(s.frame.height));
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    // The whole list is uploaded once; each command below draws a range of its indices with its
    // own texture and clip.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawCommand2D& c : list.commands()) {
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            auto x = static_cast<GLint>(std::floor(c.clip->x));
            // Clip rectangles measure y from the top, GL from the bottom. In a 720 high window a
            // clip at y 100 with height 50 starts at 720 - 150 = 570.
            auto y = static_cast<GLint>(std::floor(s.frame.height - (c.clip->y + c.clip->height)));
            glScissor(x, y, static_cast<GLsizei>(std::ceil(c.clip->width)),
                      static_cast<GLsizei>(std::ceil(c.clip->height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, s.texture(c.texture));
        // The last argument is a byte offset into the index buffer: a firstIndex of 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
    }
    // setBlend turned depth writing off and the last command may have left a clip on; either would
    // spoil the clears of a later frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Returns the average milliseconds for one fill, or 0.0 if the target cannot be made: 12 ms for
// the six fills gives 2. It leaves the window bound with a 1280x720 viewport and waits for the
// GPU, so call it between frames; beginFrame sets both again.
double GlDevice::measureFillMs() {
    // The sky shader over a 1280x720 target, a few times: fill rate is what the levels spend.
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    constexpr int kFills = 6;
    State& s = *s_;
    Target probe;
    if (!probe.ensure(kWidth, kHeight, 0)) {
        probe.release();
        return 0.0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, probe.fbo);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    s.sky.use();
    setMat4(s.sky, "uInverseViewProjection", Mat4(1.0f));
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);  // warm-up: shader compile and first-use costs
    // Waits until the warm-up is finished, so that its cost falls before the clock starts.
    glFinish();
    const std::uint64_t start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kFills; ++i) glDrawArrays(GL_TRIANGLES, 0, 3);
    // Draw calls merely queue work. Without this wait the clock would measure the queuing and not
    // the filling.
    glFinish();
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency()) / kFills;
    probe.release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return ms;
}

void GlDevice::endFrame() {
    State& s = *s_;
    glBindVertexArray(0);
    // Reads one pending error, whichever call since the last check raised it.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR && !s.reportedError) {
        log::error("GL error 0x{:x} during a frame", error);
        s.reportedError = true;
    }
}

// Copies the window's image as RGBA bytes with the top row first, sized by the last beginFrame.
// Call it before presenting, since the back buffer's contents are undefined afterwards. On a GL
// error it returns false and leaves rgba untouched, though width and height are already set.
bool GlDevice::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = *s_;
    width = s.frame.width;
    height = s.frame.height;
    // The cast comes first so that the product is computed in size_t and cannot overflow int.
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(bottomUp.size());
    // GL delivers the bottom row first. With a height of 3, output row 0 takes source row 2, row 1
    // stays, and row 2 takes row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return true;
}

}  // namespace host
