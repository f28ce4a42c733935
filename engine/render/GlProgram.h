#pragma once
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace zen {

// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the compiler's log in `error`.
  bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error);
  GLuint Id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace zen
