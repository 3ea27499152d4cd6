#include "PassMesh.h"

#include "Gl.h"

#include "MeshBuilder.h"

namespace tb::render {

unsigned instancedVertexArray(const PassMesh& mesh, unsigned instances, std::size_t stride,
                              std::initializer_list<int> components) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    GLuint loc = 2;
    std::size_t offset = 0;
    for (int n : components) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(loc, 1);
        ++loc;
        offset += sizeof(float) * static_cast<std::size_t>(n);
    }
    glBindVertexArray(0);
    return vao;
}

}  // namespace tb::render
