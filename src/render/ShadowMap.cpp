#include "ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>
#include "Gl.h"

#include "platform/core/Log.h"

namespace tb::render {

namespace {

// The light's box: its eye this far back from the casters along the light, and deep enough
// to reach the ringside floor below them.
constexpr float kLightBackM = 20.0f;
constexpr float kLightDepthM = 40.0f;
constexpr float kMarginM = 1.0f;      // round the casters, for the shadows they throw sideways
constexpr float kBoxStepM = 0.5f;     // the box grows in steps, so its texels hold still
constexpr float kPenumbraM = 0.045f;  // radius of the soft edge's taps
constexpr float kNormalOffsetTexels = 4.0f;
constexpr float kFallM = 2.5f;  // how far past the casters, along the light, a shadow can land
constexpr std::uint8_t kCaster = 1, kReceiver = 2;  // the instances' tags

constexpr const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (aModel * vec4(aPos, 1.0));
}
)";

constexpr const char* kDepthFs = R"(
void main() {}
)";

// The world position and clip position are worked out exactly as the lit pass does, so the
// shade lands on the same depth as the surface under it. A face turned from the light is
// already dark in the lit pass: only faces it reaches are shaded, and those grazing it fade,
// where the map's depth is least sure. (Comments stay out of the shaders' text: it ships.)
constexpr const char* kShadeVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uKeyDir;
uniform float uNormalOffset;
out vec3 vLight;
out float vFacing;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                   dot(aModel[2].xyz, aModel[2].xyz));
    vec3 n = normalize(mat3(aModel) * (aNormal / max(s2, vec3(1e-8))));
    vFacing = smoothstep(0.15, 0.45, dot(n, -uKeyDir));
    vec4 l = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    vLight = l.xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

// A disc of taps, each filtered between four texels by the comparison itself. Nothing is
// drawn near the map's edges (the box has a margin round the casters), so beyond them the
// clamped edge reads as light.
constexpr const char* kShadeFs = R"(
in vec3 vLight;
in float vFacing;
uniform highp sampler2DShadow uMap;
uniform float uSoft;
uniform float uShade;
layout(location = 0) out vec4 fragColor;
const vec2 kTaps[8] = vec2[8](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893));
void main() {
    float lit = 0.0;
    for (int i = 0; i < 8; ++i)
        lit += texture(uMap, vec3(vLight.xy + kTaps[i] * uSoft, vLight.z));
    lit *= 1.0 / 8.0;
    fragColor = vec4(vec3(1.0 - uShade * (1.0 - lit) * vFacing), 1.0);
}
)";

// The bounding sphere of a mesh placed by `model`.
Vec4 sphereOf(const ShadowMap::Mesh& mesh, const Mat4& model) {
    const Vec3 c(model * Vec4(mesh.centre, 1.0f));
    const Vec3 half = 0.5f * mesh.extent;
    const float r = glm::length(Vec3(model[0]) * half.x + Vec3(model[1]) * half.y) +
                    glm::length(Vec3(model[2]) * half.z);
    return {c, r};
}

}  // namespace

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthTex_) glDeleteTextures(1, &depthTex_);
    for (GLuint p : {depthProgram_, shadeProgram_})
        if (p) glDeleteProgram(p);
}

bool ShadowMap::init(ShaderTarget target) {
    if (ready_ || broken_) return ready_;
    depthProgram_ = passProgram(target, kDepthVs, kDepthFs, "shadow map");
    shadeProgram_ = passProgram(target, kShadeVs, kShadeFs, "shadow map");
    if (!depthProgram_ || !shadeProgram_) {
        broken_ = true;
        return false;
    }
    GLint caller = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &caller);
    glGenTextures(1, &depthTex_);
    glBindTexture(GL_TEXTURE_2D, depthTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapPx, kMapPx, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
    if (!ok) {
        logError("shadow map: no depth target; the fighters keep their blob shadows");
        broken_ = true;
        return false;
    }
    ready_ = true;
    return true;
}

void ShadowMap::begin() {
    batches_.clear();
    anyCaster_ = false;
    stats_ = PassStats{};
}

// The instance's data is its bounds: xyz centre, w radius.
void ShadowMap::add(const Mesh& mesh, const Mat4& model, bool caster) {
    if (!mesh.vbo) return;
    const Vec4 sphere = sphereOf(mesh, model);
    caster = caster && glm::length(Vec2(sphere.x, sphere.z)) <= kReachM;
    batches_.add(mesh, model, sphere, caster ? kCaster : 0);
    if (!caster) return;
    const Vec3 lo = Vec3(sphere) - Vec3(sphere.w), hi = Vec3(sphere) + Vec3(sphere.w);
    casterMin_ = anyCaster_ ? glm::min(casterMin_, lo) : lo;
    casterMax_ = anyCaster_ ? glm::max(casterMax_, hi) : hi;
    anyCaster_ = true;
}

bool ShadowMap::drawMap(Vec3 keyDirection) {
    if (!ready_ || !anyCaster_) return false;
    const Vec3 dir = glm::normalize(keyDirection);
    keyDir_ = dir;
    const Vec3 up = std::abs(dir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 right = glm::normalize(glm::cross(dir, up));
    const Vec3 across = glm::cross(right, dir);
    const Vec3 centre = 0.5f * (casterMin_ + casterMax_);
    const float reach = 0.5f * glm::length(casterMax_ - casterMin_) + kMarginM;
    lightHalfM_ = kBoxStepM * std::ceil(reach / kBoxStepM);
    // The box's centre moves by whole texels across the light, so a caster walking about does
    // not make the shadows' edges crawl.
    const float texelM = 2.0f * lightHalfM_ / static_cast<float>(kMapPx);
    const float u = texelM * std::round(glm::dot(centre, right) / texelM);
    const float v = texelM * std::round(glm::dot(centre, across) / texelM);
    const Vec3 snapped = right * u + across * v + dir * glm::dot(centre, dir);
    const Mat4 view = glm::lookAt(snapped - dir * kLightBackM, snapped, across);
    const Mat4 proj =
        glm::ortho(-lightHalfM_, lightHalfM_, -lightHalfM_, lightHalfM_, 0.1f, kLightDepthM);
    lightViewProj_ = proj * view;

    // Only what lies in the casters' shadow is drawn again: across the light within their
    // outline, and beyond the nearest of them along it (the light looks down -z).
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const PassBatches::Entry& e : batches_.entries()) {
        if (!(e.tags & kCaster)) continue;
        const Vec3 c(view * Vec4(Vec3(e.in.data), 1.0f));
        lo = glm::min(lo, c - Vec3(e.in.data.w));
        hi = glm::max(hi, c + Vec3(e.in.data.w));
    }
    lo.z -= kFallM;
    for (PassBatches::Entry& e : batches_.entries()) {
        const Vec3 c(view * Vec4(Vec3(e.in.data), 1.0f));
        const float r = e.in.data.w;
        if (c.x + r >= lo.x && c.x - r <= hi.x && c.y + r >= lo.y && c.y - r <= hi.y &&
            c.z - r <= hi.z && c.z + r >= lo.z)
            e.tags |= kReceiver;
    }
    GLint caller = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &caller);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kMapPx, kMapPx);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces, for the props' open shapes; the slope-scaled offset keeps lit faces clear
    // of their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(glGetUniformLocation(depthProgram_, "uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj_));
    batches_.draw(kCaster, stats_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

void ShadowMap::shade(const Mat4& viewProj) {
    if (!ready_ || stats_.instances == 0) return;
    // Right after the lit batches: their depth test and face culling hold.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Pulled a hair towards the eye, so it never loses the depth test to the surface it shades.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glUseProgram(shadeProgram_);
    glUniformMatrix4fv(glGetUniformLocation(shadeProgram_, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glUniformMatrix4fv(glGetUniformLocation(shadeProgram_, "uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj_));
    glUniform3fv(glGetUniformLocation(shadeProgram_, "uKeyDir"), 1, glm::value_ptr(keyDir_));
    const float texelM = 2.0f * lightHalfM_ / static_cast<float>(kMapPx);
    glUniform1f(glGetUniformLocation(shadeProgram_, "uNormalOffset"), kNormalOffsetTexels * texelM);
    glUniform1f(glGetUniformLocation(shadeProgram_, "uSoft"), kPenumbraM / (2.0f * lightHalfM_));
    glUniform1f(glGetUniformLocation(shadeProgram_, "uShade"), kShade);
    glUniform1i(glGetUniformLocation(shadeProgram_, "uMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthTex_);
    const std::size_t casters = stats_.instances;
    batches_.draw(kReceiver, stats_);
    stats_.instances = casters;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace tb::render
