#include "Renderer.h"

#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "CameraView.h"
#include "MeshBuilder.h"
#include "ParticleBillboards.h"
#include "UiGeometry.h"
#include "platform/Camera.h"
#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/MeshRegistry.h"
#include "platform/Renderable.h"

namespace tb::render {

namespace {

constexpr int kSphereSegments = 20;
constexpr int kCapsuleSegments = 16;
constexpr int kCylinderSegments = 20;
constexpr int kCornerSegments = 2;
constexpr float kShadowMaxAlpha = 0.55f;
constexpr float kShadowFadeHeightM = 2.5f;  // a caster this far above its receiver casts none
constexpr float kShadowLiftM = 0.01f;       // above the receiver, against z-fighting

// --- shaders -------------------------------------------------------------------------------

// Lighting and fog are worked out per vertex: the software rasterizer the game must run on
// spends most of a frame shading pixels, and the shapes are small enough that a vertex-lit
// picture looks the same. Only the pattern is chosen per pixel.
constexpr const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aColor2;
layout(location = 8) in vec4 aParams;
uniform mat4 uViewProj;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec2 uFog;
uniform vec3 uEye;
uniform vec3 uFogColor;
out vec3 vLocalM;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vParams;
// The pixel is base * vMul + vAdd: light, rim and fog folded into two terms.
out vec3 vMul;
out vec3 vAdd;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    // Inverse-transpose of a rotation times a scale, without an inverse per vertex.
    vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                   dot(aModel[2].xyz, aModel[2].xyz));
    vec3 n = normalize(mat3(aModel) * (aNormal / max(s2, vec3(1e-8))));
    vLocalM = aPos * sqrt(s2);
    vColor = aColor;
    vColor2 = aColor2;
    vParams = aParams;
    vec3 light = vec3(1.0);
    vec3 rim = vec3(0.0);
    if (aParams.z < 0.5) {
        float key = max(dot(n, -uKeyDir), 0.0);
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uEye - world.xyz);
        light = ambient + uKeyColor * key;
        rim = vec3(pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25);
    }
    float fog = clamp((distance(uEye, world.xyz) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vMul = light * (1.0 - fog);
    vAdd = rim * (1.0 - fog) + uFogColor * fog;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFs = R"(
in vec3 vLocalM;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vParams;
in vec3 vMul;
in vec3 vAdd;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = vColor;
    int pattern = int(vParams.x + 0.5);
    if (pattern != 0) {
        float cell = max(vParams.y, 0.001);
        if (pattern == 1) {
            if (mod(floor(vLocalM.y / cell), 2.0) > 0.5) base = vColor2;
        } else if (pattern == 2) {
            if (mod(floor(vLocalM.x / cell) + floor(vLocalM.z / cell), 2.0) > 0.5)
                base = vColor2;
        } else if (vLocalM.y < 0.0) {
            base = vColor2;
        }
    }
    fragColor = vec4(base.rgb * vMul + vAdd, 1.0);
}
)";

// Blobs lie flat on their receiver: instance xyz is the centre, w the radius, plus an alpha.
constexpr const char* kBlobVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aBlob;
layout(location = 3) in float aAlpha;
uniform mat4 uViewProj;
out vec2 vUv;
out float vAlpha;
void main() {
    vUv = aPos.xy * 2.0;
    vAlpha = aAlpha;
    vec3 world = aBlob.xyz + vec3(aPos.x, 0.0, aPos.y) * (2.0 * aBlob.w);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kBlobFs = R"(
in vec2 vUv;
in float vAlpha;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vUv);
    fragColor = vec4(0.0, 0.0, 0.0, vAlpha * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

constexpr const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aCentre;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aPos.xy * 2.0;
    vColor = aColor;
    vec3 world = aCentre.xyz + (uCamRight * aPos.x + uCamUp * aPos.y) * aCentre.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.5, 1.0, length(vUv));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

GLuint compile(GLenum stage, const std::string& src, const char* name) {
    GLuint s = glCreateShader(stage);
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

GLuint program(ShaderTarget target, const char* vs, const char* fs, const char* name) {
    const GLuint v =
        compile(GL_VERTEX_SHADER, ShaderSource::build(target, ShaderStage::Vertex, vs), name);
    const GLuint f =
        compile(GL_FRAGMENT_SHADER, ShaderSource::build(target, ShaderStage::Fragment, fs), name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        logError(std::string("shader ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 color2;
    Vec4 params;  // pattern, cell metres, unlit, unused
};

struct Blob {
    Vec4 centreRadius;
    float alpha;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int revision = 0;
    std::size_t triangles = 0;
};

// Capsules and rounded boxes are built at their size, so round ends stay round under any
// proportions; the other shapes are unit meshes scaled by the matrix.
bool builtAtSize(Renderable::Shape s) {
    return s == Renderable::Shape::Capsule || s == Renderable::Shape::RoundedBox;
}

Mat4 drawMatrix(const Renderable& r) {
    if (!builtAtSize(r.shape)) return r.shapeMatrix();
    return glm::translate(Renderable::posedWorldMatrix(r.entity()), r.offset);
}

// Edges of the shape in world metres (axis-aligned placement assumed: for shadows only).
Vec3 worldSizeM(const Renderable& r, const Mat4& m) {
    Vec3 s(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    if (builtAtSize(r.shape)) s *= r.size;
    if (r.shape == Renderable::Shape::Plane) s.y = 0.0f;
    return s;
}

std::string quantised(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

}  // namespace

struct Renderer::Impl {
    GLuint lit = 0, blob = 0, particle = 0, ui = 0;
    GLuint instanceVbo = 0;
    GLuint blobVao = 0, blobVbo = 0, particleVao = 0, particleVbo = 0, quadVbo = 0, quadIbo = 0;
    GLuint uiVao = 0, uiVbo = 0, atlasTex = 0;
    std::map<std::string, GpuMesh> meshes;
    FontAtlas font;

    // Frame scratch, kept to avoid reallocating every frame.
    std::map<std::string, std::vector<Instance>> batches;
    struct Ordered {
        float distM;
        const std::string* key;
        const std::vector<Instance>* list;
    };
    std::vector<Ordered> order;
    std::vector<Blob> blobs;
    std::vector<Billboard> sprites;
    UiGeometry uiGeometry;

    ~Impl() {
        for (auto& [key, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        const GLuint buffers[] = {instanceVbo, blobVbo, particleVbo, quadVbo, quadIbo, uiVbo};
        glDeleteBuffers(6, buffers);
        const GLuint vaos[] = {blobVao, particleVao, uiVao};
        glDeleteVertexArrays(3, vaos);
        glDeleteTextures(1, &atlasTex);
        for (GLuint p : {lit, blob, particle, ui})
            if (p) glDeleteProgram(p);
    }

    GpuMesh& upload(const MeshData& data, GpuMesh& m) {
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(static_cast<GLuint>(2 + c));
            glVertexAttribPointer(
                static_cast<GLuint>(2 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(sizeof(Vec4) * static_cast<std::size_t>(c)));
            glVertexAttribDivisor(static_cast<GLuint>(2 + c), 1);
        }
        const std::size_t tail[] = {offsetof(Instance, color), offsetof(Instance, color2),
                                    offsetof(Instance, params)};
        for (int i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(static_cast<GLuint>(6 + i));
            glVertexAttribPointer(static_cast<GLuint>(6 + i), 4, GL_FLOAT, GL_FALSE,
                                  sizeof(Instance), reinterpret_cast<const void*>(tail[i]));
            glVertexAttribDivisor(static_cast<GLuint>(6 + i), 1);
        }
        glBindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.revision = data.revision;
        m.triangles = data.triangleCount();
        return m;
    }

    // The mesh for a renderable, built or uploaded on first use; null for a mesh name nobody
    // registered (reported once).
    GpuMesh* meshFor(const Renderable& r, const MeshRegistry& registry, std::string& key) {
        using S = Renderable::Shape;
        switch (r.shape) {
            case S::Box:
                key = "box";
                break;
            case S::Plane:
                key = "plane";
                break;
            case S::Sphere:
                key = "sphere";
                break;
            case S::Cylinder:
                key = "cylinder";
                break;
            case S::Capsule:
                key = "capsule:" + quantised(r.size.x) + ":" + quantised(r.size.y);
                break;
            case S::RoundedBox:
                key = "rbox:" + quantised(r.size.x) + ":" + quantised(r.size.y) + ":" +
                      quantised(r.size.z) + ":" + quantised(r.cornerRadiusM);
                break;
            case S::Mesh:
                key = "mesh:" + r.mesh;
                break;
            case S::None:
                return nullptr;
        }
        auto it = meshes.find(key);
        if (r.shape == S::Mesh) {
            const MeshData* data = registry.find(r.mesh);
            if (!data) {
                if (it == meshes.end()) {
                    logWarning("renderable on '" + r.entity().name() + "': no mesh named '" +
                               r.mesh + "'");
                    meshes[key] = GpuMesh{};  // remembered empty, so the warning comes once
                }
                return nullptr;
            }
            if (it != meshes.end() && it->second.vao && it->second.revision == data->revision)
                return &it->second;
            return &upload(*data, meshes[key]);
        }
        if (it != meshes.end()) return &it->second;
        MeshData data;
        switch (r.shape) {
            case S::Box:
                data = MeshBuilder::box();
                break;
            case S::Plane:
                data = MeshBuilder::plane();
                break;
            case S::Sphere:
                data = MeshBuilder::sphere(kSphereSegments);
                break;
            case S::Cylinder:
                data = MeshBuilder::cylinder(kCylinderSegments);
                break;
            case S::Capsule:
                data = MeshBuilder::capsule(r.size.x, r.size.y, kCapsuleSegments);
                break;
            default:
                data = MeshBuilder::roundedBox(r.size, r.cornerRadiusM, kCornerSegments);
                break;
        }
        return &upload(data, meshes[key]);
    }
};

Renderer::Renderer(ShaderTarget target) : target_(target) {}
Renderer::~Renderer() = default;

bool Renderer::init(const std::filesystem::path& fontPath) {
    impl_ = std::make_unique<Impl>();
    Impl& g = *impl_;
    g.lit = program(target_, kLitVs, kLitFs, "lit");
    g.blob = program(target_, kBlobVs, kBlobFs, "blob");
    g.particle = program(target_, kParticleVs, kParticleFs, "particle");
    g.ui = program(target_, kUiVs, kUiFs, "ui");
    if (!g.lit || !g.blob || !g.particle || !g.ui) return false;

    glGenBuffers(1, &g.instanceVbo);
    const MeshData quad = MeshBuilder::quad();
    glGenBuffers(1, &g.quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(quad.vertices.size() * sizeof(MeshVertex)),
                 quad.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.quadIbo);
    bool quadIndicesUploaded = false;
    // Two vertex arrays share the quad: blobs and particles differ in their instance data.
    auto quadVao = [&](GLuint& vao, GLuint& vbo, std::size_t stride,
                       std::initializer_list<std::pair<int, std::size_t>> attrs) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.quadVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        // Index data goes in with a vertex array bound: the element binding is its state
        // (WebGL2 has no buffer to hold it otherwise).
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.quadIbo);
        if (!quadIndicesUploaded) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(quad.indices.size() * sizeof(std::uint32_t)),
                         quad.indices.data(), GL_STATIC_DRAW);
            quadIndicesUploaded = true;
        }
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        int loc = 2;
        std::size_t offset = 0;
        for (auto [components, bytes] : attrs) {
            glEnableVertexAttribArray(static_cast<GLuint>(loc));
            glVertexAttribPointer(static_cast<GLuint>(loc), components, GL_FLOAT, GL_FALSE,
                                  static_cast<GLsizei>(stride),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribDivisor(static_cast<GLuint>(loc), 1);
            ++loc;
            offset += bytes;
        }
        glBindVertexArray(0);
    };
    quadVao(g.blobVao, g.blobVbo, sizeof(Blob), {{4, sizeof(Vec4)}, {1, sizeof(float)}});
    quadVao(g.particleVao, g.particleVbo, sizeof(Billboard),
            {{4, sizeof(Vec4)}, {4, sizeof(Vec4)}});

    glGenVertexArrays(1, &g.uiVao);
    glBindVertexArray(g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    g.font.load(fontPath);
    std::vector<std::uint8_t> solid(1, 255);
    const bool haveFont = g.font.loaded();
    glGenTextures(1, &g.atlasTex);
    glBindTexture(GL_TEXTURE_2D, g.atlasTex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLsizei side = haveFont ? FontAtlas::kAtlasPx : 1;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE,
                 haveFont ? g.font.pixels().data() : solid.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void Renderer::draw(Scene& scene, Vec2 fb) {
    stats_ = RenderStats{};
    if (!impl_ || !impl_->lit) return;
    Impl& g = *impl_;
    const Lighting& L = lighting;
    glViewport(0, 0, static_cast<GLsizei>(fb.x), static_cast<GLsizei>(fb.y));
    glClearColor(L.fogColor.x, L.fogColor.y, L.fogColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Camera* cam = Camera::main(scene);
    if (cam) {
        const Transform& ct = cam->entity().transform();
        const Vec3 eye = ct.position();
        const Quat rot = ct.rotation();
        const Mat4 viewProj = CameraView::viewProjection(*cam);

        // Collect renderables into batches by mesh, and the blob shadow casters and receivers.
        const MeshRegistry& registry = scene.engine().module<MeshRegistry>();
        for (auto& [key, list] : g.batches) list.clear();
        struct Receiver {
            float topY;
            Vec2 min, max;
            const Renderable* r;
        };
        std::vector<Receiver> receivers;
        std::vector<std::pair<const Renderable*, Mat4>> casters;
        std::string key;
        for (const auto& up : scene.entities()) {
            const Entity& e = *up;
            if (!e.activeInHierarchy()) continue;
            for (Renderable* r : e.getAll<Renderable>()) {
                if (!r->enabled() || r->shape == Renderable::Shape::None) continue;
                GpuMesh* mesh = g.meshFor(*r, registry, key);
                if (!mesh || !mesh->vao) continue;
                const Mat4 m = drawMatrix(*r);
                using S = Renderable::Shape;
                const Vec4 params(static_cast<float>(r->pattern), r->patternCellM,
                                  r->unlit ? 1.0f : 0.0f, 0.0f);
                g.batches[r->instanceGroup + "|" + key].push_back({m, r->color, r->color2, params});
                if (r->castShadow) {
                    casters.emplace_back(r, m);
                } else if (r->shape == S::Plane || r->shape == S::Box ||
                           r->shape == S::RoundedBox) {
                    const Vec3 c(m * Vec4(0, 0, 0, 1));
                    const Vec3 half = 0.5f * worldSizeM(*r, m);
                    receivers.push_back({c.y + half.y,
                                         {c.x - half.x, c.z - half.z},
                                         {c.x + half.x, c.z + half.z},
                                         r});
                }
            }
        }

        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glUseProgram(g.lit);
        glUniformMatrix4fv(glGetUniformLocation(g.lit, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProj));
        glUniform3fv(glGetUniformLocation(g.lit, "uKeyDir"), 1,
                     glm::value_ptr(glm::normalize(L.keyDirection)));
        glUniform3fv(glGetUniformLocation(g.lit, "uKeyColor"), 1, glm::value_ptr(L.keyColor));
        glUniform3fv(glGetUniformLocation(g.lit, "uSky"), 1, glm::value_ptr(L.skyAmbient));
        glUniform3fv(glGetUniformLocation(g.lit, "uGround"), 1, glm::value_ptr(L.groundAmbient));
        glUniform3fv(glGetUniformLocation(g.lit, "uFogColor"), 1, glm::value_ptr(L.fogColor));
        glUniform2f(glGetUniformLocation(g.lit, "uFog"), L.fogStartM, L.fogEndM);
        glUniform3fv(glGetUniformLocation(g.lit, "uEye"), 1, glm::value_ptr(eye));
        // Nearest batches first: the rasterizer tests depth before shading, so whatever the
        // fighters and the ring cover of the stands is never shaded.
        g.order.clear();
        for (auto& [batchKey, list] : g.batches) {
            if (list.empty()) continue;
            float nearest = std::numeric_limits<float>::max();
            for (const Instance& in : list)
                nearest = std::min(nearest, glm::distance(Vec3(in.model[3]), eye));
            g.order.push_back({nearest, &batchKey, &list});
        }
        std::sort(g.order.begin(), g.order.end(),
                  [](const Impl::Ordered& a, const Impl::Ordered& b) { return a.distM < b.distM; });
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
        for (const Impl::Ordered& o : g.order) {
            const std::string& batchKey = *o.key;
            const std::vector<Instance>& list = *o.list;
            const GpuMesh& mesh = g.meshes[batchKey.substr(batchKey.find('|') + 1)];
            glBindBuffer(GL_ARRAY_BUFFER, g.instanceVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                         list.data(), GL_STREAM_DRAW);
            glBindVertexArray(mesh.vao);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(list.size()));
            stats_.drawCalls += 1;
            stats_.instances += list.size();
            stats_.triangles += mesh.triangles * list.size();
        }

        // Blob shadows on the highest receiver below each caster's centre.
        g.blobs.clear();
        for (const auto& [r, m] : casters) {
            const Vec3 c(m * Vec4(0, 0, 0, 1));
            const Receiver* best = nullptr;
            for (const Receiver& rc : receivers)
                if (rc.topY <= c.y && c.x >= rc.min.x && c.x <= rc.max.x && c.z >= rc.min.y &&
                    c.z <= rc.max.y && (!best || rc.topY > best->topY))
                    best = &rc;
            const float floorY = best ? best->topY : 0.0f;
            const float height = c.y - floorY;
            if (height < 0.0f || height > kShadowFadeHeightM) continue;
            const Vec3 sizeM = worldSizeM(*r, m);
            const float radius = 0.6f * std::max(sizeM.x, sizeM.z);
            const float alpha = kShadowMaxAlpha * (1.0f - height / kShadowFadeHeightM);
            g.blobs.push_back({Vec4(c.x, floorY + kShadowLiftM, c.z, radius), alpha});
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        if (!g.blobs.empty()) {
            glUseProgram(g.blob);
            glUniformMatrix4fv(glGetUniformLocation(g.blob, "uViewProj"), 1, GL_FALSE,
                               glm::value_ptr(viewProj));
            glBindBuffer(GL_ARRAY_BUFFER, g.blobVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.blobs.size() * sizeof(Blob)),
                         g.blobs.data(), GL_STREAM_DRAW);
            glBindVertexArray(g.blobVao);
            glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(g.blobs.size()));
            stats_.drawCalls += 1;
            stats_.shadows = g.blobs.size();
            stats_.triangles += 2 * g.blobs.size();
        }

        ParticleBillboards::build(scene, g.sprites);
        if (!g.sprites.empty()) {
            glUseProgram(g.particle);
            glUniformMatrix4fv(glGetUniformLocation(g.particle, "uViewProj"), 1, GL_FALSE,
                               glm::value_ptr(viewProj));
            glUniform3fv(glGetUniformLocation(g.particle, "uCamRight"), 1,
                         glm::value_ptr(rot * Vec3(1, 0, 0)));
            glUniform3fv(glGetUniformLocation(g.particle, "uCamUp"), 1,
                         glm::value_ptr(rot * Vec3(0, 1, 0)));
            glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(g.sprites.size() * sizeof(Billboard)),
                         g.sprites.data(), GL_STREAM_DRAW);
            glBindVertexArray(g.particleVao);
            glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(g.sprites.size()));
            stats_.drawCalls += 1;
            stats_.particles = g.sprites.size();
            stats_.triangles += 2 * g.sprites.size();
        }
    }

    // UI: one vertex stream of quads, bottom widget first, over everything.
    g.uiGeometry.build(scene, fb, g.font);
    const std::vector<UiVertex>& uiVerts = g.uiGeometry.vertices();
    stats_.uiQuads = g.uiGeometry.quadCount();
    if (!uiVerts.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.ui);
        glUniform2f(glGetUniformLocation(g.ui, "uScreen"), fb.x, fb.y);
        glUniform1i(glGetUniformLocation(g.ui, "uAtlas"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.atlasTex);
        glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts.size() * sizeof(UiVertex)),
                     uiVerts.data(), GL_STREAM_DRAW);
        glBindVertexArray(g.uiVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts.size()));
        stats_.drawCalls += 1;
        stats_.triangles += uiVerts.size() / 3;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace tb::render
