#include "LightBeams.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include "Gl.h"

namespace tb::render {

namespace {

// A beam's mesh runs from its lamp at z = 0 to where it lands at z = 1. Worked out per vertex,
// like the rest of the picture: the software rasterizer pays per pixel. Haze right in front of
// the lens would veil the whole picture, so a beam fades out as the eye comes near its axis
// (uNear: the distances where it is gone and where it is whole), and is not drawn at all once
// it has.
constexpr const char* kBeamVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uNear;
out vec3 vGlow;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                   dot(aModel[2].xyz, aModel[2].xyz));
    vec3 n = normalize(mat3(aModel) * (aNormal / max(s2, vec3(1e-8))));
    float through = abs(dot(n, normalize(uEye - world.xyz)));
    float along = clamp(aPos.z, 0.0, 1.0);
    float fade = mix(1.0, 0.15, along) * smoothstep(0.0, 0.06, along);
    vec3 lamp = aModel[3].xyz, axis = aModel[2].xyz;
    float t = clamp(dot(uEye - lamp, axis) / dot(axis, axis), 0.0, 1.0);
    fade *= smoothstep(uNear.x, uNear.y, length(uEye - (lamp + axis * t)));
    vGlow = aColor.rgb * (aColor.a * through * through * fade);
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kBeamFs = R"(
in vec3 vGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vGlow, 1.0);
}
)";

constexpr std::uint8_t kDrawn = 1;
constexpr float kGoneM = 3.0f;
constexpr float kFullM = 6.0f;

// How far the eye is from a beam's axis, from its lamp (z = 0) to where it lands (z = 1).
float axisDistanceM(const Mat4& model, Vec3 eye) {
    const Vec3 lamp(model[3]), axis(model[2]);
    const float t = std::clamp(glm::dot(eye - lamp, axis) / glm::dot(axis, axis), 0.0f, 1.0f);
    return glm::length(eye - (lamp + axis * t));
}

}  // namespace

LightBeams::~LightBeams() {
    if (program_) glDeleteProgram(program_);
}

bool LightBeams::init(ShaderTarget target) {
    if (tried_) return ready();
    tried_ = true;
    program_ = passProgram(target, kBeamVs, kBeamFs, "light beams");
    return ready();
}

void LightBeams::begin() {
    batches_.clear();
    stats_ = PassStats{};
}

void LightBeams::add(const PassMesh& mesh, const Mat4& model, const Vec4& colour) {
    if (mesh.vbo && program_) batches_.add(mesh, model, colour, kDrawn);
}

void LightBeams::draw(const Mat4& viewProj, Vec3 eye) {
    // Those the eye is in or next to add nothing, and would cost the most pixels.
    bool any = false;
    for (PassBatches::Entry& e : batches_.entries()) {
        if (axisDistanceM(e.in.model, eye) <= kGoneM) e.tags = 0;
        any = any || e.tags != 0;
    }
    if (!any) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Both walls of a beam add up: it is brighter down its middle, as a lit column of haze is.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glUniform3fv(glGetUniformLocation(program_, "uEye"), 1, glm::value_ptr(eye));
    glUniform2f(glGetUniformLocation(program_, "uNear"), kGoneM, kFullM);
    batches_.draw(kDrawn, stats_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace tb::render
