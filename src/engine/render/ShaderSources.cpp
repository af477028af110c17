#include "engine/render/ShaderSources.h"

namespace furrow::shaders {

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
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
out vec3 vShadow;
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
    vDistance = distance(world.xyz, uCameraPosition);
    vec4 shadow = uShadowMatrix * world;
    vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadows;
uniform float uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uFog;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit > 0.5) {
        float sun = max(dot(normalize(vNormal), uSunDirection), 0.0);
        // Outside the shadow map's square everything is lit; inside, four filtered taps.
        if (uShadows > 0.5 && sun > 0.0 && all(greaterThan(vShadow, vec3(0.0))) &&
            all(lessThan(vShadow, vec3(1.0)))) {
            vec2 texel = vec2(1.0) / vec2(textureSize(uShadowMap, 0));
            float lit = 0.0;
            lit += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, -0.5) * texel, vShadow.z));
            lit += texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, -0.5) * texel, vShadow.z));
            lit += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, 0.5) * texel, vShadow.z));
            lit += texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, 0.5) * texel, vShadow.z));
            sun *= mix(0.35, 1.0, lit * 0.25);
        }
        rgb *= uAmbient + uSunColor * sun;
    }
    float fog = uFog.a * clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(rgb, uFog.rgb, fog), albedo.a);
}
)";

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

const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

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
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTanHalf.x * uRight + vNdc.y * uTanHalf.y * uUp);
    float h = dir.y;
    vec3 col = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.6)) : mix(uHorizon, uGround, sqrt(min(-h * 4.0, 1.0)));
    float s = max(dot(dir, uSunDirection), 0.0);
    col += uSunColor * uSun.y * (pow(s, 48.0) + 0.3 * pow(s, 6.0));
    float disc = smoothstep(uSun.x - 0.0004, uSun.x + 0.0004, s);
    col = mix(col, uSunColor * 1.2, disc);
    fragColor = vec4(col, 1.0);
}
)";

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
