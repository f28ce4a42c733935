/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. A GL context
 * has to be current for Build and for the destructor. A failed step frees the objects it made and
 * reports through `error`, which may be null.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace zen {

namespace {

GLuint Compile(GLenum type, std::string_view source, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* text = source.data();
  GLint length = static_cast<GLint>(source.size());
  glShaderSource(s, 1, &text, &length);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    // One extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(n) + 1, '\0');
    glGetShaderInfoLog(s, n, nullptr, log.data());
    if (error) *error = std::string("shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view vs, std::string_view fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // Linked or not, the shaders can be released here: GL keeps attached ones until the program is
  // deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> log(static_cast<size_t>(n) + 1, '\0');
    glGetProgramInfoLog(program_, n, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace zen
