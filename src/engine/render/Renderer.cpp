/*
 * Draws a world through one camera into an offscreen OpenGL 3.3 target, which Present copies to
 * the window and ReadPixels reads back. Create loads the GL functions, builds two shader programs
 * and uploads the built-in shapes. Each frame goes through Render, which gathers batches on the
 * CPU, writes what affects the picture into a byte key, and issues GL calls only when a draw is
 * forced or the key differs from the last drawn one. A frame runs meshes, world text, canvas,
 * fader, then the multisample resolve. Backend owns the GL objects, so its context must be current
 * for drawing and for destruction.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenFader.h"
#include "engine/log/Log.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/GlApi.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Scales, rotates and then moves a unit shape, using the per-instance attributes 2 to 6 that
// BindInstanceAttributes sets. The w of iPositionLit blends from the plain colour (0) to the lit
// one (1). Ambient follows n.y: a face pointing up gives 1 * 0.5 + 0.5 = 1 and takes pure sky,
// while a wall gives 0.5 and takes an even mix.
constexpr const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iPositionLit;
layout(location = 3) in vec4 iRotation;
layout(location = 4) in vec4 iScale;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
// Lit here, once per vertex: the shapes are boxes and coarse round ones whose faces are flat
// or smooth at this size, and on a software rasteriser the fragments are the frame's cost.
out vec4 vColor;
vec3 rotate(vec4 q, vec3 v) {
    vec3 t = 2.0 * cross(q.xyz, v);
    return v + q.w * t + cross(q.xyz, t);
}
void main() {
    vec3 s = iScale.xyz;
    vec3 world = iPositionLit.xyz + rotate(iRotation, aPosition * s);
    // Normals take the inverse scale (the inverse transpose of a scale is its inverse);
    // a zero axis would divide by zero, and such a shape is flat anyway.
    vec3 safe = mix(s, vec3(1e-6), lessThan(abs(s), vec3(1e-6)));
    vec3 n = normalize(rotate(iRotation, aNormal / safe));
    float direct = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = iColor.rgb * (ambient + uLightColor * direct);
    vec3 rgb = mix(iColor.rgb, lit, iPositionLit.w) + iEmission.rgb;
    vColor = vec4(min(rgb, vec3(1.0)), iColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Lighting is settled per vertex, so the interpolated colour goes straight out; its alpha matters
// to the colour only while Render has blending on.
constexpr const char* kMeshFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// One program serves two layouts: canvas vertices supply only x and y, and GL fills the missing z
// with 0, while world text supplies all three. uMatrix is accordingly either the matrix from Ortho
// or the camera's view projection.
constexpr const char* kSpriteVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A one-channel texture carries coverage in red and scales only alpha: coverage 0.5 with vertex
// alpha 0.8 gives 0.4. uAlphaTexture must match the uploaded format, since a GL_R8 texture sampled
// as colour returns 0 for green and blue.
constexpr const char* kSpriteFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaTexture == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Attribute offsets are passed as byte offsets disguised as pointers, as GL requires.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT
}

// Fills a column-major matrix from canvas pixels (y down) to clip space. On an 800 x 600 canvas, x
// = 800 becomes 800 * 2/800 - 1 = 1 and y = 600 becomes 600 * -2/600 + 1 = -1, the bottom edge.
// Neither size may be zero.
void Ortho(float w, float h, float m[16]) {
    std::fill(m, m + 16, 0.0f);
    m[0] = 2.0f / w;
    m[5] = -2.0f / h;
    m[10] = 1.0f;
    m[12] = -1.0f;
    m[13] = 1.0f;
    m[15] = 1.0f;
}

}  // namespace

// Everything a frame draws, as bytes: equal keys draw equal pixels. Textures count by
// identity and version, since their pixels are uploaded once per version.
class Renderer::FrameKey {
public:
    // Clearing a vector keeps its capacity, so once the keys have grown, building one seldom
    // allocates.
    void Clear() { bytes_.clear(); }
    // Appends the raw bytes of the value. Comparison is therefore bitwise: 0.0 and -0.0 count as
    // different, which costs at most a needless redraw. A pointer inside T would be compared by
    // address, not by what it points to.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::byte*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        // The length goes in first so that neighbouring lists cannot run together: {1, 2} {3} and
        // {1} {2, 3} give different bytes.
        Add(values.size());
        const auto* p = reinterpret_cast<const std::byte*>(values.data());
        bytes_.insert(bytes_.end(), p, p + values.size() * sizeof(T));
    }
    // The pixels stay out of the key, so new pixels under an unchanged version count as no change.
    // A null texture adds two zeros, which keeps the entry's size fixed.
    void AddTexture(const std::shared_ptr<const Texture>& texture) {
        Add(texture ? texture->id() : std::uint64_t{0});
        Add(texture ? texture->version() : std::uint64_t{0});
    }
    bool operator==(const FrameKey&) const = default;

private:
    std::vector<std::byte> bytes_;
};

// Owns the GL objects of one renderer and the function table that reaches them. Names start at 0,
// which GL's delete calls ignore, so Release also works after an Init that stopped halfway.
struct Renderer::Backend {
    Gl::Api gl;
    std::string device;

    GLuint meshProgram = 0;
    GLint uViewProjection = -1, uToLight = -1, uLightColor = -1, uSkyAmbient = -1, uGroundAmbient = -1;
    GLuint spriteProgram = 0;
    GLint uMatrix = -1, uTexture = -1, uAlphaTexture = -1;

    // The vertex array remembers the layout of attributes 0 and 1 and the index buffer; the
    // instance attributes are pointed anew for each draw.
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    // Indexed by the integer value of PrimitiveShape, so the enum must run from 0 without gaps and
    // agree with kPrimitiveShapeCount.
    GpuMesh meshes[kPrimitiveShapeCount];
    // Holds the instances of all mesh batches of a frame back to back.
    GLuint instanceBuffer = 0;

    // Canvas and text need separate vertex arrays because CanvasVertex and TextVertex differ in
    // layout. The fader's quad reuses the canvas set.
    GLuint canvasVao = 0, canvasVbo = 0, canvasIbo = 0;
    GLuint textVao = 0, textVbo = 0, textIbo = 0;
    // One opaque white pixel. Bound where there is no texture, it leaves the vertex colour
    // unchanged when the shader multiplies.
    GLuint whiteTexture = 0;

    // The weak pointer lets PurgeTextures see that the last owner has let go, without the cache
    // keeping the pixels alive itself.
    struct CachedTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
    };
    // Keyed by Texture::id(), so two live textures must not share an id.
    std::unordered_map<std::uint64_t, CachedTexture> textures;

    // Offscreen target: multisampled when samples > 0, resolved into `resolveFbo`.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    // Exists at every sample count: without multisampling it is drawn into directly, otherwise it
    // receives the resolve. Present and ReadPixels read only from here.
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    // No clamped request equals a samples value of -1, so the first EnsureTargets call builds the
    // targets.
    int width = 0, height = 0, samples = -1, maxSamples = 0;
    int errorsLogged = 0;

    ~Backend() { Release(); }

    // Needs the context that made the objects to be current. Emptying the function table at the
    // end makes a second call return at once.
    void Release() {
        // The table is empty after a failed load, which Create clears, or after an earlier
        // Release; then there is no function to call.
        if (gl.DeleteProgram == nullptr) return;
        gl.DeleteProgram(meshProgram);
        gl.DeleteProgram(spriteProgram);
        for (GpuMesh& m : meshes) {
            gl.DeleteVertexArrays(1, &m.vao);
            gl.DeleteBuffers(1, &m.vbo);
            gl.DeleteBuffers(1, &m.ibo);
        }
        gl.DeleteBuffers(1, &instanceBuffer);
        gl.DeleteVertexArrays(1, &canvasVao);
        gl.DeleteBuffers(1, &canvasVbo);
        gl.DeleteBuffers(1, &canvasIbo);
        gl.DeleteVertexArrays(1, &textVao);
        gl.DeleteBuffers(1, &textVbo);
        gl.DeleteBuffers(1, &textIbo);
        gl.DeleteTextures(1, &whiteTexture);
        for (auto& [key, t] : textures) gl.DeleteTextures(1, &t.id);
        textures.clear();
        ReleaseTargets();
        gl = {};
    }

    // Serves shutdown, resizing and failed builds alike. Resetting the size and sample count
    // forces the next EnsureTargets to rebuild, and a resolveFbo of 0 makes Present do nothing and
    // ReadPixels fail.
    void ReleaseTargets() {
        gl.DeleteFramebuffers(1, &msFbo);
        gl.DeleteRenderbuffers(1, &msColor);
        gl.DeleteRenderbuffers(1, &msDepth);
        gl.DeleteFramebuffers(1, &resolveFbo);
        gl.DeleteRenderbuffers(1, &resolveColor);
        gl.DeleteRenderbuffers(1, &resolveDepth);
        msFbo = msColor = msDepth = resolveFbo = resolveColor = resolveDepth = 0;
        width = height = 0;
        samples = -1;
    }

    // On success the caller owns the shader and must delete it; on failure it is deleted here and
    // the driver's log becomes the error text.
    Result<GLuint> Compile(GLenum type, const char* source) {
        const GLuint shader = gl.CreateShader(type);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok == 0) {
            char log[2048] = {};
            gl.GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
            gl.DeleteShader(shader);
            return Result<GLuint>::Failure(std::string("shader compile failed: ") + log);
        }
        return shader;
    }

    // Each failure path deletes what was made before it, so the caller only ever has to keep a
    // linked program.
    Result<GLuint> Link(const char* vs, const char* fs) {
        auto v = Compile(GL_VERTEX_SHADER, vs);
        if (!v) return Result<GLuint>::Failure(v.error());
        auto f = Compile(GL_FRAGMENT_SHADER, fs);
        if (!f) {
            gl.DeleteShader(v.value());
            return Result<GLuint>::Failure(f.error());
        }
        const GLuint program = gl.CreateProgram();
        gl.AttachShader(program, v.value());
        gl.AttachShader(program, f.value());
        gl.LinkProgram(program);
        // GL only marks an attached shader for deletion and frees it with its program, so this is
        // right whether or not the link succeeded.
        gl.DeleteShader(v.value());
        gl.DeleteShader(f.value());
        GLint ok = 0;
        gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == 0) {
            char log[2048] = {};
            gl.GetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
            gl.DeleteProgram(program);
            return Result<GLuint>::Failure(std::string("shader link failed: ") + log);
        }
        return program;
    }

    // Runs once, after the functions are loaded. A failure returns early and leaves the objects
    // built so far to the destructor.
    Status Init() {
        const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
        // The name does more than fill the log: Render passes it to IsSoftwareRenderer to choose
        // the sample count.
        device = renderer ? renderer : "unknown";
        // These queries exist only from GL 3.0 on. An older driver records an error and leaves
        // both at 0, which fails the test below.
        GLint major = 0, minor = 0;
        gl.GetIntegerv(GL_MAJOR_VERSION, &major);
        gl.GetIntegerv(GL_MINOR_VERSION, &minor);
        // The minor number counts only for major 3: 3.2 is refused, 3.3 passes, and so does 4.0
        // despite its smaller minor.
        if (major < 3 || (major == 3 && minor < 3))
            return Fail(std::string("OpenGL 3.3 needed, driver offers ") + (version ? version : "?"));
        gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);

        auto mesh = Link(kMeshVertexShader, kMeshFragmentShader);
        if (!mesh) return Fail(mesh.error());
        meshProgram = mesh.value();
        uViewProjection = gl.GetUniformLocation(meshProgram, "uViewProjection");
        uToLight = gl.GetUniformLocation(meshProgram, "uToLight");
        uLightColor = gl.GetUniformLocation(meshProgram, "uLightColor");
        uSkyAmbient = gl.GetUniformLocation(meshProgram, "uSkyAmbient");
        uGroundAmbient = gl.GetUniformLocation(meshProgram, "uGroundAmbient");
        auto sprite = Link(kSpriteVertexShader, kSpriteFragmentShader);
        if (!sprite) return Fail(sprite.error());
        spriteProgram = sprite.value();
        uMatrix = gl.GetUniformLocation(spriteProgram, "uMatrix");
        uTexture = gl.GetUniformLocation(spriteProgram, "uTexture");
        uAlphaTexture = gl.GetUniformLocation(spriteProgram, "uAlphaTexture");

        gl.GenBuffers(1, &instanceBuffer);
        for (int s = 0; s < kPrimitiveShapeCount; ++s) {
            const PrimitiveMesh data = MakePrimitiveMesh(static_cast<PrimitiveShape>(s));
            GpuMesh& m = meshes[s];
            gl.GenVertexArrays(1, &m.vao);
            gl.GenBuffers(1, &m.vbo);
            gl.GenBuffers(1, &m.ibo);
            gl.BindVertexArray(m.vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                          data.vertices.data(), GL_STATIC_DRAW);
            gl.EnableVertexAttribArray(0);
            gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                   Offset(offsetof(MeshVertex, position)));
            gl.EnableVertexAttribArray(1);
            gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                   Offset(offsetof(MeshVertex, normal)));
            // The bound vertex array stores the index buffer binding, so this must happen while
            // m.vao is bound. Draws then need to bind only the vertex array.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                          data.indices.data(), GL_STATIC_DRAW);
            // A divisor of 1 advances these attributes once per instance instead of once per
            // vertex. Their pointers are left to BindInstanceAttributes, because they depend on
            // where a batch starts in the instance buffer.
            for (GLuint a = 2; a <= 6; ++a) {
                gl.EnableVertexAttribArray(a);
                gl.VertexAttribDivisor(a, 1);
            }
            m.indexCount = static_cast<GLsizei>(data.indices.size());
        }

        // Records a complete layout in a new vertex array, with three position floats for
        // TextVertex or two for CanvasVertex. Both buffers stay empty until Render fills them.
        auto makeSpriteVao = [&](GLuint& vao, GLuint& vbo, GLuint& ibo, bool world) {
            gl.GenVertexArrays(1, &vao);
            gl.GenBuffers(1, &vbo);
            gl.GenBuffers(1, &ibo);
            gl.BindVertexArray(vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
            // Stays attached to this vertex array, so later index uploads reach the right buffer
            // as soon as the array is bound.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            gl.EnableVertexAttribArray(0);
            gl.EnableVertexAttribArray(1);
            gl.EnableVertexAttribArray(2);
            if (world) {
                gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                                       Offset(offsetof(TextVertex, x)));
                gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                                       Offset(offsetof(TextVertex, u)));
                // Normalised bytes: 255 reaches the shader as 1.0.
                gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                                       Offset(offsetof(TextVertex, color)));
            } else {
                gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                                       Offset(offsetof(CanvasVertex, x)));
                gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                                       Offset(offsetof(CanvasVertex, u)));
                gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CanvasVertex),
                                       Offset(offsetof(CanvasVertex, color)));
            }
        };
        makeSpriteVao(canvasVao, canvasVbo, canvasIbo, false);
        makeSpriteVao(textVao, textVbo, textIbo, true);
        gl.BindVertexArray(0);

        const std::uint8_t white[4] = {255, 255, 255, 255};
        gl.GenTextures(1, &whiteTexture);
        gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter expects mipmaps; without this line the texture would be
        // incomplete and would sample as black.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return Ok();
    }

    // Makes the offscreen targets fit the wanted size and sample count, and keeps the existing
    // ones when nothing changed.
    Status EnsureTargets(int w, int h, int wantedSamples) {
        // A wish for 32 samples on a driver offering 8 gives 8, and a negative wish gives 0. The
        // clamped value is what gets compared and stored, so a wish out of reach does not rebuild
        // the targets every frame.
        const int s = std::clamp(wantedSamples, 0, std::min(16, maxSamples));
        if (w == width && h == height && s == samples && resolveFbo != 0) return Ok();
        ReleaseTargets();
        // Makes one framebuffer with colour and depth, multisampled when n > 0. On failure the new
        // names stay in the members, where ReleaseTargets finds them.
        auto makeFbo = [&](GLuint& fbo, GLuint& color, GLuint& depth, int n) -> Status {
            gl.GenFramebuffers(1, &fbo);
            gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
            gl.GenRenderbuffers(1, &color);
            gl.BindRenderbuffer(GL_RENDERBUFFER, color);
            if (n > 0)
                gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, w, h);
            else
                gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
            gl.GenRenderbuffers(1, &depth);
            gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
            if (n > 0)
                gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, w, h);
            else
                gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                return Fail("offscreen framebuffer incomplete");
            return Ok();
        };
        Status st = makeFbo(resolveFbo, resolveColor, resolveDepth, 0);
        // The multisampled target is made only when wanted and once its resolve destination is
        // complete.
        if (st && s > 0) st = makeFbo(msFbo, msColor, msDepth, s);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!st) {
            ReleaseTargets();
            return st;
        }
        // Stored only after success, so a failed attempt is tried again on the next call.
        width = w;
        height = h;
        samples = s;
        return Ok();
    }

    // Goes by the clamped count, so it holds only after EnsureTargets has succeeded.
    GLuint DrawFbo() const { return samples > 0 ? msFbo : resolveFbo; }

    // Returns the GL texture for these pixels, uploading on first use or when the version moved
    // on. A cached texture is returned without being bound, so callers must bind the result
    // themselves.
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture) {
        if (!texture) return whiteTexture;
        // An unknown id creates an entry with name 0, which counts as not yet uploaded. A newer
        // version keeps its GL name and replaces the image behind it.
        CachedTexture& c = textures[texture->id()];
        if (c.id != 0 && c.version == texture->version()) return c.id;
        if (c.id == 0) gl.GenTextures(1, &c.id);
        c.version = texture->version();
        c.source = texture;
        gl.BindTexture(GL_TEXTURE_2D, c.id);
        // Rows are tightly packed. An Alpha8 row 5 pixels wide has 5 bytes, where GL's default
        // alignment of 4 would step 8 bytes per row and skew the image.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = texture->format() == TextureFormat::Alpha8;
        gl.TexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture->width(), texture->height(), 0,
                      alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
        // The filter and mipmap flags are read only during an upload, so changing them takes
        // effect with the texture's next version.
        const GLint mag = texture->linearFilter ? GL_LINEAR : GL_NEAREST;
        const GLint min = texture->mipmaps
                              ? (texture->linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                              : mag;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Has to follow TexImage2D, since the smaller levels are computed from level 0.
        if (texture->mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
        return c.id;
    }

    // Deletes GL textures whose source object is gone. erase already returns the next entry, so
    // the iterator is advanced only in the other branch.
    void PurgeTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                gl.DeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Points attributes 2 to 6 at the first instance of a batch inside the shared buffer. Draw
    // calls accept a base instance only from GL 4.2 on, so the offset goes into the pointers. The
    // calls act on the bound vertex array and capture the bound GL_ARRAY_BUFFER; bind both first.
    void BindInstanceAttributes(std::size_t byteOffset) {
        const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
        // Four floats are read from position onwards, and the shader uses the fourth as its lit
        // factor, so that value must directly follow x, y and z in MeshInstance.
        gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                               Offset(byteOffset + offsetof(MeshInstance, position)));
        gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                               Offset(byteOffset + offsetof(MeshInstance, rotation)));
        gl.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                               Offset(byteOffset + offsetof(MeshInstance, scale)));
        gl.VertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               Offset(byteOffset + offsetof(MeshInstance, color)));
        gl.VertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               Offset(byteOffset + offsetof(MeshInstance, emission)));
    }

    // GetError hands out one recorded error per call, so the loop drains them all, and goes on
    // doing so silently once eight have been logged. The limit covers the renderer's whole life,
    // so an error repeated every frame cannot flood the log.
    void CheckErrors() {
        for (GLenum e = gl.GetError(); e != GL_NO_ERROR; e = gl.GetError()) {
            if (errorsLogged < 8) {
                char text[64];
                std::snprintf(text, sizeof(text), "OpenGL error 0x%04X", static_cast<unsigned>(e));
                Log::Error(text);
                ++errorsLogged;
            }
        }
    }
};

// Makes no GL calls. The two keys let Render build one while the other still describes the last
// drawn frame.
Renderer::Renderer()
    : gl_(std::make_unique<Backend>()),
      nextKey_(std::make_unique<FrameKey>()),
      drawnKey_(std::make_unique<FrameKey>()) {}

// Defined here because deleting Backend and FrameKey through unique_ptr needs their complete
// types.
Renderer::~Renderer() = default;

// Looks for a known name anywhere in the device string, so details after the name do not matter,
// but upper and lower case do.
bool IsSoftwareRenderer(std::string_view device) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (device.find(name) != std::string_view::npos) return true;
    return false;
}

// The context must be current. On failure the half-built renderer is destroyed on return, which
// frees whatever Init had made.
Result<std::unique_ptr<Renderer>> Renderer::Create(ProcLoader loader, const RendererSettings& settings) {
    std::unique_ptr<Renderer> r(new Renderer());  // private constructor; owned at once
    r->settings = settings;
    std::string missing;
    if (!Gl::Load(r->gl_->gl, loader, missing)) {
        r->gl_->gl = {};  // half loaded: the destructor must not call any of it
        return Result<std::unique_ptr<Renderer>>::Failure("OpenGL function missing: " + missing);
    }
    Status init = r->gl_->Init();
    if (!init) return Result<std::unique_ptr<Renderer>>::Failure(init.error());
    Log::Info("Renderer ready on " + r->gl_->device);
    return r;
}

// The size of the current target: 0 before the first drawn frame and after a failed EnsureTargets.
int Renderer::targetWidth() const {
    return gl_->width;
}
int Renderer::targetHeight() const {
    return gl_->height;
}
const std::string& Renderer::deviceName() const {
    return gl_->device;
}

// A fader given here stops FindFader from searching. Null hands the choice back to it, so a fader
// in the world may be picked up at the next search.
void Renderer::SetScreenFader(ScreenFader* fader) {
    fader_ = fader;
    faderExplicit_ = fader != nullptr;
}

// Draws even when nothing changed. A target that cannot be made is reported through the log only.
void Renderer::RenderFrame(World& world, Camera& camera, const Canvas2D* overlay) {
    Render(world, camera, overlay, true);
}

// False means either that the picture is unchanged or that the target could not be made;
// stats_.unchanged is set only in the first case.
bool Renderer::RenderFrameIfChanged(World& world, Camera& camera, const Canvas2D* overlay) {
    return Render(world, camera, overlay, false);
}

// Gives the fader to draw this frame, or null when there is none, it is inactive or it covers
// nothing, so that Render can leave the pass out altogether.
ScreenFader* Renderer::FindFader(World& world) {
    if (!faderExplicit_ && !fader_) {
        // A full scene walk is too dear for every frame of a large hotel, and a fader is
        // usually created with its scene: look at once for a new world, then every 30 frames.
        if (faderWorld_ != &world) faderSearchCountdown_ = 0;
        faderWorld_ = &world;
        // After a search sets 30, the next 30 calls see 30 down to 1 and skip; the one after sees
        // 0 and searches again. Once a fader is held, this block is no longer entered.
        if (faderSearchCountdown_-- <= 0) {
            fader_ = world.FindFirstObjectByType<ScreenFader>();
            faderSearchCountdown_ = 30;
        }
    }
    ScreenFader* fader = fader_.get();
    return fader != nullptr && fader->isActiveAndEnabled() && fader->coverage() > 0.0f ? fader : nullptr;
}

// Returns true when the target holds a newly drawn frame. `always` skips only the comparison: the
// key is still built, so that a later RenderFrameIfChanged can compare against this frame.
bool Renderer::Render(World& world, Camera& camera, const Canvas2D* overlay, bool always) {
    Backend& b = *gl_;
    Gl::Api& gl = b.gl;
    stats_ = {};
    // At least one pixel each way, so that a camera without a size still gets a valid target.
    const int w = std::max(1, camera.settings.pixelWidth);
    const int h = std::max(1, camera.settings.pixelHeight);
    const int samples = IsSoftwareRenderer(b.device) ? settings.softwareMsaaSamples : settings.msaaSamples;

    // ---- 3D: build on the CPU, upload once, one instanced draw per non-empty batch.
    const CameraView view = CameraView::From(camera);
    const SceneBatches& batches = batcher_.Build(&world, view);
    // Filled in before the comparison, so an unchanged frame still reports its instances and
    // culling, with zero draw calls.
    stats_.meshInstances = batches.instanceCount;
    stats_.culledByLayer = batches.culledByLayer;
    stats_.culledByFrustum = batches.culledByFrustum;
    float viewProjection[16];
    view.ViewProjection(viewProjection);
    ScreenFader* fader = FindFader(world);
    Color faderCover{};
    if (fader != nullptr) {
        faderCover = fader->color;
        // The fader's own alpha and its coverage multiply: alpha 0.8 at coverage 0.5 draws at 0.4.
        faderCover.a = std::clamp(faderCover.a * fader->coverage(), 0.0f, 1.0f);
    }

    // Anything that can change a pixel must go into the key. A new setting used further down but
    // not added here would let RenderFrameIfChanged keep a stale picture.
    FrameKey& key = *nextKey_;
    key.Clear();
    key.Add(w);
    key.Add(h);
    key.Add(samples);
    key.Add(settings.clearColor);
    key.Add(settings.light);
    key.Add(settings.drawWorldText);
    key.Add(viewProjection);
    for (const MeshBatch& batch : batches.meshBatches) {
        key.Add(batch.shape);
        key.Add(batch.transparent);
        key.Add(batch.mirrored);
        key.AddAll(batch.instances);
    }
    // Text that is not drawn stays out of the key, so changing it causes no redraw.
    if (settings.drawWorldText)
        for (const TextBatch& text : batches.textBatches) {
            key.AddTexture(text.atlas);
            key.AddAll(text.vertices);
            key.AddAll(text.indices);
        }
    // The size tests also protect the divisions by the canvas size, in Ortho and in the scissor
    // scale.
    const bool drawOverlay =
        overlay != nullptr && !overlay->IsEmpty() && overlay->width() > 0 && overlay->height() > 0;
    key.Add(drawOverlay);
    if (drawOverlay) {
        key.Add(overlay->width());
        key.Add(overlay->height());
        key.AddAll(overlay->vertices());
        key.AddAll(overlay->indices());
        for (const CanvasDrawCommand& cmd : overlay->commands()) {
            key.AddTexture(cmd.texture);
            // The clip has no effect without the scissor and is left out then; the flag before it
            // keeps both forms distinct.
            key.Add(cmd.scissor);
            if (cmd.scissor) key.Add(cmd.clip);
            key.Add(cmd.firstIndex);
            key.Add(cmd.indexCount);
        }
    }
    key.Add(fader != nullptr);
    if (fader != nullptr) key.Add(faderCover);
    // The valid flag is false until a frame has been completed, so the first call draws whatever
    // the key says.
    if (!always && drawnKeyValid_ && key == *drawnKey_) {
        stats_.unchanged = true;
        // The target still holds the last picture, so Present and ReadPixels keep working after
        // this return.
        return false;
    }
    // Whatever happens below, the target no longer holds the frame of the key kept so far.
    drawnKeyValid_ = false;

    Status target = b.EnsureTargets(w, h, samples);
    if (!target) {
        Log::Error("Renderer: " + target.error());
        return false;
    }

    gl.BindFramebuffer(GL_FRAMEBUFFER, b.DrawFbo());
    gl.Viewport(0, 0, w, h);
    // Clearing obeys both the scissor box and the depth mask, so both are reset first; otherwise
    // parts of the previous frame could survive.
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    const Color& clear = settings.clearColor;
    gl.ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl.ClearDepth(1.0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::size_t totalBytes = 0;
    for (const MeshBatch& batch : batches.meshBatches)
        totalBytes += batch.instances.size() * sizeof(MeshInstance);
    if (totalBytes > 0) {
        gl.BindBuffer(GL_ARRAY_BUFFER, b.instanceBuffer);
        // Passing null asks for fresh storage, so the driver need not wait for earlier draws that
        // still read the old contents. The batches are then copied in one after another.
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(totalBytes), nullptr, GL_STREAM_DRAW);
        std::size_t offset = 0;
        for (const MeshBatch& batch : batches.meshBatches) {
            const std::size_t bytes = batch.instances.size() * sizeof(MeshInstance);
            if (bytes == 0) continue;
            gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                             batch.instances.data());
            offset += bytes;
        }

        gl.UseProgram(b.meshProgram);
        gl.UniformMatrix4fv(b.uViewProjection, 1, GL_FALSE, viewProjection);
        const Light& light = settings.light;
        // The setting says where the light travels, while the shader's dot product needs the way
        // back towards it.
        const Vector3 toLight = (-light.direction).Normalized();
        gl.Uniform3f(b.uToLight, toLight.x, toLight.y, toLight.z);
        gl.Uniform3f(b.uLightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                     light.color.b * light.intensity);
        gl.Uniform3f(b.uSkyAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
        gl.Uniform3f(b.uGroundAmbient, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LESS);
        // Relies on the winding that MakePrimitiveMesh gives each triangle: counter-clockwise on
        // screen when seen from the front.
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);

        // This loop visits the batches in the same order and with the same skips as the upload,
        // which keeps `offset` on the first instance of each batch.
        offset = 0;
        bool blending = false;
        for (const MeshBatch& batch : batches.meshBatches) {
            const std::size_t bytes = batch.instances.size() * sizeof(MeshInstance);
            if (bytes == 0) continue;
            // Blending stays on for the rest of the loop, so opaque batches must come first in the
            // list. Depth writes stop so that a see-through surface does not hide what is drawn
            // behind it later.
            if (batch.transparent && !blending) {
                gl.Enable(GL_BLEND);
                // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over
                // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
                gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                gl.DepthMask(GL_FALSE);
                blending = true;
            }
            // A mirroring scale reverses the winding on screen; without this switch culling would
            // drop the outside and show the inside.
            gl.FrontFace(batch.mirrored ? GL_CW : GL_CCW);
            const Backend::GpuMesh& mesh = b.meshes[static_cast<int>(batch.shape)];
            gl.BindVertexArray(mesh.vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, b.instanceBuffer);
            b.BindInstanceAttributes(offset);
            gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                     static_cast<GLsizei>(batch.instances.size()));
            ++stats_.drawCalls;
            ++stats_.meshBatches;
            offset += bytes;
        }
        gl.FrontFace(GL_CCW);
        gl.DepthMask(GL_TRUE);
    }

    // Both sides are drawn from here on, since the negative y scale in Ortho reverses the winding
    // of canvas triangles.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(b.spriteProgram);
    gl.Uniform1i(b.uTexture, 0);
    gl.ActiveTexture(GL_TEXTURE0);

    // ---- World text: depth tested against the scene but not writing depth, pulled a
    // little towards the camera so that a sign flush with its wall does not flicker.
    if (settings.drawWorldText) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthMask(GL_FALSE);
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        gl.PolygonOffset(-1.0f, -4.0f);
        gl.UniformMatrix4fv(b.uMatrix, 1, GL_FALSE, viewProjection);
        // Holds for all world text, so the atlases must be one-channel coverage textures.
        gl.Uniform1i(b.uAlphaTexture, 1);
        gl.BindVertexArray(b.textVao);
        for (const TextBatch& text : batches.textBatches) {
            if (text.indices.empty()) continue;
            gl.BindTexture(GL_TEXTURE_2D, b.TextureFor(text.atlas));
            gl.BindBuffer(GL_ARRAY_BUFFER, b.textVbo);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(text.vertices.size() * sizeof(TextVertex)),
                          text.vertices.data(), GL_STREAM_DRAW);
            // Needs no bind of its own: the bound textVao already refers to textIbo.
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(text.indices.size() * sizeof(std::uint32_t)),
                          text.indices.data(), GL_STREAM_DRAW);
            gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(text.indices.size()), GL_UNSIGNED_INT,
                            nullptr);
            ++stats_.drawCalls;
        }
        stats_.worldTextGlyphs = batches.textGlyphs;
        gl.Disable(GL_POLYGON_OFFSET_FILL);
        gl.DepthMask(GL_TRUE);
    }
    // The canvas and the fader cover things purely by drawing order.
    gl.Disable(GL_DEPTH_TEST);

    // ---- 2D canvas, stretched over the target.
    if (drawOverlay) {
        float ortho[16];
        Ortho(overlay->width(), overlay->height(), ortho);
        gl.UniformMatrix4fv(b.uMatrix, 1, GL_FALSE, ortho);
        gl.BindVertexArray(b.canvasVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, b.canvasVbo);
        gl.BufferData(GL_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(overlay->vertices().size() * sizeof(CanvasVertex)),
                      overlay->vertices().data(), GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(overlay->indices().size() * sizeof(std::uint32_t)),
                      overlay->indices().data(), GL_STREAM_DRAW);
        // Scissor boxes are in target pixels and ignore the matrix, so clips are scaled by hand: a
        // 400 wide canvas on an 800 wide target gives sx = 2.
        const float sx = static_cast<float>(w) / overlay->width(),
                    sy = static_cast<float>(h) / overlay->height();
        for (const CanvasDrawCommand& cmd : overlay->commands()) {
            if (cmd.indexCount == 0) continue;
            if (cmd.scissor) {
                // Rounding edges instead of widths makes neighbouring clips meet: at sx = 1.5,
                // clips 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9, without a gap or an overlap.
                const int x0 = static_cast<int>(std::lround(cmd.clip.x * sx));
                const int x1 = static_cast<int>(std::lround(cmd.clip.xMax() * sx));
                const int y0 = static_cast<int>(std::lround(cmd.clip.y * sy));
                const int y1 = static_cast<int>(std::lround(cmd.clip.yMax() * sy));
                gl.Enable(GL_SCISSOR_TEST);
                // GL measures the box from the bottom: with h = 600, a clip ending at y1 = 100
                // starts at 500. Negative sizes are an error in GL, hence the floor of 0.
                gl.Scissor(x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                gl.Disable(GL_SCISSOR_TEST);
            }
            gl.BindTexture(GL_TEXTURE_2D, b.TextureFor(cmd.texture));
            gl.Uniform1i(b.uAlphaTexture,
                         cmd.texture && cmd.texture->format() == TextureFormat::Alpha8 ? 1 : 0);
            // The commands share one index buffer, and firstIndex counts indices: 6 becomes byte
            // offset 24.
            gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                            Offset(cmd.firstIndex * sizeof(std::uint32_t)));
            ++stats_.drawCalls;
            ++stats_.canvasCommands;
            stats_.canvasTriangles += static_cast<int>(cmd.indexCount / 3);
        }
        gl.Disable(GL_SCISSOR_TEST);
    }

    // ---- Screen fader, over everything.
    if (fader != nullptr) {
        const Color32 c32 = Color32::From(faderCover);
        // A unit square that Ortho(1, 1) stretches over the whole target at any size. The texture
        // is plain white, so the coordinates can all be 0 and the vertex colour alone decides the
        // cover.
        const CanvasVertex quad[4] = {
            {0, 0, 0, 0, c32}, {1, 0, 0, 0, c32}, {0, 1, 0, 0, c32}, {1, 1, 0, 0, c32}};
        const std::uint32_t indices[6] = {0, 1, 3, 0, 3, 2};
        float ortho[16];
        Ortho(1, 1, ortho);
        gl.UniformMatrix4fv(b.uMatrix, 1, GL_FALSE, ortho);
        gl.Uniform1i(b.uAlphaTexture, 0);
        gl.BindTexture(GL_TEXTURE_2D, b.whiteTexture);
        gl.BindVertexArray(b.canvasVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, b.canvasVbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STREAM_DRAW);
        gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.faderDrawn = true;
    }
    // The mesh pass turns blending on but never off, so the next frame's opaque batches depend on
    // this line.
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(0);

    // The blit merges the samples of each pixel into one. GL requires equal source and destination
    // sizes when resolving, so scaling to the window is left to Present.
    if (b.samples > 0) {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, b.msFbo);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, b.resolveFbo);
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    b.PurgeTextures();
    b.CheckErrors();
    // Swapping makes the new key the one to compare with and recycles the old one's memory. A
    // target failure returns earlier with the flag still false, so the next call draws again.
    std::swap(nextKey_, drawnKey_);
    drawnKeyValid_ = true;
    return true;
}

// Stretches the resolved picture over the window's framebuffer without keeping its proportions. It
// does nothing before the first frame or for a window without area, and swapping the window's
// buffers is left to the caller.
void Renderer::Present(int windowWidth, int windowHeight) {
    Backend& b = *gl_;
    if (b.resolveFbo == 0 || windowWidth <= 0 || windowHeight <= 0) return;
    b.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, b.resolveFbo);
    b.gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes are copied pixel for pixel; any other size is smoothed.
    b.gl.BlitFramebuffer(0, 0, b.width, b.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                         (b.width == windowWidth && b.height == windowHeight) ? GL_NEAREST : GL_LINEAR);
    b.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until GL has completed all commands issued so far.
void Renderer::WaitIdle() {
    gl_->gl.Finish();
}

// Returns the last drawn frame as RGBA bytes, and fails if there is none. Reading into client
// memory waits for the GPU to finish that frame.
Result<Image> Renderer::ReadPixels() {
    Backend& b = *gl_;
    if (b.resolveFbo == 0) return Result<Image>::Failure("nothing rendered yet");
    Image image;
    image.width = b.width;
    image.height = b.height;
    const std::size_t row = static_cast<std::size_t>(b.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(b.height));
    b.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, b.resolveFbo);
    b.gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    b.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    b.gl.ReadPixels(0, 0, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    b.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; images read from the top.
    image.rgba.resize(bottomUp.size());
    // With a height of 3, row 0 of the image comes from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < b.height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(b.height - 1 - y) * row),
            row, image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    b.CheckErrors();
    return image;
}

// Writes the last drawn frame without rendering a new one. A failed read returns its own error
// before any file is touched.
Status Renderer::SaveScreenshot(const std::filesystem::path& path) {
    auto image = ReadPixels();
    if (!image) return Fail(image.error());
    return image.value().SavePng(path);
}

}  // namespace Engine
