/*
 * Builds a table of OpenGL function pointers from a single macro list. HALCYRA_GL_FUNCTIONS
 * applies a given macro X to each (name, type) pair: here that produces the pointer members of
 * Api, and in Load it produces one lookup and one store per member, so the two cannot drift apart.
 * The caller supplies a ProcLoader, which Load asks for each name in list order, stopping at the
 * first null address. A table is ready for use only once Load has returned true, and `missing` is
 * written only on failure.
 */
#pragma once

// Internal to the renderer's sources: names OpenGL types, so no public header includes it.

#include <GL/glcorearb.h>

#include <string>

namespace Engine::Gl {

// The entry points the renderer uses, loaded at run time from the current context's
// driver (core 3.3 only), so that no loader library and no link-time GL symbols are needed.
#define HALCYRA_GL_FUNCTIONS(X)                                                \
    X(GetString, PFNGLGETSTRINGPROC)                                           \
    X(GetError, PFNGLGETERRORPROC)                                             \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                                       \
    X(Enable, PFNGLENABLEPROC)                                                 \
    X(Disable, PFNGLDISABLEPROC)                                               \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                           \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                                           \
    X(DepthMask, PFNGLDEPTHMASKPROC)                                           \
    X(PolygonOffset, PFNGLPOLYGONOFFSETPROC)                                   \
    X(CullFace, PFNGLCULLFACEPROC)                                             \
    X(FrontFace, PFNGLFRONTFACEPROC)                                           \
    X(Viewport, PFNGLVIEWPORTPROC)                                             \
    X(Scissor, PFNGLSCISSORPROC)                                               \
    X(Clear, PFNGLCLEARPROC)                                                   \
    X(ClearColor, PFNGLCLEARCOLORPROC)                                         \
    X(ClearDepth, PFNGLCLEARDEPTHPROC)                                         \
    X(Finish, PFNGLFINISHPROC)                                                 \
    X(CreateShader, PFNGLCREATESHADERPROC)                                     \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                                     \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                                   \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                                       \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                             \
    X(DeleteShader, PFNGLDELETESHADERPROC)                                     \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                                   \
    X(AttachShader, PFNGLATTACHSHADERPROC)                                     \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                         \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                                       \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                                     \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                           \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                                   \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                                         \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                         \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                                           \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                                           \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                                           \
    X(Uniform3f, PFNGLUNIFORM3FPROC)                                           \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                                           \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                             \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                                         \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                                   \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                                         \
    X(BufferData, PFNGLBUFFERDATAPROC)                                         \
    X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                                   \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                               \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                         \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                               \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)               \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                       \
    X(VertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)                       \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                                     \
    X(DrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)                   \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                                         \
    X(GenTextures, PFNGLGENTEXTURESPROC)                                       \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                                 \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                                       \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                                   \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                                         \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                                   \
    X(GenerateMipmap, PFNGLGENERATEMIPMAPPROC)                                 \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                                       \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                               \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                         \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                               \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)               \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                 \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                             \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)                       \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                             \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)                       \
    X(RenderbufferStorageMultisample, PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC) \
    X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                               \
    X(ReadBuffer, PFNGLREADBUFFERPROC)                                         \
    X(ReadPixels, PFNGLREADPIXELSPROC)

// Holds plain pointers and owns nothing, so copying it copies the addresses and destroying it
// releases nothing. Load writes straight into the table as it goes and does not roll back: if
// glClear is missing, GetString to Scissor are already set, while Clear and the entries after it
// keep what they held before, which is null in a fresh table. On some platforms, Windows among
// them, an address is tied to the context it was queried under, so another context may need its
// own table.
struct Api {
// X(Clear, PFNGLCLEARPROC) becomes "PFNGLCLEARPROC Clear = nullptr;", and Load looks the same
// entry up as "glClear". The name in the list must therefore be the exact OpenGL spelling without
// its prefix; a wrong one can still compile and then shows up only when Load fails. The type needs
// the same care: Load copies the address as raw bytes, so the compiler cannot notice a type that
// belongs to another function, and calls would use the wrong signature.
#define HALCYRA_GL_MEMBER(name, type) type name = nullptr;
    // A new function needs only a new line in the list; neither this struct nor Load changes. List
    // a function only if the renderer cannot run without it, since Load treats each entry as
    // required and one absent name fails the whole table. Listing a name twice does not compile,
    // because the struct would declare the same member twice. The order of entries does not matter
    // to callers, who use members by name; it decides only which absent function is reported
    // first.
    HALCYRA_GL_FUNCTIONS(HALCYRA_GL_MEMBER)
#undef HALCYRA_GL_MEMBER
};

using ProcLoader = void* (*)(const char* name);

/// Fills `api` from the loader; on failure returns false and names the missing function.
bool Load(Api& api, ProcLoader loader, std::string& missing);

}  // namespace Engine::Gl
