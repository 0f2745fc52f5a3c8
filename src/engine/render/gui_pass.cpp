/*
 * Turns outlines and Gui elements into triangles with Dear ImGui, but draws them with the engine's
 * own program and quads. Draw opens an ImGui frame, lets the Add functions fill the foreground
 * list, copies that list out through QuadsOf and paints it in one call. ImGui's windows and its
 * own renderer play no part. The constructor must have uploaded the font texture first, as the
 * shader samples it for every shape.
 */
#include "engine/render/gui_pass.h"

#include <imgui.h>

#include "engine/platform/application.h"
#include "engine/world/time.h"

namespace {

constexpr float kLineWidth = 2;

// Positions arrive as shares of the screen from its top-left corner, so y is flipped on the way to
// clip space: (0, 0) becomes (-1, 1).
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
out vec2 uv;
out vec4 color;

void main() {
  gl_Position = vec4(position * vec2(2., -2.) + vec2(-1., 1.), 0., 1.);
  uv = inUv;
  color = inColor;
})";

// The colour leaves multiplied by its alpha and by the font's coverage, which the blend function
// in Draw relies on. Solid shapes use a white spot in ImGui's font texture.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D font;
in vec2 uv;
in vec4 color;
out vec4 result;

void main() { result = vec4(color.rgb, 1.) * color.a * texture(font, uv).r; })";

struct Vertex {
  Vec2 position, uv;
  Color color;
};

ImVec2 ToGui(Vec2 point) { return {point.x, point.y}; }
ImU32 ToGui(Color color) { return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a}); }

void Add(ImDrawList& list, const GuiPass::Outline& outline) {
  for (const Vec2 point : outline.points) list.PathLineTo(ToGui(point));
  list.PathStroke(ToGui(outline.color), ImDrawFlags_Closed, kLineWidth);
}

void Add(ImDrawList& list, const Gui::Element& element) {
  list.AddRectFilled(ToGui(element.area.min), ToGui(element.area.max), ToGui(element.fill));
  // A label's area is just the size of its text, so centring puts the text back at the label's own
  // corner.
  const Vec2 topLeft = element.area.Center() - Gui::TextSize(element.text) / 2.f;
  list.AddText(ToGui(topLeft), ToGui(element.textColor), element.text.c_str());
}

// Each triangle becomes a quad with two corners in one place.
std::vector<std::array<Vertex, 4>> QuadsOf(const ImDrawList& list) {
  std::vector<std::array<Vertex, 4>> quads;
  for (const ImDrawCmd& command : list.CmdBuffer) {
    const auto corner = [&](unsigned index) {
      // Indices count from the command's own offsets, both in the index buffer and in the vertex
      // buffer.
      const ImDrawVert& vertex =
          list.VtxBuffer.Data[command.VtxOffset + list.IdxBuffer.Data[command.IdxOffset + index]];
      const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
      return Vertex{Vec2(vertex.pos.x, vertex.pos.y) / Screen::Size(),
                    {vertex.uv.x, vertex.uv.y},
                    {color.x, color.y, color.z, color.w}};
    };
    for (unsigned i = 0; i < command.ElemCount; i += 3)
      quads.push_back({corner(i), corner(i + 1), corner(i + 2), corner(i + 2)});
  }
  return quads;
}

}  // namespace

GuiPass::GuiPass() : context_(ImGui::CreateContext()), program_(kVertexShader, kFragmentShader) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DeltaTime = Time::kFrame;
  // Lets ImGui start a command at a vertex offset once 16-bit indices run out; QuadsOf adds that
  // offset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  font_.Fill(width, height, GL_RED, pixels);
}

GuiPass::~GuiPass() { ImGui::DestroyContext(context_); }

void GuiPass::Draw(std::span<const Outline> outlines, std::span<const Gui::Element> elements) {
  if (outlines.empty() && elements.empty()) return;

  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().DisplaySize = ToGui(Screen::Size());
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  // Outlines go in first, so the elements cover them.
  for (const Outline& outline : outlines) Add(list, outline);
  for (const Gui::Element& element : elements) Add(list, element);
  const std::vector<std::array<Vertex, 4>> quads = QuadsOf(list);
  ImGui::EndFrame();

  program_.Use();
  font_.Bind();
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_.Fill<Vertex>(quads);
  quads_.Draw(0, quads.size());
}
