#include "engine/render/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/grade.h"
#include "engine/render/gui_pass.h"
#include "engine/render/light_map.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite_pass.h"

namespace {

constexpr int kChannels = 4;

void ClearScreen(Color color) {
  glViewport(0, 0, Screen::width, Screen::height);
  glClearColor(color.r, color.g, color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

Image Image::LoadPng(const std::string& file) {
  Image image;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(file.c_str(), &image.width, &image.height, nullptr, kChannels), stbi_image_free);
  if (!pixels) throw std::runtime_error(fmt::format("cannot read the picture {}", file));
  image.pixels.assign(pixels.get(), pixels.get() + std::ptrdiff_t{image.width} * image.height * kChannels);
  return image;
}

void Image::SavePng(const std::string& file) const {
  if (!stbi_write_png(file.c_str(), width, height, kChannels, pixels.data(), width * kChannels)) {
    throw std::runtime_error(fmt::format("cannot write the picture {}", file));
  }
}

namespace {

// Everything that a picture is drawn from, to tell whether it would come out the same. The pages are held, so that
// another cannot take the place of one that has gone.
struct Seen {
  std::vector<float> numbers;
  std::vector<std::shared_ptr<const TexturePage>> pages;
  std::vector<std::string> texts;

  void Add(std::initializer_list<float> more) { numbers.insert(numbers.end(), more); }
  void Add(const Rect& area) { Add({area.min.x, area.min.y, area.max.x, area.max.y}); }
  void Add(Color color) { Add({color.r, color.g, color.b, color.a}); }
  void Add(const DrawList& list) {
    for (const DrawList::Layer& layer : list.layers) {
      Add({layer.lit ? 1.f : 0.f, static_cast<float>(layer.batches.size())});
      for (const DrawList::Batch& batch : layer.batches) {
        pages.push_back(batch.page);
        Add({batch.opaque ? 1.f : 0.f, static_cast<float>(batch.quads.size())});
        const std::span<const float> floats{reinterpret_cast<const float*>(batch.quads.data()),  // NOLINT
                                            batch.quads.size() * sizeof(DrawList::Quad) / sizeof(float)};
        numbers.insert(numbers.end(), floats.begin(), floats.end());
      }
    }
  }
  void Add(std::span<const GuiPass::Outline> outlines) {
    for (const GuiPass::Outline& outline : outlines) {
      Add(outline.color);
      Add({static_cast<float>(outline.points.size())});
      for (const Vec2 point : outline.points) Add({point.x, point.y});
    }
  }
  void Add(std::span<const Gui::Element> elements) {
    for (const Gui::Element& element : elements) {
      Add(element.area);
      Add(element.fill);
      Add(element.textColor);
      texts.push_back(element.text);
    }
  }
  bool operator==(const Seen&) const = default;
};

// The main camera's part of a picture.
struct View {
  Affine worldToClip;
  Grade grade;
  Color background, gradedBackground;
  DrawList list;
  std::optional<Overlay> overlay;

  View(const Camera& camera, bool showsOverlay)
      : worldToClip(Affine::From({-1, -1}, 0, 2.f / Screen::Size()) * camera.ToScreen()),
        grade(Grade::Of(camera.object)),
        background(camera.backgroundColor),
        gradedBackground(grade.Applied(background)),
        list(worldToClip) {
    if (showsOverlay) overlay = Overlay::SeenBy(camera);
  }
};

}  // namespace

struct Picture::Parts {
  LightMap lightMap;
  SpritePass sprites;
  GuiPass gui;
  std::optional<Seen> drawn;
  int drawnCount = 0;

  bool Draw(bool evenIfUnchanged, bool withOverlay) {
    glDrawCallCount = 0;
    std::optional<View> view;
    if (const Ref<Camera> camera = Camera::Main()) view.emplace(*camera, withOverlay);
    const bool lightChanged = view && lightMap.Update(view->worldToClip);

    Seen seen;
    seen.Add({static_cast<float>(Screen::width), static_cast<float>(Screen::height), view ? 1.f : 0.f});
    if (view) {
      seen.Add(view->gradedBackground);
      seen.Add({view->grade.offset.x, view->grade.offset.y, view->grade.offset.z, view->grade.exponent});
      for (int column = 0; column < 3; ++column) {
        seen.Add({view->grade.matrix[column].x, view->grade.matrix[column].y, view->grade.matrix[column].z});
      }
      seen.Add(view->list);
      if (view->overlay) {
        seen.Add(view->overlay->outlines);
        seen.Add(view->overlay->labels);
      }
    }
    seen.Add(Gui::Elements());
    if (!evenIfUnchanged && !lightChanged && seen == drawn) return false;
    drawn = std::move(seen);
    ++drawnCount;

    if (view) {
      // A lit layer covers the whole screen.
      if (view->list.layers.empty() || !view->list.layers.front().lit) ClearScreen(view->gradedBackground);
      sprites.Draw(view->list, lightMap.Texture(), view->grade, view->background);
      if (view->overlay) gui.Draw(view->overlay->outlines, view->overlay->labels);
    } else {
      ClearScreen(kBlack);
    }
    gui.Draw({}, Gui::Elements());
    return true;
  }
};

Picture::Picture() : parts_(std::make_unique<Parts>()) {}

Picture::~Picture() = default;

void Picture::Draw() { parts_->Draw(true, showsOverlay); }

bool Picture::DrawIfChanged() { return parts_->Draw(false, showsOverlay); }

void Picture::Forget() { parts_->drawn.reset(); }

void Picture::Finish() const { glFinish(); }

int Picture::DrawCalls() const { return glDrawCallCount; }

int Picture::DrawnCount() const { return parts_->drawnCount; }

Image Picture::Read() const {
  const std::ptrdiff_t rowSize = std::ptrdiff_t{Screen::width} * kChannels;
  std::vector<std::uint8_t> bottomUp(rowSize * Screen::height);
  glReadPixels(0, 0, Screen::width, Screen::height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

  Image image{Screen::width, Screen::height};
  for (auto rowEnd = bottomUp.end(); rowEnd != bottomUp.begin(); rowEnd -= rowSize) {
    image.pixels.insert(image.pixels.end(), rowEnd - rowSize, rowEnd);
  }
  return image;
}
