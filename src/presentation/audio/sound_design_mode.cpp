/*
 * Draws text over objects that start an animation or a clip, while soundDesigning is on.
 * SoundDesignMode receives the start events, LabelOf finds or adds the object's label, and the
 * label is filled by Show and moved aside by MakeWay; from then on its OnLateFrame places and
 * draws it each frame. The message list is static and is filled without regard to that switch. The
 * last method builds an outline of a sound table from the objects that register.
 */
#include "presentation/audio/sound_design_mode.h"

#include "core/animation/animations_framework.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/world/describe.h"

namespace {

constexpr float kMargin = 25;
constexpr float kLineHeight = 14;

}  // namespace

// A text over its object, which fades within three seconds and as the object leaves the screen.
class SoundDesignLabel : public Component {
 public:
  void OnLateFrame() override {
    Globals::IncrementProgress(progress, 3);
    Place();
    // Full strength up to a progress of 0.33, then a straight line down: 0.5 at 0.66 and 0 at
    // 0.99. At 1 the result is slightly negative, which the test on alpha below keeps from being
    // drawn.
    const float fading = progress < 0.33f ? 1 : (progress - 0.33f) / -0.66f + 1;
    const float alpha = fading - pushedIn_ / 500;
    if (alpha > 0 && IsCurrent()) Gui::CenteredLabel(screenPosition, text, color.WithAlpha(alpha));
  }

 protected:
  SoundDesignLabel(Color ink, float lift) : color(ink), lift_(lift) {}

  void Show(std::string newText) {
    text = std::move(newText);
    // The size must be known before Place, which keeps half the text's width clear of the screen's
    // edge. The offset left by an earlier MakeWay is dropped as well.
    size = Gui::TextSize(text);
    progress = 0;
    offset = {};
    Place();
  }

  // Moves this label once by `shift` if another one lies closer than `room` in both directions.
  // The new place is not tested again, so it may still overlap a third label. Call it after Show,
  // which sets the place that is compared.
  void MakeWay(const std::vector<Ref<SoundDesignLabel>>& labels, Vec2 room, float shift) {
    const bool crowded = std::ranges::any_of(labels, [&](Ref<SoundDesignLabel> other) {
      if (!other || other == this) return false;
      const Vec2 apart = glm::abs(other->screenPosition - screenPosition);
      return apart.x < room.x && apart.y < room.y;
    });
    if (!crowded) return;
    offset.y = shift;
    Place();
  }

  Vec2 size{};

 private:
  virtual bool IsCurrent() const { return true; }

  void Place() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Vec2 screen = Screen::Size();
    const Vec2 point = camera->WorldToScreen(object->Position());
    // The camera's y grows upwards and the label's downwards, hence the flip.
    const Vec2 wanted = Vec2(point.x, screen.y - point.y) + offset;
    const Vec2 inset(kMargin + size.x / 2, kMargin);
    screenPosition = glm::clamp(wanted, inset, screen - inset);
    // Measured before the lift, so that only the push from the edge dims the text. On a screen
    // 1920 wide, a text 200 wide stays between 125 and 1795; one wanted at 2045 is pushed by 250
    // and loses half its alpha.
    pushedIn_ = glm::distance(wanted, screenPosition);
    screenPosition.y -= lift_;
  }

  std::string text;
  Color color;
  float progress = 0;
  Vec2 offset{};
  Vec2 screenPosition{};
  float lift_;
  float pushedIn_ = 0;
};
DESCRIBE(SoundDesignLabel, Component) { type.DontStore(); }

namespace {

class SDM_AnimationText : public SoundDesignLabel {
 public:
  SDM_AnimationText() : SoundDesignLabel({0.5f, 0.5f, 1}, 0) {}

  void SetAnimation(const Skeleton& skeleton, std::string_view started, bool loop,
                    const std::vector<Ref<SoundDesignLabel>>& labels) {
    std::string lines = fmt::format("<{}>", object->name);
    for (int track = 0; track < Skeleton::kTracks; ++track) {
      const Animation* animation = skeleton.GetTrack(track).animation;
      if (!animation) continue;
      // The time it takes at the skeleton's speed: a length of 1.5 at a timeScale of 2 gives 750,
      // shown as 0s750ms. A timeScale of 0 gives 0 instead of a division by zero.
      const long ms = skeleton.timeScale > 0 ? std::lround(1000 * animation->length / skeleton.timeScale) : 0;
      lines += fmt::format("\n[{}] {}' [{}s{}ms]{}", track, animation->name, ms / 1000, ms % 1000,
                           loop && animation->name == started ? " (loop)" : "");
    }
    Show(lines);
    // Moves down by its own height, where a clip's label moves up by one line.
    MakeWay(labels, size, size.y);
  }
};

class SDM_ClipText : public SoundDesignLabel {
 public:
  SDM_ClipText() : SoundDesignLabel({1, 0, 0}, kLineHeight) {}

  void SetClipSource(Ref<SoundSource> source, const std::vector<Ref<SoundDesignLabel>>& labels) {
    audioSource = source;
    Show(fmt::format("{}: '{}'", object->name, source->Clip()->name));
    MakeWay(labels, {70, kLineHeight}, -kLineHeight);
  }

 private:
  // Hides the text as soon as the clip ends, even if it has not faded yet.
  bool IsCurrent() const override { return audioSource && audioSource->IsPlaying(); }

  Ref<SoundSource> audioSource;
};

// An object has at most one label of each kind from here. It enters the list when it is added, and
// a later event fills the same label again.
template <class Label>
Ref<Label> LabelOf(Ref<Object> object, std::vector<Ref<SoundDesignLabel>>& labels) {
  if (!object->Find<Label>()) labels.emplace_back(object->Add<Label>());
  return object->Get<Label>();
}

}  // namespace

DESCRIBE(SDM_AnimationText, SoundDesignLabel) { type.DontStore(); }
DESCRIBE(SDM_ClipText, SoundDesignLabel) { type.DontStore(); }

SoundDesignMode::SoundDesignMode() : soundDesigning(Files::Exists("sdm")) {}

void SoundDesignMode::StartInformationsEvent(Ref<Object> object) const {
  if (soundDesigning) object->Add<SDM_InformationsText>();
}

void SoundDesignMode::AnimationStartEvent(Ref<AnimationsFramework> af, std::string_view animation, bool loop) {
  if (!soundDesigning) return;
  const Ref<SDM_AnimationText> label = LabelOf<SDM_AnimationText>(af->object, animationSpawns);
  label->SetAnimation(*af->skeletonAnimation, animation, loop, animationSpawns);
}

void SoundDesignMode::ClipStartEvent(Ref<Object> object, Ref<SoundSource> source) {
  if (soundDesigning) LabelOf<SDM_ClipText>(object, soundsSpawns)->SetClipSource(source, soundsSpawns);
}

void SDM_InformationsText::AddInformation(std::string t) {
  text.push_back(std::move(t));
  if (text.size() > kMostLines) text.pop_front();
}

void SDM_InformationsText::RemoveInformation(std::string_view t) {
  if (const auto line = std::ranges::find(text, t); line != text.end()) text.erase(line);
}

void SDM_InformationsText::OnLateFrame() {
  Vec2 place(kMargin, kMargin);
  for (const std::string& line : text) {
    // Four black copies, each one unit off, make an outline; the white text must come last to lie
    // on top.
    for (const Vec2 shift : {Vec2(0, -1), Vec2(0, 1), Vec2(-1, 0), Vec2(1, 0)}) Gui::Label(place + shift, line, kBlack);
    Gui::Label(place, line, kWhite);
    place.y += kLineHeight;
  }
}

DESCRIBE(SDM_InformationsText, Component) { type.DontStore(); }

void DefaultSoundsXML::RegisterDefaultAnimations(Ref<AnimationsFramework> af) {
  if (!af->object->Parent()) return;
  // The first object to get here makes the subrooms, one for each scene and named after its
  // object, since FindSubroomOf below searches them.
  if (subroomsHierarchy.empty()) {
    for (const Ref<SubGameScene>& scene : GameSceneManager::scenes) {
      subroomsHierarchy.push_back({.name = scene->object->name, .ss_eviroments = {SS_Enviroment{}}});
    }
  }
  if (SS_Subroom* subroom = FindSubroomOf(af->object)) {
    subroom->ss_objects.push_back(SS_Object::Outline(af));
  } else {
    Log::Info("Sound_Hierarchy: Object '{}' doesn't exist in XML", af->object->name);
  }
}
