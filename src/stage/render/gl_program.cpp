/*
 * Builds a GL program from pieces of source: LinkProgram has Compile make both stages, links them
 * and hands the id to the caller, who must delete it. A stage that does not compile or a failed
 * link frees what was made and throws a RenderError with the driver's log.
 */
#include "stage/render/gl_program.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "stage/render/render_error.h"

namespace stage {
namespace {

GLuint Compile(GLenum kind, std::initializer_list<const char*> parts, const char* name) {
    const GLuint shader = glCreateShader(kind);
    // OpenGL joins the pieces in order into one source; the null lengths mean each ends at its
    // zero byte.
    const std::vector<const char*> sources(parts);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw RenderError(std::string("shader ") + name + ": " + log);
    }
    return shader;
}

}  // namespace

unsigned LinkProgram(std::initializer_list<const char*> vertexParts,
                     std::initializer_list<const char*> fragmentParts, const char* name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexParts, name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentParts, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders still attached are only marked here, and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw RenderError(std::string("shader ") + name + ": " + log);
    }
    return program;
}

}  // namespace stage
