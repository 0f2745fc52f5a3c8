/*
 * Wraps the OpenGL objects that drawing quads takes: programs built from shader sources, textures,
 * and vertex arrays with their buffers. A shader that fails to compile or link throws with the
 * driver's report. Quads must be filled before they are drawn, since filling also writes the
 * indices that drawing reads.
 */
#include "engine/render/gl.h"

#include <numeric>

namespace {

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array<GLuint, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

void Attach(GLuint program, GLenum kind, std::string_view defines, std::string_view source) {
  // The version must be the first line of a shader, and the defines must precede the source that
  // they steer.
  const std::string text = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, source);
  const char* start = text.c_str();
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &start, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);

  GLint compiled = 0;
  std::array<char, 1024> report{};
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  glGetShaderInfoLog(shader, report.size(), nullptr, report.data());
  // An attached shader is only marked for deletion here and lives on until the program lets go of
  // it.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(fmt::format("a shader does not compile: {}", report.data()));
}

// OpenGL takes an offset into a buffer as a pointer.
const void* BufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines) {
  id_ = glCreateProgram();
  Attach(id_, GL_VERTEX_SHADER, defines, vertexSource);
  Attach(id_, GL_FRAGMENT_SHADER, defines, fragmentSource);
  glLinkProgram(id_);

  GLint linked = 0;
  std::array<char, 1024> report{};
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  glGetProgramInfoLog(id_, report.size(), nullptr, report.data());
  if (!linked) throw std::runtime_error(fmt::format("a shader does not link: {}", report.data()));
}

GlTexture::GlTexture() {
  glGenTextures(1, &id_);
  Bind();
  // The default filter reads smaller mipmap levels, and without those the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id_);
}

void GlTexture::Fill(int width, int height, GLenum format, const void* pixels) const {
  Bind();
  // Rows are taken as tightly packed. By default each starts at a multiple of 4 bytes, which would
  // skew a one-channel picture 5 pixels wide.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
}

GlQuads::GlQuads(std::initializer_list<int> attributeSizes) {
  glGenVertexArrays(1, &id_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(id_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

  // The attributes of a vertex lie side by side: sizes 2, 2 and 4 give a stride of 32 bytes and
  // offsets 0, 8 and 16.
  const auto stride = static_cast<GLsizei>(std::reduce(attributeSizes.begin(), attributeSizes.end()) * sizeof(float));
  GLuint location = 0;
  std::size_t offset = 0;
  for (const int size : attributeSizes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, stride, BufferOffset(offset));
    offset += size * sizeof(float);
  }
}

GlQuads::~GlQuads() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &id_);
}

void GlQuads::Fill(const void* vertices, std::size_t bytes, std::size_t quads) {
  // The index buffer's binding belongs to the vertex array, so binding the array first makes the
  // upload below reach this object's own indices.
  glBindVertexArray(id_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
  if (quads <= indexedQuads_) return;

  // Twice the need is written so that growing counts seldom upload again: 100 quads index 200.
  // Quad 3 gets 12, 13, 14, 12, 14, 15.
  indexedQuads_ = 2 * quads;
  std::vector<GLuint> indices;
  for (GLuint quad = 0; quad < indexedQuads_; ++quad) {
    for (const GLuint corner : kQuadIndices) indices.push_back(4 * quad + corner);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(std::span(indices))), indices.data(), GL_STATIC_DRAW);
}

void GlQuads::Draw(std::size_t first, std::size_t count) const {
  if (count == 0) return;
  glBindVertexArray(id_);
  // Six indices of 4 bytes make 24 bytes a quad, so starting at quad 10 skips 240.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kQuadIndices.size()), GL_UNSIGNED_INT,
                 BufferOffset(first * sizeof(kQuadIndices)));
  ++glDrawCallCount;
}
