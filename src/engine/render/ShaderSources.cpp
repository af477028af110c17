/*
 * Holds the GLSL ES 3.00 sources of the mesh, shadow, sky and batch programs as string constants.
 * The mesh fragment shader applies light, then fog, then the grade; the sky shader also grades
 * last, with the same text, so uGrade and uTint must be set in both programs. The mesh shader's
 * GLOSS block sits inside its LIT block and adds nothing without it. Contrast pivots on 0.5: with
 * uGrade.y at 2, a value of 0.7 becomes 0.9 and 0.3 becomes 0.1. Varyings are matched by name, so
 * a rename has to be made in both shaders of a pair.
 */
#include "engine/render/ShaderSources.h"

namespace furrow::shaders {

// The scene's colour grade, last of all, in the mesh and the sky programs alike.
#define GRADE_FUNCTION                                                                                       \
    "uniform vec3 uGrade;\n"                                                                                 \
    "uniform vec3 uTint;\n"                                                                                  \
    "vec3 grade(vec3 c) {\n"                                                                                 \
    "    c *= uGrade.x;\n"                                                                                   \
    "    c = (c - 0.5) * uGrade.y + 0.5;\n"                                                                  \
    "    float l = dot(c, vec3(0.299, 0.587, 0.114));\n"                                                     \
    "    c = mix(vec3(l), c, uGrade.z) * uTint;\n"                                                           \
    "    return clamp(c, 0.0, 1.0);\n"                                                                       \
    "}\n"

// The sky's glow about the sun, for a cosine `s` from the sun: a tight halo and a wide one
// (s^48 + 0.3 s^6). The fog takes it too, so that fogged ground meets the sky in one colour.
// Powers by multiplying: pow() is two transcendental calls per pixel on a software rasteriser.
#define SUN_GLOW_FUNCTION                                                                                    \
    "float sunGlow(float s) {\n"                                                                             \
    "    float s2 = s * s, s6 = s2 * s2 * s2, s12 = s6 * s6, s48 = s12 * s12 * s12 * s12;\n"                 \
    "    return s48 + 0.3 * s6;\n"                                                                           \
    "}\n"

// The version line must come first in the text, so nothing may stand between the opening bracket
// and it. Locations 3 to 6 are the columns of the model matrix. For a scale of 2 along x, the
// normal's x is divided by 4 and multiplied by 2, which halves it as the inverse transpose would;
// this holds while the axes are perpendicular, and the floor of 1e-12 covers an axis scaled to
// zero. vNormal is not of unit length, so the fragment shader normalises it. vShadow is moved from
// -1..1 to 0..1, the range of texture coordinates and depth: 0.5 becomes 0.75.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in vec4 iSurface;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vToCamera;
out vec3 vShadow;
out vec3 vSurface;
out vec2 vWorldXz;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose; for rotation times scale that is the model
    // matrix with each axis divided by its squared length.
    mat3 m = mat3(model);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = m * (aNormal / s2);
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = iColor;
    vToCamera = uCameraPosition - world.xyz;
    vec4 shadow = uShadowMatrix * world;
    vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
    vSurface = iSurface.xyz;
    vWorldXz = world.xz;
    gl_Position = uViewProjection * world;
}
)";

// Without a version line: the mesh pass puts it first, then the feature switches of the variant
// (LIT, VARIATION, GLOSS). A branch on a per-pixel value still costs both sides where shading
// runs in software, so what a surface does not use is left out of its program altogether.
const char* const kMeshFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vToCamera;
in vec3 vShadow;
in vec3 vSurface; // gloss, emission, ground variation
in vec2 vWorldXz;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform sampler2D uVariation;
uniform float uShadows;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform vec4 uFog;
uniform vec2 uFogRange;
uniform vec3 uFogGlow; // the sky's glow about the sun, so fog meets the sky in one colour
out vec4 fragColor;
)" GRADE_FUNCTION SUN_GLOW_FUNCTION R"(
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
#ifdef VARIATION
    // Soft blotches in world space, two scales in one lookup: no two tiles of the ground look alike.
    float v = texture(uVariation, vWorldXz * 0.0047).r;
    albedo.rgb *= 1.0 + vSurface.z * (v - 0.5) * 1.6;
#endif
    vec3 rgb = albedo.rgb;
    float distanceToCamera = length(vToCamera);
#ifdef LIT
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uSunDirection), 0.0);
    // Outside the shadow map's square everything is lit; inside, four filtered taps.
    float lit = 1.0;
    if (uShadows > 0.5 && sun > 0.0 && all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
        vec2 texel = vec2(1.0) / vec2(textureSize(uShadowMap, 0));
        float taps = 0.0;
        taps += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, -0.5) * texel, vShadow.z));
        taps += texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, -0.5) * texel, vShadow.z));
        taps += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, 0.5) * texel, vShadow.z));
        taps += texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, 0.5) * texel, vShadow.z));
        lit = mix(0.35, 1.0, taps * 0.25);
    }
    // Sky light from above, bounced ground light from below.
    vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
    rgb *= ambient + uSunColor * (sun * lit);
#ifdef GLOSS
    vec3 toCamera = vToCamera / max(distanceToCamera, 1e-4);
    vec3 h = normalize(uSunDirection + toCamera);
    float highlight = pow(max(dot(n, h), 0.0), mix(16.0, 96.0, vSurface.x));
    float edge = 1.0 - max(dot(n, toCamera), 0.0);
    edge *= edge;
    rgb += uSunColor * (highlight * vSurface.x * lit) + uAmbient * (edge * edge * vSurface.x * 0.35);
#endif
    rgb = mix(rgb, albedo.rgb, clamp(vSurface.y, 0.0, 1.0));
#endif
    float fog = uFog.a * clamp((distanceToCamera - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    float s = max(dot(-vToCamera / max(distanceToCamera, 1e-4), uSunDirection), 0.0);
    vec3 fogColor = uFog.rgb + uFogGlow * sunGlow(s);
    fragColor = vec4(grade(mix(rgb, fogColor, fog)), albedo.a);
}
)";

// Uses the mesh shader's locations for position and model matrix, so the same vertex layout can
// feed both. The mesh vertex shader scales and offsets its shadow coordinates itself, so
// uShadowMatrix must be a plain view projection like the one here. When two of the four shadow
// taps pass, the mesh shader keeps 0.35 + 0.65 * 0.5 = 0.675 of the sunlight.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the rasteriser supplies the depth, but GLES still needs a fragment shader to link
// a program. No texture is read, so transparent texels cast a shadow like solid ones.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle whose
// long side passes through (1, 1) and so covers the screen. Its depth is exactly 1, the far plane,
// which a strict less-than test would reject against a buffer cleared to 1.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray of a pixel from the camera's axes and the tangents of its half angles.
// Below the horizon the ground colour comes in fast: half at a height of -0.0625, since sqrt(0.25)
// is 0.5, and full from -0.25 down. The cosine `s` is held at 0 or above because the glow uses
// even powers, which would otherwise show a second glow opposite the sun. uSunDirection must be a
// unit vector towards the sun, or the disc's edge, compared as a cosine, lands at the wrong angle.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDirection;
uniform vec2 uSun; // cosine of the disc's radius, glow strength
out vec4 fragColor;
)" GRADE_FUNCTION SUN_GLOW_FUNCTION R"(
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTanHalf.x * uRight + vNdc.y * uTanHalf.y * uUp);
    float h = dir.y;
    vec3 col = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, sqrt(min(-h * 4.0, 1.0)));
    float s = max(dot(dir, uSunDirection), 0.0);
    col += uSunColor * uSun.y * sunGlow(s);
    float disc = smoothstep(uSun.x - 0.0004, uSun.x + 0.0004, s);
    col = mix(col, uSunColor * 1.2, disc);
    fragColor = vec4(grade(col), 1.0);
}
)";

// Locations 1 and 2 are texture coordinates and colour here, not normal and texture coordinates as
// in the mesh shader, so the two vertex layouts cannot be swapped. There is no model matrix:
// uMatrix must take the positions straight to clip space.
const char* const kBatchVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// No light, fog or grade is applied, so colours come out as given; a white texel shows the vertex
// colour unchanged. Alpha is multiplied as well, and it takes effect through the blending state
// set for the draw.
const char* const kBatchFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace furrow::shaders
