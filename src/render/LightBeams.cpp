#include "LightBeams.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include "Gl.h"

#include "platform/core/Log.h"

namespace tb::render {

namespace {

// A beam's mesh runs from its lamp at z = 0 to where it lands at z = 1. Worked out per vertex,
// like the rest of the picture: the software rasterizer pays per pixel.
constexpr const char* kBeamVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uNear;  // the axis's distance from the eye where a beam is gone, and full
out vec3 vGlow;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                   dot(aModel[2].xyz, aModel[2].xyz));
    vec3 n = normalize(mat3(aModel) * (aNormal / max(s2, vec3(1e-8))));
    float through = abs(dot(n, normalize(uEye - world.xyz)));
    float along = clamp(aPos.z, 0.0, 1.0);
    float fade = mix(1.0, 0.15, along) * smoothstep(0.0, 0.06, along);
    // Haze right in front of the lens would veil the whole picture: a beam fades out as the
    // eye comes near its axis (and is not drawn at all once it has).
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

constexpr float kGoneM = 3.0f;
constexpr float kFullM = 6.0f;

// How far the eye is from a beam's axis, from its lamp (z = 0) to where it lands (z = 1).
float axisDistanceM(const Mat4& model, Vec3 eye) {
    const Vec3 lamp(model[3]), axis(model[2]);
    const float t = std::clamp(glm::dot(eye - lamp, axis) / glm::dot(axis, axis), 0.0f, 1.0f);
    return glm::length(eye - (lamp + axis * t));
}

GLuint stage(GLenum kind, const std::string& src) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        logError(std::string("light beams: the shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

LightBeams::~LightBeams() {
    for (auto& [vbo, vao] : vaos_) glDeleteVertexArrays(1, &vao);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (program_) glDeleteProgram(program_);
}

bool LightBeams::init(ShaderTarget target) {
    if (tried_) return ready();
    tried_ = true;
    const GLuint v =
        stage(GL_VERTEX_SHADER, ShaderSource::build(target, ShaderStage::Vertex, kBeamVs));
    const GLuint f =
        stage(GL_FRAGMENT_SHADER, ShaderSource::build(target, ShaderStage::Fragment, kBeamFs));
    if (v && f) {
        GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            program_ = p;
        } else {
            logError("light beams: the shader does not link; no beams");
            glDeleteProgram(p);
        }
    }
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    if (program_) glGenBuffers(1, &instanceVbo_);
    return ready();
}

void LightBeams::begin() {
    for (auto& [vbo, b] : batches_) b.list.clear();
    stats_ = Stats{};
}

void LightBeams::add(const PassMesh& mesh, const Mat4& model, const Vec4& colour) {
    if (!mesh.vbo || !program_) return;
    Batch& b = batches_[mesh.vbo];
    b.mesh = mesh;
    b.list.push_back({model, colour});
}

void LightBeams::draw(const Mat4& viewProj, Vec3 eye) {
    if (!program_) return;
    bool any = false;
    for (const auto& [vbo, b] : batches_) any = any || !b.list.empty();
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
    for (auto& [vbo, b] : batches_) {
        // Those the eye is in or next to add nothing, and would cost the most pixels.
        b.list.erase(std::remove_if(b.list.begin(), b.list.end(),
                                    [&](const Instance& in) {
                                        return axisDistanceM(in.model, eye) <= kGoneM;
                                    }),
                     b.list.end());
        if (b.list.empty() || b.mesh.indexCount <= 0) continue;
        auto it = vaos_.find(vbo);
        if (it == vaos_.end())
            it = vaos_
                     .emplace(vbo, instancedVertexArray(b.mesh, instanceVbo_, sizeof(Instance),
                                                        {4, 4, 4, 4, 4}))
                     .first;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.list.size() * sizeof(Instance)),
                     b.list.data(), GL_STREAM_DRAW);
        glBindVertexArray(it->second);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.list.size()));
        stats_.beams += b.list.size();
        stats_.drawCalls += 1;
        stats_.triangles += b.mesh.triangles * b.list.size();
    }
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace tb::render
