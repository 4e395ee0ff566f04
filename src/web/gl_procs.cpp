// The GL functions SDL's renderer looks up by name. Emscripten's own lookup
// knows every WebGL function, so it links in all 160 of them and their
// JavaScript, before the first frame; this one knows the ones SDL asks for.
// A name missing here fails the renderer's start with that name.
#include <GLES2/gl2.h>

#include <cstring>

namespace {

struct Proc {
    const char* name;
    void* function;
};

#define SPARKLE_PROC(f) {#f, reinterpret_cast<void*>(&f)}
// SDL's GLES2 renderer (its SDL_gles2funcs.h), then SDL_video.c's own lookups.
const Proc kProcs[] = {
    SPARKLE_PROC(glActiveTexture),        SPARKLE_PROC(glAttachShader),
    SPARKLE_PROC(glBindAttribLocation),   SPARKLE_PROC(glBindTexture),
    SPARKLE_PROC(glBlendEquationSeparate), SPARKLE_PROC(glBlendFuncSeparate),
    SPARKLE_PROC(glClear),                SPARKLE_PROC(glClearColor),
    SPARKLE_PROC(glCompileShader),        SPARKLE_PROC(glCreateProgram),
    SPARKLE_PROC(glCreateShader),         SPARKLE_PROC(glDeleteProgram),
    SPARKLE_PROC(glDeleteShader),         SPARKLE_PROC(glDeleteTextures),
    SPARKLE_PROC(glDisable),              SPARKLE_PROC(glDisableVertexAttribArray),
    SPARKLE_PROC(glDrawArrays),           SPARKLE_PROC(glEnable),
    SPARKLE_PROC(glEnableVertexAttribArray), SPARKLE_PROC(glFinish),
    SPARKLE_PROC(glGenFramebuffers),      SPARKLE_PROC(glGenTextures),
    SPARKLE_PROC(glGetString),            SPARKLE_PROC(glGetError),
    SPARKLE_PROC(glGetIntegerv),          SPARKLE_PROC(glGetProgramiv),
    SPARKLE_PROC(glGetShaderInfoLog),     SPARKLE_PROC(glGetShaderiv),
    SPARKLE_PROC(glGetUniformLocation),   SPARKLE_PROC(glLinkProgram),
    SPARKLE_PROC(glPixelStorei),          SPARKLE_PROC(glReadPixels),
    SPARKLE_PROC(glScissor),              SPARKLE_PROC(glShaderBinary),
    SPARKLE_PROC(glShaderSource),         SPARKLE_PROC(glTexImage2D),
    SPARKLE_PROC(glTexParameteri),        SPARKLE_PROC(glTexSubImage2D),
    SPARKLE_PROC(glUniform1i),            SPARKLE_PROC(glUniform4f),
    SPARKLE_PROC(glUniformMatrix4fv),     SPARKLE_PROC(glUseProgram),
    SPARKLE_PROC(glVertexAttribPointer),  SPARKLE_PROC(glViewport),
    SPARKLE_PROC(glBindFramebuffer),      SPARKLE_PROC(glFramebufferTexture2D),
    SPARKLE_PROC(glCheckFramebufferStatus), SPARKLE_PROC(glDeleteFramebuffers),
    SPARKLE_PROC(glGetAttribLocation),    SPARKLE_PROC(glGetProgramInfoLog),
    SPARKLE_PROC(glGenBuffers),           SPARKLE_PROC(glDeleteBuffers),
    SPARKLE_PROC(glBindBuffer),           SPARKLE_PROC(glBufferData),
    SPARKLE_PROC(glBufferSubData),        SPARKLE_PROC(glGetFramebufferAttachmentParameteriv),
};
#undef SPARKLE_PROC

}  // namespace

// In place of Emscripten's (its libGL's eglGetProcAddress): SDL reaches every
// GL function through it. glGetStringi, WebGL 2's, is not there: SDL then
// reads the extensions as WebGL 1 gives them.
extern "C" void* eglGetProcAddress(const char* name) {
    for (const Proc& p : kProcs)
        if (std::strcmp(p.name, name) == 0) return p.function;
    return nullptr;
}
