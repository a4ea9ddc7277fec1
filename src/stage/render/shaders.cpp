/*
 * Holds the GLSL sources of three programs, lit surfaces, shadow casters and sky, as text to be
 * joined before compiling. The prelude has to come first, and the lit and sky fragment sources
 * also need the common part ahead of them because they call ToneMap without defining it. Vertex
 * and fragment sources meet by name: each `in` of a fragment source needs an `out` of the same
 * name and type in its vertex source. The lit and shadow programs share attribute locations, fade
 * pattern and light-space mapping, so a change to one of these belongs in both.
 */
#include "stage/render/shaders.h"

namespace stage::shaders {

// GLSL wants #version before everything except blanks and comments, so nothing can be joined in
// front of this. The precision line matters on GLSL ES, whose fragment shaders have no default
// precision for float; desktop GLSL accepts it without effect.
const char* const kPrelude = "#version 330 core\nprecision highp float;\n";

// Maps linear light to display values, channel by channel: negatives are cut to 0, the curve bends
// bright values towards 1, and the power of 1/2.2 encodes the result. An input of 1 gives 2.54 /
// 3.16, about 0.80, and about 0.91 after encoding; very large inputs reach the clamp at 1. Since
// the result is already encoded, it has to be the last step on a colour: lighting or exposure
// applied after it would work on non-linear values.
const char* const kCommon = R"(
vec3 ToneMap(vec3 x) {
    x = max(x, vec3(0.0));
    vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return pow(mapped, vec3(1.0 / 2.2));
}
)";

// A mat4 attribute takes four locations, so aModel fills 4 to 7 and aFade can start no lower than
// 8. Matrix, fade and colour are attributes and not uniforms, which lets them differ between
// instances of one draw call. Normals go through the inverse transpose to stay perpendicular under
// uneven scale: stretched by 2 along x, the normal (1, 1, 0) becomes (0.5, 1, 0), still at right
// angles to the stretched surface direction (2, -1, 0). The model matrix must therefore be
// invertible. The length is not kept; the fragment shader normalizes.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aOcclusion;
layout(location = 4) in mat4 aModel;
layout(location = 8) in float aFade;
layout(location = 9) in vec3 aColor;
uniform mat4 uViewProjection;
out vec3 vColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vOcclusion;
out float vFade;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vOcclusion = aOcclusion;
    vFade = aFade;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Fade is settled first: in the opaque pass a fade of 0.5 keeps the 8 of every 16 pixels whose
// threshold lies below it, while the blended pass scales alpha. Texels are decoded with a power of
// 2.2, so all shading is linear. Unlit surfaces leave before any light is computed. Light colours
// are multiplied by PI to cancel the division in Shade, so intensity 1 reads as full brightness.
// At half its range a point light keeps (1 - 0.25) squared, about 0.56. uPointCount must not
// exceed the array size of 8, and ranges must be above zero.
const char* const kLitFragment = R"(
in vec3 vColor;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vOcclusion;
in float vFade;
out vec4 fragColor;

uniform vec4 uColor;          // linear, alpha
uniform float uMetallic;
uniform float uSmoothness;
uniform vec3 uEmission;       // linear
uniform int uUnlit;
uniform int uReceiveShadows;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uArenaMask;
uniform vec2 uArenaCenter;    // world x, z
uniform float uArenaRadius;
uniform int uBlended;         // the transparent pass: fade lowers alpha instead of dithering
uniform int uWater;
uniform vec2 uAlphaCenter;    // world x, z
uniform vec2 uAlphaRadius;    // solid within x, gone at y; y of 0 for no shore fade
uniform float uTime;          // game seconds, for moving water

uniform vec3 uEye;
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunColor;
uniform int uHasShadow;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // one texel, in shadow-map coordinates
uniform float uShadowSoftness;
uniform float uShadowWorldTexel;

uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uAmbient;
uniform float uExposure;

uniform int uPointCount;
uniform vec4 uPointPositions[8];  // xyz, range
uniform vec3 uPointColors[8];

const float PI = 3.14159265;

float Bayer(vec2 p) {
    int x = int(mod(p.x, 4.0));
    int y = int(mod(p.y, 4.0));
    int m[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    return (float(m[y * 4 + x]) + 0.5) / 16.0;
}

vec3 SkyAt(vec3 d) {
    float t = d.y;
    if (t >= 0.0)
        return mix(uHorizon, uSky, pow(t, 0.6));
    return mix(uHorizon, uGround, pow(-t, 0.4));
}

float Shadow(vec3 world, vec3 n) {
    if (uHasShadow == 0 || uReceiveShadows == 0)
        return 1.0;
    // Pushed out along the normal by a texel or two against acne.
    float slope = 1.0 - max(dot(n, -uSunDirection), 0.0);
    vec4 p = uShadowMatrix * vec4(world + n * uShadowWorldTexel * (1.0 + 2.0 * slope), 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0)
        return 1.0;
    vec2 disk[16] = vec2[16](vec2(-0.942, -0.399), vec2(0.946, -0.769), vec2(-0.094, -0.929),
                             vec2(0.345, 0.294), vec2(-0.916, 0.458), vec2(-0.815, -0.879),
                             vec2(-0.383, 0.277), vec2(0.975, 0.756), vec2(0.443, -0.975),
                             vec2(0.538, -0.474), vec2(-0.265, -0.419), vec2(0.792, 0.191),
                             vec2(-0.242, 0.997), vec2(-0.814, 0.914), vec2(0.200, 0.786),
                             vec2(0.144, -0.141));
    // Turned by a fine per-pixel noise, so the few taps blur into a smooth edge.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float angle = noise * 6.2831853;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float lit = 0.0;
    for (int i = 0; i < 16; ++i) {
        vec2 offset = turn * disk[i] * uShadowSoftness * uShadowTexel;
        lit += texture(uShadowMap, vec3(c.xy + offset, c.z - 0.0005));
    }
    return lit / 16.0;
}

// Outside the arena dimmed and greyed, with a soft bright rim on its edge.
vec3 ArenaMask(vec3 color) {
    if (uArenaMask == 0)
        return color;
    float d = length(vWorld.xz - uArenaCenter) - uArenaRadius;
    float outside = smoothstep(0.0, 1.5, d);
    float grey = dot(color, vec3(0.3, 0.59, 0.11));
    color = mix(color, vec3(grey) * 0.2, outside * 0.85);
    return color + vec3(1.0, 0.9, 0.6) * 0.25 * (1.0 - smoothstep(0.0, 0.6, abs(d)));
}

// The slope of small crossing waves at a world point, drifting with time.
vec2 WaveSlope(vec2 p) {
    vec2 slope = vec2(0.0);
    vec2 dirs[4] = vec2[4](vec2(0.8, 0.6), vec2(-0.5, 0.87), vec2(0.2, -0.98), vec2(-0.93, -0.37));
    float freq[4] = float[4](1.7, 2.9, 4.3, 6.1);
    for (int i = 0; i < 4; ++i) {
        float phase = dot(dirs[i], p) * freq[i] + uTime * (1.1 + 0.35 * float(i));
        slope += dirs[i] * cos(phase) * (0.09 / (1.0 + float(i)));
    }
    return slope;
}

// One light's share: diffuse plus a GGX highlight.
vec3 Shade(vec3 l, vec3 radiance, vec3 n, vec3 v, float nv, float a2, vec3 f0, vec3 diffuseColor) {
    float nl = max(dot(n, l), 0.0);
    if (nl <= 0.0)
        return vec3(0.0);
    // Where the eye looks straight along the light, l + v is zero.
    vec3 h = l + v;
    h *= inversesqrt(max(dot(h, h), 1e-8));
    float nh = max(dot(n, h), 0.0);
    float d = a2 / (PI * pow(nh * nh * (a2 - 1.0) + 1.0, 2.0));
    float vis = 0.5 / (nl * sqrt(nv * nv * (1.0 - a2) + a2) + nv * sqrt(nl * nl * (1.0 - a2) + a2));
    vec3 f = f0 + (1.0 - f0) * pow(1.0 - max(dot(v, h), 0.0), 5.0);
    return ((1.0 - f) * diffuseColor / PI + d * vis * f) * radiance * nl;
}

void main() {
    if (uBlended == 0 && vFade < 1.0 && vFade <= Bayer(gl_FragCoord.xy))
        discard;
    vec4 base = uColor * vec4(vColor, 1.0);
    if (uBlended != 0)
        base.a *= vFade;
    if (uHasTexture != 0) {
        vec4 texel = texture(uTexture, vUv);
        base *= vec4(pow(texel.rgb, vec3(2.2)), texel.a);
    }
    if (uUnlit != 0) {
        fragColor = vec4(ToneMap(ArenaMask(base.rgb + uEmission) * uExposure), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 v = normalize(uEye - vWorld);
    float shore = 1.0;
    if (uWater != 0) {
        // Tilted by the waves; thin and clear where it meets the shore, a mirror of the sky
        // at a grazing look.
        vec2 slope = WaveSlope(vWorld.xz);
        n = normalize(n + vec3(-slope.x, 0.0, -slope.y));
        if (uAlphaRadius.y > 0.0)
            shore = 1.0 - smoothstep(uAlphaRadius.x, uAlphaRadius.y, length(vWorld.xz - uAlphaCenter));
        float grazing = pow(1.0 - max(dot(n, v), 0.0), 5.0);
        base.a = mix(base.a, 1.0, 0.02 + 0.98 * grazing) * shore;
    }
    float nv = max(dot(n, v), 1e-4);
    float roughness = clamp(1.0 - uSmoothness, 0.04, 1.0);
    float a = roughness * roughness;
    float a2 = a * a;
    vec3 f0 = mix(vec3(0.04), base.rgb, uMetallic);
    vec3 diffuseColor = base.rgb * (1.0 - uMetallic);

    vec3 light = vec3(0.0);
    light += Shade(-uSunDirection, uSunColor * Shadow(vWorld, n) * PI, n, v, nv, a2, f0, diffuseColor);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPositions[i].xyz - vWorld;
        float distance = length(toLight);
        float range = uPointPositions[i].w;
        // Smoothly to nothing at the range, without the steep near fall of a bare bulb.
        float fall = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
        fall *= fall;
        light += Shade(toLight / max(distance, 1e-4), uPointColors[i] * fall * PI, n, v, nv, a2, f0, diffuseColor);
    }

    // Ambient light from the sky above and the ground below, held back by the baked occlusion.
    float occlusion = vOcclusion;
    vec3 irradiance = mix(uGround, mix(uHorizon, uSky, 0.5), n.y * 0.5 + 0.5) * uAmbient;
    vec3 fRough = f0 + (max(vec3(1.0 - roughness), f0) - f0) * pow(1.0 - nv, 5.0);
    vec3 reflection = SkyAt(reflect(-v, n)) * (uWater != 0 ? 1.0 : uAmbient);
    light += (diffuseColor * irradiance * (1.0 - fRough) + reflection * fRough * (1.0 - roughness * 0.7)) * occlusion;
    fragColor = vec4(ToneMap(ArenaMask(light + uEmission) * uExposure), base.a);
}
)";

// Reads position, model matrix and fade from the same locations as the lit vertex shader, so one
// vertex layout serves both. Here uViewProjection is the light's matrix; it has to agree with the
// uShadowMatrix the lit shader uses to look depths up, or shadows land away from their casters.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
layout(location = 8) in float aFade;
uniform mat4 uViewProjection;
out float vFade;
void main() {
    vFade = aFade;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The threshold table is the one in the lit shader's Bayer, but gl_FragCoord counts shadow-map
// texels here. A fade of 0.25 keeps 4 of every 16 texels, and the 16 turned taps of the lit shader
// blur these holes into a lighter shadow. A fade of 0 discards everything, and 1 skips the test.
// The lit shader compares against depth; the colour written is not read there.
const char* const kShadowFragment = R"(
in float vFade;
out vec4 fragColor;
void main() {
    // A faded caster throws a thinner shadow through the same screen-door pattern.
    int x = int(mod(gl_FragCoord.x, 4.0));
    int y = int(mod(gl_FragCoord.y, 4.0));
    int m[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    if (vFade < 1.0 && vFade <= (float(m[y * 4 + x]) + 0.5) / 16.0)
        discard;
    fragColor = vec4(1.0);
}
)";

// Makes one triangle that covers the whole view from gl_VertexID alone, without any vertex
// attribute: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), and clipping cuts off what lies
// outside. It has to be drawn with three vertices. With z equal to w the depth is 1, the far
// plane, so the depth test must accept equal values for the sky to show where depth was cleared to
// 1.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uExposure;
uniform float uCloudCover;    // 0 clear to 1 overcast
uniform vec3 uCloudColor;     // linear, lit side
uniform vec2 uCloudOffset;    // drift of the cloud layer, in its own units
uniform float uCloudScale;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x),
               u.y);
}

float Clouds(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.55;
    for (int i = 0; i < 5; ++i) {
        sum += Noise(p) * amplitude;
        p = mat2(1.6, 1.2, -1.2, 1.6) * p + vec2(3.1, 1.7);
        amplitude *= 0.5;
    }
    return sum;
}

void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 toSun = -uSunDirection;
    float sun = max(dot(d, toSun), 0.0);
    vec3 color = d.y >= 0.0 ? mix(uHorizon, uSky, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    // A warm glow around the sun, widest near the horizon.
    vec3 sunTint = uSunColor / max(max(uSunColor.r, max(uSunColor.g, uSunColor.b)), 1e-3);
    color += sunTint * uHorizon * pow(sun, 6.0) * 0.35 * (1.0 - 0.6 * max(d.y, 0.0));
    float disc = smoothstep(0.9994, 0.9997, sun);
    float cloud = 0.0;
    if (d.y > 0.0 && uCloudCover > 0.0) {
        // A flat layer overhead: its texture at the point where the ray meets it.
        vec2 p = d.xz / (d.y + 0.12) * uCloudScale + uCloudOffset;
        float c = Clouds(p);
        // More cover lowers the threshold the noise must pass; the band above it is the
        // clouds' soft edge. Towards the horizon they thin into haze.
        float threshold = mix(0.78, 0.2, uCloudCover);
        cloud = smoothstep(threshold, threshold + 0.2, c) * smoothstep(0.0, 0.22, d.y);
        // Denser clouds are darker beneath, and the sun lights their edges.
        float thick = smoothstep(threshold + 0.1, threshold + 0.55, c);
        vec3 shade = uCloudColor * mix(1.05, 0.62, thick);
        shade += sunTint * pow(sun, 8.0) * 0.5 * (1.0 - thick);
        color = mix(color, shade, cloud * 0.92);
    }
    color += uSunColor * (disc * 16.0 + pow(sun, 64.0) * 0.25) * (1.0 - cloud);
    fragColor = vec4(ToneMap(color * uExposure), 1.0);
}
)";

}  // namespace stage::shaders
