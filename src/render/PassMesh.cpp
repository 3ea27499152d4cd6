/*
 * Collects mesh instances and draws them with one instanced call per mesh, and builds the shader
 * programs for such passes. Adding only records an entry under its mesh's batch; drawing picks the
 * entries whose tags match, streams them through one shared instance buffer and adds to the
 * caller's counts. Drawing leaves the program, blending and depth state to the caller.
 */
#include "PassMesh.h"

#include "Gl.h"

#include <string>

#include "MeshBuilder.h"
#include "platform/core/Log.h"

namespace tb::render {

// Needs the GL context that made these objects to be current, unless nothing was ever drawn.
PassBatches::~PassBatches() {
    for (const Batch& b : batches_)
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

void PassBatches::add(const PassMesh& mesh, const Mat4& model, const Vec4& data,
                      std::uint8_t tags) {
    std::uint32_t at = 0;
    while (at < batches_.size() && batches_[at].mesh.vbo != mesh.vbo) ++at;
    // Entries hold the batch's index, which stays right when the vector grows and moves its
    // elements.
    if (at == batches_.size()) batches_.push_back({mesh});
    // The vbo alone identifies a mesh, so the newest index and triangle counts apply to earlier
    // entries of the batch too.
    batches_[at].mesh = mesh;
    entries_.push_back({{model, data}, at, tags});
}

void PassBatches::draw(std::uint8_t tags, PassStats& stats) {
    if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
    for (std::uint32_t i = 0; i < batches_.size(); ++i) {
        Batch& b = batches_[i];
        scratch_.clear();
        // One shared bit is enough: tags 3 draws in passes 1 and 2, and tags 0 in none.
        for (const Entry& e : entries_)
            if (e.batch == i && (e.tags & tags)) scratch_.push_back(e.in);
        if (scratch_.empty() || b.mesh.indexCount <= 0) continue;
        if (!b.vao) {
            // The mesh's position and normal at 0 and 1, the instance's matrix and data after.
            glGenVertexArrays(1, &b.vao);
            glBindVertexArray(b.vao);
            glBindBuffer(GL_ARRAY_BUFFER, b.mesh.vbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
            // The vertex array records this binding itself, whereas each attribute keeps the
            // GL_ARRAY_BUFFER bound when its pointer is set; hence the instance buffer is bound
            // only after the mesh's attributes.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.mesh.ibo);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // Locations 2 to 5 take the matrix columns and 6 the data, at byte offsets 0, 16, 32,
            // 48 and 64.
            for (GLuint c = 0; c < 5; ++c) {
                glEnableVertexAttribArray(2 + c);
                glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<const void*>(sizeof(Vec4) * c));
                glVertexAttribDivisor(2 + c, 1);
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Replaces the buffer's storage but not its name, so the vertex arrays stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Instance)),
                     scratch_.data(), GL_STREAM_DRAW);
        glBindVertexArray(b.vao);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(scratch_.size()));
        stats.instances += scratch_.size();
        stats.drawCalls += 1;
        stats.triangles += b.mesh.triangles * scratch_.size();
    }
    glBindVertexArray(0);
}

namespace {

GLuint stage(GLenum kind, const std::string& src, const char* name) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        logError(std::string("shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned passProgram(ShaderTarget target, const char* vs, const char* fs, const char* name) {
    // Both stages compile before either is checked, so one run logs the errors of both.
    const GLuint v =
        stage(GL_VERTEX_SHADER, ShaderSource::build(target, ShaderStage::Vertex, vs), name);
    const GLuint f =
        stage(GL_FRAGMENT_SHADER, ShaderSource::build(target, ShaderStage::Fragment, fs), name);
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
            logError(std::string("shader ") + name + " does not link: " + log);
            glDeleteProgram(p);
            p = 0;
        }
    }
    // A linked program keeps working without its shader objects; they go when it is deleted.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return p;
}

}  // namespace tb::render
