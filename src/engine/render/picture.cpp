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

struct Picture::Parts {
  LightMap lightMap;
  SpritePass sprites;
  GuiPass gui;

  void DrawView(const Camera& camera) {
    const Affine worldToClip = Affine::From({-1, -1}, 0, 2.f / Screen::Size()) * camera.ToScreen();
    const Grade grade = Grade::Of(camera.object);
    lightMap.Draw(worldToClip);
    ClearScreen(grade.Applied(camera.backgroundColor));
    sprites.Draw(DrawList(worldToClip), lightMap.Texture(), grade);
  }
};

Picture::Picture() : parts_(std::make_unique<Parts>()) {}

Picture::~Picture() = default;

void Picture::Draw() {
  glDrawCallCount = 0;
  if (const Ref<Camera> camera = Camera::Main()) {
    parts_->DrawView(*camera);
    if (showsOverlay) {
      const Overlay overlay = Overlay::SeenBy(*camera);
      parts_->gui.Draw(overlay.outlines, overlay.labels);
    }
  } else {
    ClearScreen(kBlack);
  }
  parts_->gui.Draw({}, Gui::Elements());
}

void Picture::Finish() const { glFinish(); }

int Picture::DrawCalls() const { return glDrawCallCount; }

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
