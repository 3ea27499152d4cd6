#include "Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <unordered_map>
#include "Gl.h"

#include "CameraView.h"
#include "LightBeams.h"
#include "MeshBuilder.h"
#include "ParticleBillboards.h"
#include "PassMesh.h"
#include "ShadowMap.h"
#include "UiGeometry.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/MeshRegistry.h"
#include "platform/scene/Renderable.h"

namespace tb::render {

namespace {

constexpr int kSphereSegments = 20;
// 16 segments make 8 steps from pole to pole, so step 4 falls on the equator, where the capsule is
// split.
constexpr int kCapsuleSegments = 16;
constexpr int kCylinderSegments = 20;
constexpr int kCornerSegments = 2;
constexpr int kMaxSceneTargetPx = 4096;  // every WebGL2 device takes a target this large
// Opacity in the middle of a blob whose caster's centre is level with the receiver; it falls in a
// straight line to zero at kShadowFadeHeightM.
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
// The ring lights: full light within x metres of the ring's centre, falling to y of it by z
// metres; w brightens the pool in the middle. The stands sit in the falloff's dark.
uniform vec4 uStage;
uniform float uSheen;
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
        // Wrapped a little past the terminator, so the dark side of a limb is not flat.
        float wrapKey = max((dot(n, -uKeyDir) + 0.25) / 1.25, 0.0);
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uEye - world.xyz);
        float r = length(world.xz);
        float lit = 1.0 - smoothstep(uStage.x, uStage.z, r);
        float stage = mix(uStage.y, 1.0, lit) + uStage.w * (1.0 - smoothstep(0.0, uStage.x, r));
        light = (ambient + uKeyColor * mix(key, wrapKey, 0.5)) * stage;
        float glint = pow(max(dot(n, normalize(toEye - uKeyDir)), 0.0), 16.0);
        rim = vec3(pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25 * stage) +
              uKeyColor * (0.45 * glint * aParams.w * uSheen * stage);
    }
    float fog = clamp((distance(uEye, world.xyz) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vMul = light * (1.0 - fog);
    vAdd = rim * (1.0 - fog) + uFogColor * fog;
    gl_Position = uViewProj * world;
}
)";

// Chooses between the two colours per pixel: 1 is bands along y, 2 is checks over x and z, and
// other non-zero patterns colour the lower half. Positions are in metres with the scale already
// applied, so cells keep their size on stretched shapes. GLSL's mod is never negative here: with
// 0.5 m cells, y = -0.2 gives floor(-0.4) = -1 and mod 1, hence the second colour. The colour's
// alpha is ignored and the output is opaque.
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

// vUv runs from -1 to 1 over the quad, so d is 1 at the rim of the disc. The blob keeps full
// strength up to 0.35 of its radius and is gone at the rim, which leaves the quad's corners
// invisible.
constexpr const char* kBlobFs = R"(
in vec2 vUv;
in float vAlpha;
layout(location = 0) out vec4 fragColor;
void main() {
    float d = length(vUv);
    fragColor = vec4(0.0, 0.0, 0.0, vAlpha * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

// Spreads the quad along the camera's right and up axes, so it faces the view from any angle. The
// corners lie at 0.5 from the middle, which makes aCentre.w the full edge length.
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

// Takes positions in pixels with y upwards: on a screen 800 wide, x = 200 becomes 200 / 800 * 2 -
// 1 = -0.5. The sheet flag is flat, so it isn't blended across a triangle.
constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSheet;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vSheet;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSheet = aSheet;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sheet quads take their colour from the texture, tinted by the vertex colour. The others take
// only coverage from the atlas's red channel and keep the vertex colour as it is.
constexpr const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vSheet;
uniform sampler2D uAtlas;
uniform sampler2D uSheet;
layout(location = 0) out vec4 fragColor;
void main() {
    if (vSheet > 0.5)
        fragColor = texture(uSheet, vUv) * vColor;
    else
        fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Copied byte for byte into the instance buffer. The matrix fills attribute locations 2 to 5, one
// per column, and the three vectors take 6, 7 and 8. A change of field order or type has to be
// matched in upload and in the lit vertex shader.
struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 color2;
    Vec4 params;  // pattern, cell metres, unlit, sheen
};

// Read by the blob program as a vec4 followed by a float; the offsets init passes to quadVao
// follow this order.
struct Blob {
    Vec4 centreRadius;
    float alpha;
};

// The cached GL objects of one mesh. A vao of 0 marks an entry that holds nothing to draw, such as
// the one meshFor keeps for an unknown mesh name. `revision` is the MeshData revision last
// uploaded, and a different number in the registry triggers a new upload.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int revision = 0;
    std::size_t triangles = 0;
    // The mesh's bounds in its own frame: where a registered mesh's blob shadow falls and how
    // wide it is (primitives are unit shapes round their origin).
    Vec3 centre{0.0f};
    Vec3 extent{1.0f};
};

// Capsules and rounded boxes are built at their size, so round ends stay round under any
// proportions; the other shapes are unit meshes scaled by the matrix.
bool builtAtSize(Renderable::Shape s) {
    return s == Renderable::Shape::Capsule || s == Renderable::Shape::RoundedBox;
}

// For shapes built at their real size the matrix leaves the size out, because the vertices already
// contain it and scaling again would apply it twice.
Mat4 drawMatrix(const Renderable& r) {
    if (!builtAtSize(r.shape)) return r.shapeMatrix();
    return glm::translate(Renderable::posedWorldMatrix(r.entity()), r.offset);
}

// Edges of the shape in world metres (axis-aligned placement assumed: for shadows only).
Vec3 worldSizeM(const Renderable& r, const Mat4& m) {
    // The length of a matrix column is the scale along that local axis, whatever the rotation.
    // Capsules and rounded boxes need r.size on top, since drawMatrix leaves it out for them.
    Vec3 s(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    if (builtAtSize(r.shape)) s *= r.size;
    if (r.shape == Renderable::Shape::Plane) s.y = 0.0f;
    return s;
}

// The six planes of a view-projection's clip volume, normalised so a point's dot with one is
// its distance in metres, positive inside.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& viewProj) {
        const Mat4 t = glm::transpose(viewProj);
        for (int axis = 0; axis < 3; ++axis) {
            planes[2 * axis] = t[3] + t[axis];
            planes[2 * axis + 1] = t[3] - t[axis];
        }
        for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
    }
    bool outside(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return true;
        return false;
    }
};

std::string quantised(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

}  // namespace

struct Renderer::Impl {
    GLuint lit = 0, blob = 0, particle = 0, ui = 0;
    // One buffer serves all the meshes: their vertex arrays refer to it by name, and drawBatches
    // refills it before each draw call. It must exist before the first upload, which records that
    // name.
    GLuint instanceVbo = 0;
    GLuint blobVao = 0, blobVbo = 0, particleVao = 0, particleVbo = 0, quadVbo = 0, quadIbo = 0;
    GLuint uiVao = 0, uiVbo = 0, atlasTex = 0;
    // Entries stay until destruction, and a std::map never moves them, so the GpuMesh pointers
    // that meshFor hands out remain good while other meshes are added.
    std::map<std::string, GpuMesh> meshes;
    FontAtlas font;

    // Frame scratch, kept to avoid reallocating every frame.
    // Keyed by instance group and mesh; the mesh is kept with its instances so drawing finds
    // it without building its name again.
    struct Batch {
        const GpuMesh* mesh = nullptr;
        std::vector<Instance> list;
    };
    std::map<std::string, Batch> batches;
    std::string batchKey;
    struct Ordered {
        float distM;
        const Batch* batch;
    };
    std::vector<Ordered> order;
    std::vector<Blob> blobs;
    std::vector<Billboard> sprites;
    UiGeometry uiGeometry;

    // Shadow casters and receivers of the batches being collected.
    struct Receiver {
        float topY;
        // A rectangle on the ground: x is world x, and y holds world z.
        Vec2 min, max;
        const Renderable* r;
    };
    std::vector<Receiver> receivers;
    struct Caster {
        const Renderable* r;
        Mat4 m;
        Vec3 centre;  // of the shape's bounds, in its own frame
        Vec3 extent;
    };
    std::vector<Caster> casters;
    std::string meshKey;
    float sheen = 1.0f;
    // The main view's volume while its batches are collected: what lies wholly outside it is
    // left out (vertex work on the CPU for a software rasterizer), its shadow kept.
    std::optional<Frustum> view;
    std::size_t culled = 0;

    // Looked up once: a name lookup a frame is a string search, on the page through JS.
    struct LitUniforms {
        GLint viewProj, keyDir, keyColor, sky, ground, fogColor, fog, eye, stage, sheen;
    } litU{};
    GLint blobViewProj = -1, particleViewProj = -1, particleRight = -1, particleUp = -1;
    GLint uiScreen = -1, uiAtlas = -1, uiSheet = -1;
    void findUniforms();
    ShadowMap shadowMap;
    LightBeams beams;
    bool mapOn = false, beamsOn = false;  // this frame's, by the quality

    // The 3-D view's own target when it is drawn at fewer pixels than the window's.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    // The size the renderbuffers currently have. As long as the request matches, sceneTarget
    // reuses them.
    int sceneW = 0, sceneH = 0;
    bool sceneBroken = false;
    bool sceneTarget(int w, int h);

    // The sprite sheet: portraits drawn by portrait cameras, each in a cell of its own, drawn
    // at twice the cell's size and scaled down for smooth edges.
    static constexpr int kSpriteCellPx = 256;
    // Four by four cells of 256 px make a 1024 × 1024 sheet with room for 16 portraits.
    static constexpr int kSheetColumns = 4;
    static constexpr int kSheetRows = 4;
    static constexpr int kSpriteSupersample = 2;
    // Records which camera a cell was drawn from and at which revision. The portrait is out of
    // date as soon as either differs. The camera pointer is only compared, so it may outlive the
    // camera.
    struct SpriteSlot {
        int cell = 0;
        const Camera* camera = nullptr;
        int revision = 0;
    };
    GLuint sheetTex = 0, sheetFbo = 0, scratchFbo = 0, scratchColor = 0, scratchDepth = 0;
    std::unordered_map<std::string, SpriteSlot> spriteSlots;
    SpriteUvs spriteUvs;
    bool sheetFullReported = false;
    bool sheetBroken = false;
    // Held as Ref because an entity can go away between two scans; drawSprites skips the ones that
    // come back null.
    std::vector<Ref<Camera>> portraitCams;
    // The largest value stands for "not scanned yet", since no entity count equals it.
    std::size_t camScanEntityCount = std::numeric_limits<std::size_t>::max();
    SpriteWants wantedSprites;  // sprites of cameras still to draw; true once the UI showed one
    std::uint64_t sceneSerial = 0;
    static constexpr int kSpritesPerFrame = 4;

    void beginBatches();
    void collect(const Renderable& r, const MeshRegistry& registry, bool shadows);
    // `stage` lights the ring and darkens the hall round it; portraits are lit evenly.
    void drawBatches(const Mat4& viewProj, Vec3 eye, const Lighting& L, RenderStats& stats,
                     bool stage);
    bool makeSheet();
    void drawSprites(Scene& scene, const Lighting& L, RenderStats& stats);

    // Needs the GL context these objects were made in to be current. GL ignores the name 0 in its
    // delete calls, so this also works after an init that stopped early.
    ~Impl() {
        if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
        const GLuint sceneRbs[] = {sceneColor, sceneDepth};
        // The colour and depth buffers are made together in sceneTarget, so testing the first
        // covers both; the portrait scratch pair below works the same way.
        if (sceneColor) glDeleteRenderbuffers(2, sceneRbs);
        if (sheetTex) glDeleteTextures(1, &sheetTex);
        if (sheetFbo) glDeleteFramebuffers(1, &sheetFbo);
        if (scratchFbo) glDeleteFramebuffers(1, &scratchFbo);
        const GLuint rbs[] = {scratchColor, scratchDepth};
        if (scratchColor) glDeleteRenderbuffers(2, rbs);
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

    // Creates the GL objects on the first call and refills the same ones later, so a changed mesh
    // keeps its vertex array. The vertex array records the attribute layout, the index buffer and
    // the instance attributes, which leaves drawBatches only one thing to bind per mesh.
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
        // An attribute pointer captures whichever array buffer is bound when it is set. From here
        // on the attributes have to read instances, so the binding changes before the loop.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // A mat4 attribute takes four consecutive locations, one column each, 16 bytes apart:
        // column 2 is location 4 at offset 32. The divisor of 1 advances them per instance instead
        // of per vertex.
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
        // Unbinding first keeps later index buffer bindings from being recorded in this mesh's
        // vertex array.
        glBindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.revision = data.revision;
        m.triangles = data.triangleCount();
        // Without vertices lo and hi would keep their inverted start values and the extent would
        // be hugely negative, so an empty mesh leaves the bounds as they were.
        if (!data.vertices.empty()) {
            Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const MeshVertex& v : data.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            m.centre = 0.5f * (lo + hi);
            m.extent = hi - lo;
        }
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
                key.assign("mesh:").append(r.mesh);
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
                data = MeshBuilder::plane(Renderer::kPlaneCells);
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

void Renderer::Impl::beginBatches() {
    for (auto& [key, batch] : batches) batch.list.clear();
    view.reset();
    culled = 0;
    receivers.clear();
    casters.clear();
    shadowMap.begin();
    beams.begin();
}

void Renderer::Impl::collect(const Renderable& r, const MeshRegistry& registry, bool shadows) {
    if (!r.enabled() || r.shape == Renderable::Shape::None) return;
    GpuMesh* mesh = meshFor(r, registry, meshKey);
    if (!mesh || !mesh->vao) return;
    const Mat4 m = drawMatrix(r);
    using S = Renderable::Shape;
    const PassMesh pass{mesh->vbo,       mesh->ibo,    mesh->indexCount,
                        mesh->triangles, mesh->centre, mesh->extent};
    if (r.unlit && r.color.w < 1.0f) {  // light in the air, not a solid
        if (shadows && beamsOn) beams.add(pass, m, r.color);
        return;
    }
    const Vec4 params(static_cast<float>(r.pattern), r.patternCellM, r.unlit ? 1.0f : 0.0f,
                      r.sheen);
    // The mesh's box in its own frame, round a sphere grown by the matrix's largest scale.
    const float scale = std::max(std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[1]))),
                                 glm::length(Vec3(m[2])));
    if (view &&
        view->outside(Vec3(m * Vec4(mesh->centre, 1.0f)), 0.5f * glm::length(mesh->extent) * scale))
        ++culled;
    else {
        batchKey.assign(r.instanceGroup).append(1, '|').append(meshKey);
        Batch& batch = batches[batchKey];
        batch.mesh = mesh;
        batch.list.push_back({m, r.color, r.color2, params});
    }
    if (!shadows) return;
    if (mapOn && !r.unlit) shadowMap.add(pass, m, r.castShadow);
    if (r.castShadow) {
        if (r.shape == S::Mesh)
            casters.push_back({&r, m, mesh->centre, mesh->extent});
        else
            casters.push_back({&r, m, Vec3(0.0f), Vec3(1.0f)});
    } else if (r.shape == S::Plane || r.shape == S::Box || r.shape == S::RoundedBox) {
        const Vec3 c(m * Vec4(0, 0, 0, 1));
        const Vec3 half = 0.5f * worldSizeM(r, m);
        receivers.push_back(
            {c.y + half.y, {c.x - half.x, c.z - half.z}, {c.x + half.x, c.z + half.z}, &r});
    }
}

void Renderer::Impl::drawBatches(const Mat4& viewProj, Vec3 eye, const Lighting& L,
                                 RenderStats& stats, bool stage) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUseProgram(lit);
    glUniformMatrix4fv(litU.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(litU.keyDir, 1, glm::value_ptr(glm::normalize(L.keyDirection)));
    glUniform3fv(litU.keyColor, 1, glm::value_ptr(L.keyColor));
    glUniform3fv(litU.sky, 1, glm::value_ptr(L.skyAmbient));
    glUniform3fv(litU.ground, 1, glm::value_ptr(L.groundAmbient));
    glUniform3fv(litU.fogColor, 1, glm::value_ptr(L.fogColor));
    glUniform2f(litU.fog, L.fogStartM, L.fogEndM);
    glUniform3fv(litU.eye, 1, glm::value_ptr(eye));
    if (stage)
        glUniform4f(litU.stage, L.ringLitM, L.hallLight, L.hallDarkM, L.ringPool);
    else
        glUniform4f(litU.stage, 1e6f, 1.0f, 2e6f, 0.0f);
    glUniform1f(litU.sheen, sheen);
    // Nearest batches first: the rasterizer tests depth before shading, so whatever the
    // fighters and the ring cover of the stands is never shaded.
    order.clear();
    for (const auto& [key, batch] : batches) {
        if (batch.list.empty()) continue;
        float nearest = std::numeric_limits<float>::max();
        for (const Instance& in : batch.list)
            nearest = std::min(nearest, glm::distance(Vec3(in.model[3]), eye));
        order.push_back({nearest, &batch});
    }
    std::sort(order.begin(), order.end(),
              [](const Ordered& a, const Ordered& b) { return a.distM < b.distM; });
    // Every mesh's vertex array reads its instances from the one buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (const Ordered& o : order) {
        const std::vector<Instance>& list = o.batch->list;
        const GpuMesh& mesh = *o.batch->mesh;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                     list.data(), GL_STREAM_DRAW);
        glBindVertexArray(mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(list.size()));
        stats.drawCalls += 1;
        stats.instances += list.size();
        stats.triangles += mesh.triangles * list.size();
    }
    glBindVertexArray(0);
}

void Renderer::Impl::findUniforms() {
    auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    litU = {at(lit, "uViewProj"), at(lit, "uKeyDir"),   at(lit, "uKeyColor"), at(lit, "uSky"),
            at(lit, "uGround"),   at(lit, "uFogColor"), at(lit, "uFog"),      at(lit, "uEye"),
            at(lit, "uStage"),    at(lit, "uSheen")};
    blobViewProj = at(blob, "uViewProj");
    particleViewProj = at(particle, "uViewProj");
    particleRight = at(particle, "uCamRight");
    particleUp = at(particle, "uCamUp");
    uiScreen = at(ui, "uScreen");
    uiAtlas = at(ui, "uAtlas");
    uiSheet = at(ui, "uSheet");
}

// Makes the off-screen target ready at the given size and returns false when it can't be used; a
// failure is remembered for good. The framebuffer that was bound for drawing is bound again on
// return.
bool Renderer::Impl::sceneTarget(int w, int h) {
    if (sceneBroken) return false;
    if (sceneFbo && w == sceneW && h == sceneH) return true;
    // The window's framebuffer need not be number 0, as a host toolkit may supply its own, so the
    // binding is read instead of assumed.
    GLint caller = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &caller);
    // The names are made once; after a change of size only the storage behind them is replaced.
    if (!sceneFbo) {
        glGenFramebuffers(1, &sceneFbo);
        glGenRenderbuffers(1, &sceneColor);
        glGenRenderbuffers(1, &sceneDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
    if (!ok) {
        // Said once: the view is then drawn at the window's size, whatever the quality.
        logError("renderer: no framebuffer for the scaled view; drawing at full size");
        sceneBroken = true;
        return false;
    }
    // Recorded only after the completeness check, so a failed size is never taken for a usable
    // one.
    sceneW = w;
    sceneH = h;
    return true;
}

// Creates the 1024 px sheet and a 512 px scratch target with depth, where one portrait at a time
// is drawn before it is scaled into its cell. On failure the objects stay with Impl, whose
// destructor frees them.
bool Renderer::Impl::makeSheet() {
    GLint caller = 0;  // the frame's framebuffer, put back whatever happens here
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &caller);
    const GLsizei w = kSheetColumns * kSpriteCellPx, h = kSheetRows * kSpriteCellPx;
    const GLsizei scratch = kSpriteCellPx * kSpriteSupersample;
    glGenTextures(1, &sheetTex);
    glBindTexture(GL_TEXTURE_2D, sheetTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The smaller levels come with the first portraits; the UI samples no cell before that.
    glGenFramebuffers(1, &sheetFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sheetFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sheetTex, 0);
    const bool sheetOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenRenderbuffers(1, &scratchColor);
    glBindRenderbuffer(GL_RENDERBUFFER, scratchColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, scratch, scratch);
    glGenRenderbuffers(1, &scratchDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, scratchDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, scratch, scratch);
    glGenFramebuffers(1, &scratchFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scratchColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              scratchDepth);
    const bool scratchOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
    if (!sheetOk || !scratchOk) {
        // Said once and never tried again: drawing into an incomplete framebuffer shows nothing
        // and fills the log.
        logError("renderer: no framebuffer for portraits; they show as plain cards");
        sheetBroken = true;
        return false;
    }
    return true;
}

// Draws the portraits that are wanted and new or out of date, within a budget, and publishes their
// places on the sheet in spriteUvs. It leaves the viewport and clear colour changed, and its
// batches remain in the shared lists.
void Renderer::Impl::drawSprites(Scene& scene, const Lighting& L, RenderStats& stats) {
    const MeshRegistry& registry = scene.engine().module<MeshRegistry>();
    bool drew = false;
    GLint caller = 0;  // the framebuffer the frame goes to, put back afterwards
    // A new scene starts the sheet afresh: its cells go to whatever portraits it shows.
    const bool firstFrame = scene.serial() != sceneSerial;
    if (firstFrame) {
        sceneSerial = scene.serial();
        spriteSlots.clear();
        spriteUvs.clear();
        wantedSprites.clear();
        camScanEntityCount = std::numeric_limits<std::size_t>::max();
        sheetFullReported = false;
    }
    // Stands after the reset, so a new scene loses the old scene's texture coordinates even when
    // no sheet can be made.
    if (sheetBroken) return;
    // The cameras are looked for again only when the scene gains or loses entities, so a
    // steady frame walks a short list instead of the whole scene.
    if (scene.entities().size() != camScanEntityCount) {
        camScanEntityCount = scene.entities().size();
        portraitCams.clear();
        for (const auto& up : scene.entities())
            if (Camera* c = up->get<Camera>(); c && !c->targetSprite.empty())
                portraitCams.push_back(c->refAs<Camera>());
    }
    // Only portraits the UI showed are drawn (it marks them in wantedSprites as it lays out):
    // a scene may hold the whole roster's cameras and show two of them, and each costs a few
    // milliseconds on a software rasterizer. A scene's first frame goes out without them, and
    // later frames take a few at a time, so neither start-up nor a screen of portraits stalls;
    // the cards stay empty until drawn.
    int budget = firstFrame ? 0 : kSpritesPerFrame;
    for (const Ref<Camera>& ref : portraitCams) {
        const Camera* cam = ref.get();
        // A camera may have been destroyed, or have lost its sprite name, since the last scan.
        if (!cam || cam->targetSprite.empty()) continue;
        auto it = spriteSlots.find(cam->targetSprite);
        if (it != spriteSlots.end() && it->second.camera == cam &&
            it->second.revision == cam->revision)
            continue;
        // Finds the sprite's mark or adds it as not yet wanted, so that the UI's layout has an
        // entry to set when it shows this sprite.
        const auto wanted = wantedSprites.try_emplace(cam->targetSprite, false).first;
        if (!wanted->second || budget == 0) {
            // Only a sprite that was never drawn gets the placeholder. One that is merely out of
            // date keeps showing its old picture until its turn comes.
            if (it == spriteSlots.end()) spriteUvs[cam->targetSprite] = kSpriteComing;
            continue;
        }
        // The mark is used up by drawing: a later revision is drawn only after the UI has shown
        // the sprite again.
        wantedSprites.erase(wanted);
        --budget;
        if (it == spriteSlots.end()) {
            // Slots are removed only all together, so the current count is always the next free
            // cell.
            const int cell = static_cast<int>(spriteSlots.size());
            if (cell >= kSheetColumns * kSheetRows) {
                if (!sheetFullReported)
                    logWarning("renderer: the sprite sheet is full; '" + cam->targetSprite +
                               "' and later portraits show as plain cards");
                sheetFullReported = true;
                continue;
            }
            // The sheet is made for the first portrait that is really needed, so scenes without
            // any spend no memory on it.
            if (!sheetTex && !makeSheet()) {
                spriteSlots.clear();
                spriteUvs.clear();
                return;
            }
            it = spriteSlots.emplace(cam->targetSprite, SpriteSlot{cell}).first;
        }
        SpriteSlot& slot = it->second;
        // Read once, before this function binds a framebuffer of its own; on a second portrait the
        // binding would already be the sheet's.
        if (!drew) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &caller);
        slot.camera = cam;
        slot.revision = cam->revision;
        // The portrait shows the camera's parent with everything below it. A camera without a
        // parent shows its own subtree.
        const Entity* subject = cam->entity().parent();
        if (!subject) subject = &cam->entity();

        const GLsizei scratch = kSpriteCellPx * kSpriteSupersample;
        glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo);
        glViewport(0, 0, scratch, scratch);
        // The background keeps the clear colour's alpha while the lit shader writes 1, so a clear
        // alpha of 0 cuts the figure out.
        glClearColor(cam->clearColor.x, cam->clearColor.y, cam->clearColor.z, cam->clearColor.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginBatches();
        // The subject is drawn whether active or not: a studio usually hides under an inactive
        // root.
        std::vector<const Entity*> stack{subject};
        while (!stack.empty()) {
            const Entity* e = stack.back();
            stack.pop_back();
            for (Renderable* r : e->getAll<Renderable>()) collect(*r, registry, false);
            for (const Entity* ch : e->children()) stack.push_back(ch);
        }
        // The aspect is 1 because the scratch target and the cell are both square.
        const Mat4 proj =
            glm::perspective(cam->fieldOfViewDeg * kDegToRad, 1.0f, cam->nearClip, cam->farClip);
        drawBatches(proj * cam->viewMatrix(), cam->entity().transform().position(), L, stats,
                    false);

        // Cells fill row by row: cell 6 is column 2 of row 1, so its corner is at (512, 256).
        const GLint x = (slot.cell % kSheetColumns) * kSpriteCellPx;
        const GLint y = (slot.cell / kSheetColumns) * kSpriteCellPx;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scratchFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sheetFbo);
        // At exactly half size, linear filtering samples between four scratch pixels, so each
        // sheet pixel is their average.
        glBlitFramebuffer(0, 0, scratch, scratch, x, y, x + kSpriteCellPx, y + kSpriteCellPx,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // Half a texel in from the cell's edges, so filtering never reaches a neighbour.
        const float sw = static_cast<float>(kSheetColumns * kSpriteCellPx);
        const float sh = static_cast<float>(kSheetRows * kSpriteCellPx);
        // Stored as left, bottom, right, top in texture coordinates. For cell 6 the edges are
        // 512.5, 256.5, 767.5 and 511.5, each divided by 1024.
        spriteUvs[cam->targetSprite] =
            Vec4((static_cast<float>(x) + 0.5f) / sw, (static_cast<float>(y) + 0.5f) / sh,
                 (static_cast<float>(x + kSpriteCellPx) - 0.5f) / sw,
                 (static_cast<float>(y + kSpriteCellPx) - 0.5f) / sh);
        drew = true;
    }
    if (drew) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
        glBindTexture(GL_TEXTURE_2D, sheetTex);
        // Run once after the last portrait, since it rebuilds the smaller levels of the whole
        // sheet, which the minifying filter reads.
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

QualitySettings QualitySettings::of(Quality q) {
    switch (q) {
        // No glints and no blob shadows. The view keeps the window's size: on the software
        // rasterizers a slow machine has, scaling it up again waits for the whole frame and
        // costs more than the pixels it saves.
        case Quality::Low:
            return {1.0f, 0.0f, false, false, false};
        // Drawn at one and a half times the size and filtered down: smooth edges; and the key
        // light's shadow map in place of the blobs.
        case Quality::High:
            return {1.5f, 1.0f, true, true, true};
        default:
            return {1.0f, 1.0f, true};
    }
}

Renderer::Renderer(ShaderTarget target) : target_(target) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// file has.
Renderer::~Renderer() = default;

bool Renderer::init(const std::filesystem::path& fontPath) {
    impl_ = std::make_unique<Impl>();
    Impl& g = *impl_;
    g.lit = passProgram(target_, kLitVs, kLitFs, "lit");
    g.blob = passProgram(target_, kBlobVs, kBlobFs, "blob");
    g.particle = passProgram(target_, kParticleVs, kParticleFs, "particle");
    g.ui = passProgram(target_, kUiVs, kUiFs, "ui");
    if (!g.lit || !g.blob || !g.particle || !g.ui) return false;
    g.findUniforms();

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
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, sheet)));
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
    // The portraits' framebuffers now, while nothing is queued: asking whether one is complete
    // waits for the GPU to finish, and in the browser, asked in a scene's first frames, that
    // froze the page for a tenth of a second.
    g.makeSheet();
    return true;
}

void Renderer::draw(Scene& scene, Vec2 fb) {
    stats_ = RenderStats{};
    if (!impl_ || !impl_->lit) return;
    Impl& g = *impl_;
    const Lighting& L = lighting;
    const QualitySettings qs = QualitySettings::of(quality_);
    g.sheen = qs.sheen;
    g.mapOn = qs.shadowMap && g.shadowMap.init(target_);
    g.beamsOn = qs.beams && g.beams.init(target_);
    g.drawSprites(scene, L, stats_);
    const auto fbW = static_cast<GLsizei>(fb.x), fbH = static_cast<GLsizei>(fb.y);
    const Camera* cam = Camera::main(scene);
    // Fewer pixels for the 3-D view on a slower device: the rasterizer's cost follows them,
    // and the UI on top stays sharp at the window's own size. More on a fast one, filtered
    // down, for smooth edges.
    const auto viewW =
        std::clamp(static_cast<int>(std::lround(fb.x * qs.sceneScale)), 1, kMaxSceneTargetPx);
    const auto viewH =
        std::clamp(static_cast<int>(std::lround(fb.y * qs.sceneScale)), 1, kMaxSceneTargetPx);
    const bool scaled =
        cam && std::abs(qs.sceneScale - 1.0f) > 0.001f && g.sceneTarget(viewW, viewH);
    GLint caller = 0;
    if (scaled) {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &caller);
        glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
        glViewport(0, 0, viewW, viewH);
    } else {
        glViewport(0, 0, fbW, fbH);
    }
    glClearColor(L.fogColor.x, L.fogColor.y, L.fogColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam) {
        const Transform& ct = cam->entity().transform();
        const Vec3 eye = ct.position();
        const Quat rot = ct.rotation();
        const Mat4 viewProj = CameraView::viewProjection(*cam);

        // Collect renderables into batches by mesh, and the blob shadow casters and receivers.
        const MeshRegistry& registry = scene.engine().module<MeshRegistry>();
        g.beginBatches();
        g.view.emplace(viewProj);
        for (const auto& up : scene.entities()) {
            const Entity& e = *up;
            if (!e.activeInHierarchy()) continue;
            for (Renderable* r : e.getAll<Renderable>()) g.collect(*r, registry, true);
        }
        stats_.culled = g.culled;
        // The map goes first, so the view's target is not left and come back to mid-frame.
        const bool mapped = g.mapOn && g.shadowMap.drawMap(L.keyDirection);
        g.drawBatches(viewProj, eye, L, stats_, true);
        if (mapped) {
            g.shadowMap.shade(viewProj);
            stats_.shadowMapCasters = g.shadowMap.stats().instances;
            stats_.drawCalls += g.shadowMap.stats().drawCalls;
            stats_.triangles += g.shadowMap.stats().triangles;
        }
        const auto& receivers = g.receivers;
        const auto& casters = g.casters;

        // Blob shadows on the highest receiver below each caster's centre.
        g.blobs.clear();
        for (const Impl::Caster& cast : casters) {
            const Mat4& m = cast.m;
            const Vec3 c(m * Vec4(cast.centre, 1.0f));
            const Impl::Receiver* best = nullptr;
            for (const Impl::Receiver& rc : receivers)
                if (rc.topY <= c.y && c.x >= rc.min.x && c.x <= rc.max.x && c.z >= rc.min.y &&
                    c.z <= rc.max.y && (!best || rc.topY > best->topY))
                    best = &rc;
            const float floorY = best ? best->topY : 0.0f;
            const float height = c.y - floorY;
            if (height < 0.0f || height > kShadowFadeHeightM) continue;
            const Vec3 sizeM = worldSizeM(*cast.r, m) * cast.extent;
            const float radius = 0.6f * std::max(sizeM.x, sizeM.z);
            const float alpha = kShadowMaxAlpha * (1.0f - height / kShadowFadeHeightM);
            g.blobs.push_back({Vec4(c.x, floorY + kShadowLiftM, c.z, radius), alpha});
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        if (!g.blobs.empty() && qs.shadows && !mapped) {
            glUseProgram(g.blob);
            glUniformMatrix4fv(g.blobViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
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

        if (g.beamsOn) {
            g.beams.draw(viewProj, eye);
            stats_.beams = g.beams.stats().instances;
            stats_.drawCalls += g.beams.stats().drawCalls;
            stats_.triangles += g.beams.stats().triangles;
        }

        ParticleBillboards::build(scene, g.sprites);
        if (!g.sprites.empty()) {
            glUseProgram(g.particle);
            glUniformMatrix4fv(g.particleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(g.particleRight, 1, glm::value_ptr(rot * Vec3(1, 0, 0)));
            glUniform3fv(g.particleUp, 1, glm::value_ptr(rot * Vec3(0, 1, 0)));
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

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(caller));
        glBlitFramebuffer(0, 0, viewW, viewH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(caller));
        glViewport(0, 0, fbW, fbH);
    }

    // UI: one vertex stream of quads, bottom widget first, over everything.
    g.uiGeometry.build(scene, fb, g.font, &g.spriteUvs, &g.wantedSprites);
    const std::vector<UiVertex>& uiVerts = g.uiGeometry.vertices();
    stats_.uiQuads = g.uiGeometry.quadCount();
    if (!uiVerts.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.ui);
        glUniform2f(g.uiScreen, fb.x, fb.y);
        glUniform1i(g.uiAtlas, 0);
        glUniform1i(g.uiSheet, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, g.sheetTex ? g.sheetTex : g.atlasTex);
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
