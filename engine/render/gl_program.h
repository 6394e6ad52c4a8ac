#pragma once
// Small owners of GL objects: a linked shader program and its uniform look-ups.
#include "engine/render/gl_api.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/base/result.h"

namespace engine::render {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links a vertex and a fragment shader from bodies without a #version line (the
  // build's dialect header is put in front); the error names the stage and carries the
  // driver's log. Needs a current GL context.
  static Result<GlProgram> Create(const char* vertexSource, const char* fragmentSource);

  // Makes the program current for the following draws and uniform sets.
  void Use() const { glUseProgram(id_); }
  // The GL name of the program.
  GLuint id() const { return id_; }
  // Uniform setters; a uniform the driver optimised away is ignored. The program must be in use.
  void Set(const char* name, const glm::mat4& m) const;
  void Set(const char* name, const glm::vec4& v) const;
  void Set(const char* name, const glm::vec3& v) const;
  void Set(const char* name, const glm::vec2& v) const;
  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace engine::render
