// The backend's shaders, their compilation and the vertex layout.
#include "engine/render/GlesProgram.h"

#include "engine/base/Log.h"

#include <cstddef>

namespace eng {
namespace {

// Attribute slots, bound before linking so the layout never depends on the driver.
constexpr GLuint kPosition = 0;
constexpr GLuint kTexturePosition = 1;
constexpr GLuint kColor = 2;

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_frameScale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x * u_frameScale.x - 1.0, a_position.y * u_frameScale.y + 1.0, 0.0, 1.0);
}
)";

// Texture positions of a large sprite sheet need more than half precision to land on the
// right texel; every phone GPU of GLES 2 has high precision in fragment shaders but it is
// optional, hence the guard.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    logMessage(LogLevel::Error, "gles: the %s shader does not compile: %s",
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

} // namespace

bool GlesProgram::build()
{
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexturePosition, "a_uv");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects go once it is linked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        logMessage(LogLevel::Error, "gles: the shader program does not link: %s", log);
        destroy();
        return false;
    }
    frameScale = glGetUniformLocation(program, "u_frameScale");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return true;
}

void GlesProgram::use(float frameWidth, float frameHeight) const
{
    glUseProgram(program);
    glUniform2f(frameScale, 2.f / frameWidth, -2.f / frameHeight);
    const auto stride = static_cast<GLsizei>(sizeof(GlesVertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexturePosition);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlesVertex, x)));
    glVertexAttribPointer(kTexturePosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlesVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(GlesVertex, r)));
    glActiveTexture(GL_TEXTURE0);
}

void GlesProgram::destroy()
{
    if (program) glDeleteProgram(program);
    program = 0;
    frameScale = -1;
}

} // namespace eng
