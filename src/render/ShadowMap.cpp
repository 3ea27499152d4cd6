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
// shade lands on the same depth as the surface under it.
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
    float facing = dot(n, -uKeyDir);
    // A face turned from the light is already dark in the lit pass: only faces it reaches are
    // shaded, and those grazing it fade, where the map's depth is least sure.
    vFacing = smoothstep(0.15, 0.45, facing);
    vec4 l = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    vLight = l.xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kShadeFs = R"(
in vec3 vLight;
in float vFacing;
uniform highp sampler2DShadow uMap;
uniform float uSoft;
uniform float uShade;
layout(location = 0) out vec4 fragColor;
// A disc of taps, each filtered between four texels by the comparison itself.
const vec2 kTaps[8] = vec2[8](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893));
void main() {
    float lit = 0.0;
    for (int i = 0; i < 8; ++i)
        lit += texture(uMap, vec3(vLight.xy + kTaps[i] * uSoft, vLight.z));
    lit *= 1.0 / 8.0;
    // Past the map's edge the light is unblocked.
    vec2 edge = min(vLight.xy, 1.0 - vLight.xy);
    float inside = step(0.0, min(edge.x, edge.y)) * step(vLight.z, 1.0);
    float shadow = (1.0 - lit) * vFacing * inside;
    fragColor = vec4(vec3(1.0 - uShade * shadow), 1.0);
}
)";

GLuint compileStage(GLenum stage, const std::string& src) {
    GLuint s = glCreateShader(stage);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        logError(std::string("shadow map: a shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(ShaderTarget target, const char* vs, const char* fs) {
    const GLuint v =
        compileStage(GL_VERTEX_SHADER, ShaderSource::build(target, ShaderStage::Vertex, vs));
    const GLuint f =
        compileStage(GL_FRAGMENT_SHADER, ShaderSource::build(target, ShaderStage::Fragment, fs));
    GLuint p = 0;
    if (v && f) {
        p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            logError(std::string("shadow map: a shader does not link: ") + log);
            glDeleteProgram(p);
            p = 0;
        }
    }
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return p;
}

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
    for (auto& [vbo, vao] : vaos_) glDeleteVertexArrays(1, &vao);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthTex_) glDeleteTextures(1, &depthTex_);
    for (GLuint p : {depthProgram_, shadeProgram_})
        if (p) glDeleteProgram(p);
}

bool ShadowMap::init(ShaderTarget target) {
    if (ready_ || broken_) return ready_;
    depthProgram_ = link(target, kDepthVs, kDepthFs);
    shadeProgram_ = link(target, kShadeVs, kShadeFs);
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
    glGenBuffers(1, &instanceVbo_);
    ready_ = true;
    return true;
}

void ShadowMap::begin() {
    for (auto& [vbo, b] : batches_) {
        b.casters.clear();
        b.receivers.clear();
    }
    pending_.clear();
    casterSpheres_.clear();
    anyCaster_ = false;
    stats_ = Stats{};
}

void ShadowMap::add(const Mesh& mesh, const Mat4& model, bool caster) {
    if (!mesh.vbo) return;
    const Vec4 sphere = sphereOf(mesh, model);
    Batch& b = batches_[mesh.vbo];
    b.mesh = mesh;
    pending_.push_back({mesh.vbo, sphere, model});
    if (!caster || glm::length(Vec2(sphere.x, sphere.z)) > kReachM) return;
    b.casters.push_back(model);
    casterSpheres_.push_back(sphere);
    const Vec3 lo = Vec3(sphere) - Vec3(sphere.w), hi = Vec3(sphere) + Vec3(sphere.w);
    casterMin_ = anyCaster_ ? glm::min(casterMin_, lo) : lo;
    casterMax_ = anyCaster_ ? glm::max(casterMax_, hi) : hi;
    anyCaster_ = true;
}

unsigned ShadowMap::vaoFor(const Mesh& mesh) {
    auto it = vaos_.find(mesh.vbo);
    if (it != vaos_.end()) return it->second;
    const unsigned vao = instancedVertexArray(mesh, instanceVbo_, sizeof(Mat4), {4, 4, 4, 4});
    vaos_.emplace(mesh.vbo, vao);
    return vao;
}

void ShadowMap::drawInstances(const Batch& b, const std::vector<Mat4>& list) {
    if (list.empty() || b.mesh.indexCount <= 0) return;
    const GLuint vao = vaoFor(b.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Mat4)), list.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(list.size()));
    stats_.drawCalls += 1;
    stats_.triangles += b.mesh.triangles * list.size();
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
    for (const Vec4& cs : casterSpheres_) {
        const Vec3 c(view * Vec4(Vec3(cs), 1.0f));
        lo = glm::min(lo, c - Vec3(cs.w));
        hi = glm::max(hi, c + Vec3(cs.w));
    }
    lo.z -= kFallM;
    for (const Bound& rb : pending_) {
        const Vec3 c(view * Vec4(Vec3(rb.sphere), 1.0f));
        const float r = rb.sphere.w;
        if (c.x + r >= lo.x && c.x - r <= hi.x && c.y + r >= lo.y && c.y - r <= hi.y &&
            c.z - r <= hi.z && c.z + r >= lo.z)
            batches_[rb.vbo].receivers.push_back(rb.model);
    }
    // The same box in the world, for the part of the screen the shade can fall on.
    const Mat4 toWorld = glm::inverse(view);
    for (int i = 0; i < 8; ++i)
        shadowCorners_[i] = Vec3(
            toWorld * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f));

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
    for (const auto& [vbo, b] : batches_) {
        drawInstances(b, b.casters);
        stats_.casters += b.casters.size();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

void ShadowMap::shade(const Mat4& viewProj) {
    if (!ready_ || stats_.casters == 0) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Pulled a hair towards the eye, so it never loses the depth test to the surface it shades.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    // Only the pixels the casters' shadow can reach are shaded again; the rasterizer pays for
    // each of them.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Vec2 lo(1.0f), hi(-1.0f);
    bool framed = true;
    for (const Vec3& corner : shadowCorners_) {
        const Vec4 clip = viewProj * Vec4(corner, 1.0f);
        if (clip.w <= 0.01f) {
            framed = false;  // behind the eye: the whole view
            break;
        }
        const Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (framed) {
        lo = glm::clamp(lo, Vec2(-1.0f), Vec2(1.0f));
        hi = glm::clamp(hi, Vec2(-1.0f), Vec2(1.0f));
        if (lo.x >= hi.x || lo.y >= hi.y) return;
        const Vec2 at(static_cast<float>(viewport[0]), static_cast<float>(viewport[1]));
        const Vec2 size(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
        const Vec2 p0 = at + (lo * 0.5f + 0.5f) * size, p1 = at + (hi * 0.5f + 0.5f) * size;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(p0.x)) - 1,
                  static_cast<GLint>(std::floor(p0.y)) - 1,
                  static_cast<GLsizei>(std::ceil(p1.x - p0.x)) + 3,
                  static_cast<GLsizei>(std::ceil(p1.y - p0.y)) + 3);
    }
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
    for (const auto& [vbo, b] : batches_) {
        drawInstances(b, b.receivers);
        stats_.receivers += b.receivers.size();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace tb::render
