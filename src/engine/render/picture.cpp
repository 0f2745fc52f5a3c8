#include "engine/render/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <deque>
#include <limits>
#include <optional>

#include "engine/platform/application.h"
#include "engine/render/backdrop.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/grade.h"
#include "engine/render/gui_pass.h"
#include "engine/render/light_map.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite_pass.h"

namespace {

constexpr int kChannels = 4;
constexpr Rect kClipSpace{{-1, -1}, {1, 1}};
// The rasteriser works in squares of this many pixels, so a part of the screen redrawn is best made of them.
constexpr int kCell = 64;
// Each part redrawn costs a pass over the draw list.
constexpr std::size_t kMostParts = 16;
// A view that has only slid by less than this many pixels since it was drawn is drawn as it was: the camera follows
// his breath by a fraction of a pixel, which would otherwise redraw the whole picture in every frame.
constexpr float kUnseenSlide = 0.5f;
// A framebuffer older than this many pictures is drawn whole.
constexpr std::size_t kOldestBackBuffer = 4;

struct Box {
  glm::ivec2 min, max;

  int Area() const { return (max.x - min.x) * (max.y - min.y); }
  Box With(const Box& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

// Drawn by parts, such a share of the screen would cost more than drawing it whole.
bool IsMostOfTheScreen(std::span<const Box> parts) {
  constexpr float kMost = 0.7f;
  long area = 0;
  for (const Box& part : parts) area += part.Area();
  return static_cast<float>(area) >= kMost * static_cast<float>(Screen::width) * static_cast<float>(Screen::height);
}

Rect ToClip(const Box& box) {
  const Vec2 screen{Screen::width, Screen::height};
  return {Vec2(box.min) / screen * 2.f - 1.f, Vec2(box.max) / screen * 2.f - 1.f};
}

// The cells of the screen that the changed places touch, gathered into a few boxes of pixels.
std::vector<Box> PartsToRedraw(std::span<const Rect> changed) {
  const glm::ivec2 screen{Screen::width, Screen::height};
  const glm::ivec2 cells = (screen + glm::ivec2(kCell - 1)) / kCell;
  std::vector<bool> dirty(std::size_t(cells.x) * cells.y);
  for (const Rect& place : changed) {
    // A pixel is drawn when its middle is inside, so one more at each side is ample.
    const Vec2 min = (place.min + 1.f) / 2.f * Vec2(Screen::Size()) - 1.f;
    const Vec2 max = (place.max + 1.f) / 2.f * Vec2(Screen::Size()) + 1.f;
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(min / float(kCell))), glm::ivec2(0), cells);
    const glm::ivec2 last = glm::clamp(glm::ivec2(glm::floor(max / float(kCell))) + 1, glm::ivec2(0), cells);
    for (int y = first.y; y < last.y; ++y) {
      for (int x = first.x; x < last.x; ++x) dirty[std::size_t(y) * cells.x + x] = true;
    }
  }

  std::vector<Box> parts;
  for (int y = 0; y < cells.y; ++y) {
    for (int x = 0; x < cells.x; ++x) {
      if (!dirty[std::size_t(y) * cells.x + x]) continue;
      int end = x;
      while (end < cells.x && dirty[std::size_t(y) * cells.x + end]) ++end;
      const Box run{glm::ivec2(x, y) * kCell, glm::min(glm::ivec2(end, y + 1) * kCell, screen)};
      const auto above = std::ranges::find_if(parts, [&](const Box& part) {
        return part.min.x == run.min.x && part.max.x == run.max.x && part.max.y == run.min.y;
      });
      above == parts.end() ? parts.push_back(run) : void(above->max.y = run.max.y);
      x = end;
    }
  }
  while (parts.size() > kMostParts) {
    std::pair<std::size_t, std::size_t> cheapest{0, 1};
    int least = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const int added = parts[i].With(parts[j]).Area() - parts[i].Area() - parts[j].Area();
        if (added < least) least = added, cheapest = {i, j};
      }
    }
    parts[cheapest.first] = parts[cheapest.first].With(parts[cheapest.second]);
    parts.erase(parts.begin() + std::ptrdiff_t(cheapest.second));
  }
  return parts;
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

// What a picture is made of, to tell whether the next one differs.
struct Picture::Scene {
  std::optional<Grade> grade;  // none without a camera
  Color background = kBlack;
  std::vector<DrawList::Mark> marks;
  std::vector<GuiPass::Outline> outlines;
  std::vector<Gui::Element> elements;

  // Apart from the draw list, which is told apart piece by piece.
  bool LooksLike(const Scene& other) const {
    return grade == other.grade && background == other.background && outlines == other.outlines &&
           elements == other.elements;
  }
};

struct Picture::Parts {
  LightMap lightMap;
  SpritePass sprites;
  Backdrop backdrop{sprites};
  GuiPass gui;
  // While he stands, the picture is kept here between frames and only what changed is drawn again.
  GlTexture target;
  GLuint framebuffer = 0;
  bool kept = false;  // it holds the last picture
  glm::ivec2 size{};
  Scene last;
  std::optional<Affine> view;  // from the world to the screen, as last drawn
  // What changed in each of the last pictures, the newest last, in clip space; whole pictures as the clip space.
  std::deque<std::vector<Rect>> shownChanges;

  // Keeps what changed in a picture drawn, for a framebuffer that is older than it.
  void Shown(std::vector<Rect> changed) {
    shownChanges.push_back(std::move(changed));
    if (shownChanges.size() > kOldestBackBuffer) shownChanges.pop_front();
  }

  // The camera's view, or the last one drawn where they differ by less than can be seen.
  Affine ViewOf(const Camera& camera) {
    const Affine now = camera.ToScreen();
    const bool slid = view && view->x == now.x && view->y == now.y;
    if (!slid || glm::length(now.origin - view->origin) >= kUnseenSlide) view = now;
    return *view;
  }

  Parts() { glGenFramebuffers(1, &framebuffer); }
  ~Parts() { glDeleteFramebuffers(1, &framebuffer); }

  // True when the screen's size has changed.
  bool Resize() {
    const glm::ivec2 screen{Screen::width, Screen::height};
    if (std::exchange(size, screen) == screen) return false;
    target.Fill(size.x, size.y, GL_RGBA, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Id(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept = false;
    return true;
  }

  void Paint(const std::optional<DrawList>& list, const Scene& scene, std::span<const Box> parts, GLuint into) {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, size.x, size.y);
    for (const Box& part : parts) {
      // The rasteriser tests a scissor in every square that a piece crosses, so the whole screen goes without.
      const bool whole = part.min == glm::ivec2(0) && part.max == size;
      (whole ? glDisable : glEnable)(GL_SCISSOR_TEST);
      glScissor(part.min.x, part.min.y, part.max.x - part.min.x, part.max.y - part.min.y);
      glClearColor(scene.background.r, scene.background.g, scene.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      if (list) sprites.Draw(*list, lightMap.Texture(), *scene.grade, ToClip(part));
      gui.Draw(scene.outlines, {});
      gui.Draw({}, scene.elements);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

Picture::Picture() : parts_(std::make_unique<Parts>()) {}

Picture::~Picture() = default;

bool Picture::Draw(int backBufferAge) {
  const Object::Drawing drawing;
  glDrawCallCount = 0;
  tally_ = {};
  Scene scene;
  std::optional<DrawList> list;
  std::optional<Affine> worldToClip;
  std::vector<Rect> changed;
  if (const Ref<Camera> camera = Camera::Main()) {
    const Affine screenToClip = Affine::From({-1, -1}, 0, 2.f / Screen::Size());
    worldToClip = screenToClip * parts_->ViewOf(*camera);
    scene.grade = Grade::Of(camera->object);
    scene.background = scene.grade->Applied(camera->backgroundColor);
    list.emplace(*worldToClip, screenToClip * camera->ToScreen(), parts_->last.marks, &parts_->backdrop);
    scene.marks = list->marks;
    tally_ = {.pieces = list->Pieces().size(), .composed = parts_->backdrop.PiecesTaken()};
    for (const DrawList::Batch& batch : list->batches) {
      tally_.quads += batch.quads.size();
      for (const Rect& area : batch.areas) tally_.screens += area.Size().x * area.Size().y / 4;
    }
    changed = list->ChangedSince(parts_->last.marks);
    if (showsOverlay) {
      Overlay overlay = Overlay::SeenBy(*camera);
      scene.outlines = std::move(overlay.outlines);
      scene.elements = std::move(overlay.labels);
    }
  }
  const std::vector<Gui::Element>& elements = Gui::Elements();
  scene.elements.insert(scene.elements.end(), elements.begin(), elements.end());

  const bool resized = parts_->Resize();
  bool whole = resized || std::exchange(drawWhole_, false) || !scene.LooksLike(parts_->last) ||
               (list && parts_->backdrop.Changed()) || IsMostOfTheScreen(PartsToRedraw(changed));
  if (worldToClip) {
    // When the whole picture is drawn anyway, what changed in the light map is not worth asking. Otherwise a light
    // that changes in every frame, as a flicker does, is drawn again in every other one: that is the most of the
    // screen that it takes, and the eye cannot tell a faint flicker at half the display's pace from one at its full.
    const std::vector<Rect> lit = parts_->lightMap.Draw(*worldToClip, !whole, !whole);
    changed.insert(changed.end(), lit.begin(), lit.end());
  }
  std::vector<Box> parts = PartsToRedraw(changed);
  whole = whole || IsMostOfTheScreen(parts);
  parts_->last = std::move(scene);
  if (parts.empty() && !whole) return false;

  // A framebuffer that holds an older picture also lacks what changed in the pictures since.
  const auto age = static_cast<std::size_t>(std::max(backBufferAge, 0));
  const bool drawnInPlace = age > 0 && age <= parts_->shownChanges.size() + 1;
  if (!whole && drawnInPlace) {
    std::vector<Rect> missing = changed;
    for (auto older = parts_->shownChanges.end() - std::ptrdiff_t(age - 1); older != parts_->shownChanges.end();
         ++older) {
      missing.insert(missing.end(), older->begin(), older->end());
    }
    parts = PartsToRedraw(missing);
    whole = IsMostOfTheScreen(parts);
  }
  parts_->Shown(whole ? std::vector<Rect>{kClipSpace} : changed);

  const std::vector<Box> everything{{{0, 0}, parts_->size}};
  if (whole || drawnInPlace) {
    // Straight to the screen: when it is drawn whole, copying it there would cost more than the parts that the next
    // picture may spare.
    if (whole) parts = everything;
    std::vector<Rect> shown;
    for (const Box& part : parts) shown.push_back(ToClip(part));
    parts_->lightMap.Shown(whole ? std::vector<Rect>{kClipSpace} : shown);
    parts_->Paint(list, parts_->last, parts, 0);
    parts_->kept = false;
    return true;
  }
  if (!std::exchange(parts_->kept, true)) parts = everything;
  std::vector<Rect> shown;
  for (const Box& part : parts) shown.push_back(ToClip(part));
  parts_->lightMap.Shown(shown);
  parts_->Paint(list, parts_->last, parts, parts_->framebuffer);
  parts_->Show();
  return true;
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
