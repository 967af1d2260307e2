/*
 * Provides the GLSL text of the backend's programs, each linked from one vertex and one fragment
 * source. Outputs reach inputs by name, so sources pair where the names agree: texturedFragment
 * fits both dynamicVertex and overlayVertex, while skyFragment and the edge filter both take the
 * vNdc of skyVertex. The lit pair samples a shadow map, which the depth-only shadow pair has to
 * fill first. Each string begins right at its opening bracket because #version must stand on a
 * shader's first line.
 */
#pragma once

// GLSL ES 3.00 sources of the GL backend. Attribute locations: 0 position, 1 normal, 2 uv,
// 3 colour, 4..7 the instance's model matrix columns.
namespace host::glsl {

// The model matrix can leave the normal longer or shorter than 1, so litFragment normalises it.
// Texture scale applies before offset: uv 0.5 with scale 2 and offset 0.25 gives 1.25.
inline constexpr const char* litVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, at unit length, hence the minus sign in the
// diffuse term. Points outside the shadow map or past its far end count as lit. The push along the
// normal and the depth bias both grow towards grazing light, the bias from 0.0005 to 0.0015, to
// keep surfaces from shadowing themselves. Point lights fall off by the square: half the range
// leaves a quarter. Emission is added after lighting, so unlit surfaces get it too, and fog comes
// last: start 50, end 150 and distance 100 mix in half the fog colour.
inline constexpr const char* litFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uMainTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, enabled
uniform vec3 uFogColour;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColour[4];
uniform int uShadowMode;  // 0 none, 1 hard, 2 soft
uniform int uReceiveShadows;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
uniform float uShadowNormalOffset;  // m along the normal
out vec4 fragColour;

float lightVisibility(vec3 n) {
    float facing = abs(dot(n, uLightDirection));
    vec4 p = uShadowMatrix * vec4(vWorld + n * uShadowNormalOffset * (1.0 - 0.5 * facing), 1.0);
    vec3 s = p.xyz / p.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float bias = 0.0005 + 0.001 * (1.0 - facing);
    if (uShadowMode == 1) {
        // Four bilinear comparisons half a texel apart: a 3x3 tent, no staircase edges.
        float h = 0.5 * uShadowTexel;
        return 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-h, -h), s.z - bias)) +
                       texture(uShadowMap, vec3(s.xy + vec2(h, -h), s.z - bias)) +
                       texture(uShadowMap, vec3(s.xy + vec2(-h, h), s.z - bias)) +
                       texture(uShadowMap, vec3(s.xy + vec2(h, h), s.z - bias)));
    }
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(s.xy + vec2(float(x), float(y)) * uShadowTexel, s.z - bias));
    return sum / 9.0;
}

void main() {
    vec4 base = texture(uMainTexture, vUv) * uColour * vColour;
    vec3 colour = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        float visible = (uShadowMode > 0 && uReceiveShadows == 1 && diffuse > 0.0) ? lightVisibility(n) : 1.0;
        vec3 light = uAmbient + uLightColour * diffuse * visible;
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i].xyz - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
            light += uPointColour[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
        colour *= light;
    }
    colour += uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        colour = mix(colour, uFogColour, f);
    }
    fragColour = vec4(colour, base.a);
}
)";

// Reads position and matrix at the same locations as litVertex, so the same buffers can serve both
// passes; uViewProjection is the light's matrix here.
inline constexpr const char* shadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any code here, but an OpenGL ES 3.0 program still needs a fragment
// shader to link.
inline constexpr const char* shadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// No model matrix is applied, so positions must already be in world space.
inline constexpr const char* dynamicVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Vertex colour multiplies alpha as well, so a vertex alpha of 0.5 halves the texture's opacity.
inline constexpr const char* texturedFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uMainTexture;
out vec4 fragColour;
void main() { fragColour = texture(uMainTexture, vUv) * vColour; }
)";

// Turns pixels with y down into clip space with y up: on an 800 by 600 screen (0, 0) becomes (-1,
// 1) and (400, 150) becomes (0, 0.5).
inline constexpr const char* overlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform vec2 uScreen;  // px
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Builds one triangle from gl_VertexID alone, so three vertices are drawn without attributes;
// corners at 3 make it cover the whole -1..1 square. Depth lands at 1, the far plane, so against a
// buffer cleared to 1 a less-than test would drop it, while less-or-equal keeps it.
inline constexpr const char* skyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vNdc = corners[gl_VertexID];
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Unprojects the pixel's far-plane point to get the view direction. The square root speeds up the
// blend above the horizon: dir.y 0.25 is already half zenith. Below it, the ground colour is full
// from dir.y -1/6 down. Fog tints by 0.8 at the horizon and fades out at 0.25 either side.
inline constexpr const char* skyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFog;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 colour = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, min(-dir.y * 6.0, 1.0));
    if (uFog.z > 0.5) colour = mix(colour, uFogColour, clamp(1.0 - abs(dir.y) * 4.0, 0.0, 1.0) * 0.8);
    fragColour = vec4(colour, 1.0);
}
)";

// A luma edge filter in the manner of FXAA: where neighbouring brightness changes sharply, the
// pixel is blended along the edge's direction. Nine texture reads, skipped on flat areas.
inline constexpr const char* edgeFilterFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;  // 1 / scene size
out vec4 fragColour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 m = texture(uScene, uv).rgb;
    float lNW = luma(texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lNE = luma(texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb);
    float lSW = luma(texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lSE = luma(texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb);
    float lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.04, lMax * 0.125)) {
        fragColour = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv - dir * (1.0 / 6.0)).rgb + texture(uScene, uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lB = luma(b);
    fragColour = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace host::glsl
