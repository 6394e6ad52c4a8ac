/*
 * Builds a GL program from two shader bodies and owns its name. Create compiles both stages, links
 * them and returns either the program or an error text with the driver's log; the intermediate GL
 * objects are deleted on each path. The Set overloads look a uniform up by name and write to
 * whichever program is current, so this one must be in use first.
 */
#include "engine/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "engine/render/shader_source.h"

namespace engine::render {
namespace {

// A compiled shader (a GL name, never 0), or the stage and the driver's log.
Result<GLuint> Compile(GLenum stage, const char* body) {
  const std::string full = ShaderSource(kBuildShaderDialect, body);
  const char* source = full.c_str();
  GLuint shader = glCreateShader(stage);
  // GL copies the text during this call, so `full` need only live until then; the null length
  // means the string is zero-terminated.
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  return Fail(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// The source is left with 0, so its destructor deletes nothing and the program keeps a single
// owner.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this test a self-move would delete the program it is meant to keep.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Result<GlProgram> GlProgram::Create(const char* vertexSource, const char* fragmentSource) {
  const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  if (!vertex) return Fail(vertex.error());
  const GLuint vs = *vertex;
  const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fragment) {
    glDeleteShader(vs);
    return Fail(fragment.error());
  }
  const GLuint fs = *fragment;
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them once the program itself
  // goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    return Fail(std::string("link: ") + log);
  }
  return GlProgram(program);
}

void GlProgram::Set(const char* name, const glm::mat4& m) const {
  // A name the program does not use gives location -1, which GL silently ignores. GL_FALSE fits
  // because glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(glGetUniformLocation(id_, name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, const glm::vec4& v) const {
  glUniform4fv(glGetUniformLocation(id_, name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec3& v) const {
  glUniform3fv(glGetUniformLocation(id_, name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec2& v) const {
  glUniform2fv(glGetUniformLocation(id_, name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, float v) const {
  glUniform1f(glGetUniformLocation(id_, name), v);
}
void GlProgram::Set(const char* name, int v) const {
  glUniform1i(glGetUniformLocation(id_, name), v);
}

}  // namespace engine::render
