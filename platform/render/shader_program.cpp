// ShaderProgram: compile, link and report the driver's log on failure.
#include "platform/render/shader_program.h"

#include "platform/render/gl_api.h"

#include <vector>

#include "platform/render/gl_check.h"

namespace render {
namespace {

// Builds GL programs from source text: Compile makes a shader object per stage, Build links the
// two, and InfoLog fetches the driver's message when a step fails. Use and Uniform work on
// program_, so Build has to succeed before them. Failure paths delete the objects made so far, and
// program_ is replaced only after a good link, so a failed rebuild leaves an earlier program in
// place.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  // Our sources have no version line: the target's comes first.
  const char* parts[2] = {kShaderHeader, source};
  // GL joins the two strings in order; the null length array means both must be null-terminated.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) {
    // Compile has already named the stage, so the result reads like "scene vertex shader: ..."
    // followed by the log.
    error = std::string(name) + " " + error;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are merely marked for deletion and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string(name) + " link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  GL_CHECK("ShaderProgram::Build");
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Locations belong to one linked program, so they must be looked up again after another Build.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace render
