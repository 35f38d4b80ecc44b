#pragma once
// The renderer's shaders, GLSL ES 3.00 so that WebGL2 runs them unchanged.
namespace render::shaders {

// Lit shapes. Instances carry a 3x4 world matrix by rows, a colour, and (emission, capsule
// stretch). Normals go through the cofactor of the world matrix: the inverse transpose up
// to a factor, right for any scale, at the price of three cross products. Software GL
// spends most of a frame per vertex, so the vertex work and the interpolated outputs are
// kept few; per-instance values are flat.
inline const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 7) in float aStretch;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec2 aExtra;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
flat out vec4 vColor;
flat out float vEmission;
void main() {
    vec4 p = vec4(aPosition.x, aPosition.y + aStretch * aExtra.y, aPosition.z, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    n *= sign(dot(c0, cross(c1, c2)));
    float len = length(n);
    n = len > 1e-12 ? n / len : vec3(0.0, 1.0, 0.0);
    vWorld = world;
    vNormal = n;
    vColor = aColor;
    vEmission = aExtra.x;
    // Sampling a little off the surface along its normal keeps it from shadowing itself.
    vec4 s = uLightViewProj * vec4(world + n * uNormalOffset, 1.0);
    vShadow = s.xyz * 0.5 + 0.5;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Compiled in variants: SHADOWS (sample the shadow map: 1 with four taps, 2 with one) and
// GROUND (the ground's tiles instead of the darkening near the floor), so no pixel pays
// for a branch it never takes.
inline const char* LitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
flat in vec4 vColor;
flat in float vEmission;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uGroundY;
uniform float uOcclusion;
uniform float uOcclusionHeight;
uniform float uGroundTile;
uniform float uPattern;
out vec4 oColor;

float Sunlit() {
#if SHADOWS
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 2
    // One bilinear comparison: four texels, a soft edge of one texel.
    return texture(uShadowMap, p);
#endif
    // Four bilinear comparisons: sixteen texels, a soft edge of about two texels.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));
    return s * 0.25;
#else
    return 1.0;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    // Wrapped diffuse: faces turned from the sun keep some shape instead of going flat.
    float diffuse = clamp(dot(n, uToSun) * 0.85 + 0.15, 0.0, 1.0);
    float lit = 1.0 - uShadowStrength * (1.0 - Sunlit());
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#if GROUND
    vec2 cell = floor(vWorld.xz / uGroundTile);
    base *= 1.0 + (mod(cell.x + cell.y, 2.0) - 0.5) * 2.0 * uPattern;
    oColor = vec4(base * (ambient + uSunColor * diffuse * lit), vColor.a);
#else
    float low = 1.0 - clamp((vWorld.y - uGroundY) / uOcclusionHeight, 0.0, 1.0);
    float ao = 1.0 - uOcclusion * low * (1.0 - clamp(n.y, 0.0, 1.0));
    vec3 color = base * (ambient + uSunColor * diffuse * lit) * ao;
    oColor = vec4(mix(color, base, vEmission), vColor.a);
#endif
}
)";

inline const char* ShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 7) in float aStretch;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 6) in vec2 aExtra;
uniform mat4 uLightViewProj;
void main() {
    vec4 p = vec4(aPosition.x, aPosition.y + aStretch * aExtra.y, aPosition.z, 1.0);
    gl_Position = uLightViewProj * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";

inline const char* ShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Unlit sprites: see SpriteMode for what each mode does with uv and params.
inline const char* SpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec4 aParams;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec4 vColor2;
out vec4 vParams;
void main() {
    vUV = aUV;
    vColor = aColor;
    vColor2 = aColor2;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline const char* SpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec4 vColor2;
in vec4 vParams;
uniform sampler2D uImage;
uniform sampler2D uFont;
out vec4 oColor;

// Coverage of a pixel by the inside of a signed distance (negative inside), anti-aliased
// over one pixel whatever the scale.
float Coverage(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
    int mode = int(vParams.x + 0.5);
    vec4 c = vColor;
    if (mode == 1) {
        c *= texture(uImage, vUV);
    } else if (mode == 2) {
        float d = texture(uFont, vUV).r;
        float w = max(fwidth(d), 1e-5) * 0.7;
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float rim = smoothstep(0.5 - vParams.y - w, 0.5 - vParams.y + w, d);
        float fa = vColor.a * fill;
        float ra = vColor2.a * rim * (1.0 - fa);
        float a = fa + ra;
        c = vec4((vColor.rgb * fa + vColor2.rgb * ra) / max(a, 1e-5), a);
    } else if (mode == 3) {
        vec2 q = abs(vUV) - vParams.yz + vParams.w;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
        c.a *= Coverage(d);
    } else if (mode == 4) {
        float r = length(vUV);
        c.a *= 1.0 - smoothstep(0.3, 1.0, r);
    } else if (mode == 5) {
        float d = abs(length(vUV) - vParams.y) - 0.5 * vParams.z;
        c.a *= Coverage(d);
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

// Stretches the world, drawn at a share of the window's resolution, over the window: one
// triangle that covers the viewport, sampled bilinearly.
inline const char* UpscaleVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline const char* UpscaleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
uniform sampler2D uImage;
out vec4 oColor;
void main() {
    oColor = texture(uImage, vUV);
}
)";

}  // namespace render::shaders
