#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

// The few OpenGL objects that the picture needs, each freed with its owner.

class GlObject {
 public:
  GlObject() = default;
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint Id() const { return id_; }

 protected:
  ~GlObject() = default;

  GLuint id_ = 0;
};

class GlProgram : public GlObject {
 public:
  // `defines` goes before both sources. Throws with the compiler's words.
  GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
  ~GlProgram() { glDeleteProgram(id_); }

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
};

// Filtered linearly and clamped at its edges.
class GlTexture : public GlObject {
 public:
  GlTexture();
  ~GlTexture() { glDeleteTextures(1, &id_); }

  void Bind(int unit = 0) const;
  // `format` is GL_RGBA or GL_RED, a byte to the channel. Leaves it bound to unit 0.
  void Fill(int width, int height, GLenum format, const void* pixels) const;
};

// Quads that are made anew each frame.
class GlQuads : public GlObject {
 public:
  // The number of floats in each attribute of a vertex, by location.
  explicit GlQuads(std::initializer_list<int> attributeSizes);
  ~GlQuads();

  // Each quad's corners go round it.
  template <class Vertex>
  void Fill(std::span<const std::array<Vertex, 4>> quads) {
    Fill(quads.data(), quads.size_bytes(), quads.size());
  }
  void Draw(std::size_t first, std::size_t count) const;

 private:
  void Fill(const void* vertices, std::size_t bytes, std::size_t quads);

  GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
  std::size_t indexedQuads_ = 0;
};

// Every draw call of the picture counts itself here.
inline int glDrawCallCount = 0;
