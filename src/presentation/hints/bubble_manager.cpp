/*
 * Opens picture bubbles beside their owners and runs each through show, idle and hide in a
 * coroutine of its own. StartBubble checks the request and picks the picture, and
 * BubbleSequenceCoroutine then owns the bubble to its end. The map ids links the two sides: an
 * entry exists while the bubble does, and its value tells whether it is still wanted. StopBubble
 * only clears that value, and Open and Idle look at it every frame.
 */
#include "presentation/hints/bubble_manager.h"

#include "core/animation/animations_framework.h"
#include "core/player/glimkin.h"
#include "core/scenes/fade_object.h"
#include "core/scenes/game_scene_manager.h"
#include "core/scenes/sub_game_scene.h"
#include "core/state/globals.h"
#include "engine/assets/data_node.h"
#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/rig.h"
#include "engine/skeleton/skeleton.h"
#include "engine/world/describe.h"
#include "engine/world/guard.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

// Lives in the frame of BubbleSequenceCoroutine. Open, Idle and Close may hold a pointer to it,
// because that coroutine awaits each of them before it goes on.
struct BubbleManager::Bubble {
  std::string id;
  Ref<Object> owner;
  BubbleType type;
  float time;
  BubbleCallbacks callbacks;
  std::shared_ptr<const Sprite> picture;

  Ref<Object> object, hint;
  Ref<AnimationsFramework> animations;

  // For the phase "show" this gives "speech_bubble_show" for speech, and "bubble_show" for dreams
  // and thoughts.
  std::string Animation(std::string_view phase) const {
    return fmt::format("{}bubble_{}", type == BubbleType::Speach ? "speech_" : "", phase);
  }
  bool BelongsToABody() const { return owner && owner->Find<Glimkin>(); }
};

// On a bubble's picture, after its bone follower: the bubble may be mirrored, but what it shows must read the same.
class NeverMirrored : public Component {
 public:
  // A mirror along one axis makes the determinant negative. One flip in x makes it positive again,
  // so the next frame changes nothing unless the picture has been mirrored anew.
  void OnLateFrame() override {
    if (object->ToWorld().Determinant() < 0) object->SetLocalScale(Globals::FlipVectorX(object->LocalScale()));
  }
};
REGISTER(NeverMirrored, Component);

// On a bubble: the whole of it stays in the view, however near an edge it opens, moved no further from where it opened
// than that asks. Where the camera has gone far from it, to the menu or another subroom, it stays where it opened.
class KeptInView : public Component {
 public:
  // The first call fixes home, so the bubble must already stand where it opens. Every later shift
  // is measured from home and not from the last place, so shifts do not add up.
  void Place() {
    if (!home) home = Vec2(object->Position());
    const Ref<Camera> camera = Camera::Main();
    const Ref<AnimationsFramework> animations = object->Find<AnimationsFramework>();
    if (animations && !animations->skeletonAnimation) animations->LookForSkeletonAnimation();
    const Ref<Skeleton> skeleton = animations ? animations->skeletonAnimation : nullptr;
    if (!camera || !skeleton || !skeleton->GetRig()) return;
    Rect drawn = Drawn(*skeleton);
    drawn = {drawn.min - drawn.Size() * kSway, drawn.max + drawn.Size() * kSway};
    const Rect view = camera->View();
    // The view grown by one bubble on each side. A bubble that at home would lie wholly outside
    // even this counts as far away and gets no shift.
    const Rect near{view.min - drawn.Size(), view.max + drawn.Size()};
    Vec2 shift{};
    if (near.Overlaps(drawn)) {
      for (const int axis : {0, 1})
        shift[axis] = Into(drawn.min[axis], drawn.max[axis], view.min[axis], view.max[axis]);
    }
    object->SetPosition(Vec3(*home + shift, object->Position().z));
  }

  void OnLateFrame() override { Place(); }

 private:
  // Of its own size on each side, so that the show's overshoot and the idle's sway stay in too.
  static constexpr float kSway = 0.06f;

  // Where it would lie at home.
  Rect Drawn(const Skeleton& skeleton) const {
    const Affine toWorld = skeleton.object->ToWorld();
    const Rect bounds = skeleton.GetRig()->DrawnBounds();
    // Takes the present shift off again. Without it the shifted bubble would seem to fit, and
    // would jump back and forth between frames.
    const Vec2 back = *home - Vec2(object->Position());
    const std::array corners{toWorld.Point(bounds.min) + back, toWorld.Point(bounds.max) + back};
    return Rect::Around(corners);
  }

  // How far a span must move to lie within another; one too long for it is centred on it.
  static float Into(float low, float high, float least, float most) {
    // In a view from 0 to 10, a span from 8 to 11 moves by -1. One from 0 to 12 is too long and
    // also moves by (10 - 12) / 2 = -1, so that it sticks out by 1 at both ends.
    if (high - low > most - least) return (least + most - low - high) / 2;
    if (low < least) return least - low;
    return high > most ? most - high : 0;
  }

  std::optional<Vec2> home;
};
REGISTER(KeptInView, Component);

namespace {

constexpr std::string_view kTemplate = "Prefabs/Common/Bubble";
constexpr float kDepth = -8.81f;
constexpr float kPictureFadeOutTime = 0.2f;

bool IsProtagonist(Ref<Object> owner) { return Globals::glimkin && owner == Globals::glimkin->object; }

// Null when the owner has no such helper, which both callers check. The owner itself must not be
// null.
Ref<Object> AnchorOf(Ref<Object> owner) {
  return IsProtagonist(owner) ? Globals::glimkin->GetHeadHelper() : owner->FindChild("Helpers/CenterBubbleHelper");
}

}  // namespace

void BubbleManager::OnCreate() {
  speachs = BubbleSheets::Load(BubbleSheets::kSpeech);
  dreams = BubbleSheets::Load(BubbleSheets::kDreams);
  dreams2 = BubbleSheets::Load(BubbleSheets::kSecondDreams);
  thoughts = BubbleSheets::Load(BubbleSheets::kThoughts);
}

void BubbleManager::StartBubble(const std::string& id, Ref<Object> owner, BubbleType type, float time,
                                BubbleCallbacks callbacks) {
  Bubble bubble{.id = id, .owner = owner, .type = type, .time = time, .callbacks = std::move(callbacks)};
  if (!AnchorOf(owner)) return Log::Error("StartBubble: There is no helper for the bubble! (from: {})", owner->name);
  // A single fade from the caller is enough to go without a picture. Only with neither is one
  // looked up and are both common fades put in.
  if (!bubble.callbacks.fadeIn && !bubble.callbacks.fadeOut) {
    bubble.picture = GetSprite(type, id);
    if (!bubble.picture) return Log::Error("StartBubble: There is no picture '{}'! (from: {})", id, owner->name);
    bubble.callbacks.fadeIn = CommonActionHintFadeIn;
    bubble.callbacks.fadeOut = CommonActionHintFadeOut;
  }
  Run(BubbleSequenceCoroutine(std::move(bubble)));
}

bool BubbleManager::StopBubble(std::string_view id) {
  // The entry stays until the bubble has been hidden and destroyed, so this is also true for one
  // that is already closing.
  bool* wanted = ids.Find(id);
  if (wanted) *wanted = false;
  return wanted != nullptr;
}

std::shared_ptr<const Sprite> BubbleManager::GetSprite(BubbleType type, std::string_view id) const {
  const auto pictureOn = [id](const BubbleSheets::Pictures& sheet) { return sheet.Contains(id) ? sheet[id] : nullptr; };
  const Ref<SubGameScene> subroom = GameSceneManager::actualSubScene;
  switch (type) {
    case BubbleType::Dream:
      return pictureOn(subroom && subroom->UsesSecondHintSet() ? dreams2 : dreams);
    case BubbleType::Speach:
      return pictureOn(speachs);
    case BubbleType::Thought:
      return pictureOn(thoughts);
  }
  return nullptr;
}

float BubbleManager::HintFadeOutTime() const {
  // Read from the template and not from a bubble, so it can be asked when none is open, and the
  // times that CommonActionHintFadeOut writes into a bubble do not change it.
  return Resources::Yaml(fmt::format("{}.yaml", kTemplate))["/Mesh/hint"]["FadeObject"]["FadeOutTime"].Float();
}

void BubbleManager::CommonActionHintFadeIn(Ref<Object> hint, std::shared_ptr<const Sprite> picture, float time) {
  hint->Get<SpriteRenderer>()->sprite = std::move(picture);
  const Ref<FadeObject> fade = hint->Get<FadeObject>();
  fade->FadeInTime = time;
  fade->FadeIn();
}

void BubbleManager::CommonActionHintFadeOut(Ref<Object> hint, float time) {
  const Ref<FadeObject> fade = hint->Get<FadeObject>();
  fade->FadeOutTime = time;
  fade->FadeOut();
}

Sequence BubbleManager::ShowSlides(Ref<Object> hint, BubbleType type, std::vector<std::string> next, SlideTimes times) {
  co_await Seconds(times.shown);
  for (const std::string& picture : next) {
    // The bubble may go during any of the waits, so the hint is checked after each of them before
    // it is used. With the default times a further picture takes 0.2 + 0.2 + 3 = 3.4 seconds.
    if (!hint) co_return;
    CommonActionHintFadeOut(hint, times.fade);
    co_await Seconds(times.fade);
    if (!hint) co_return;
    CommonActionHintFadeIn(hint, Globals::bubblesManager->GetSprite(type, picture), times.fade);
    co_await Seconds(times.fade + times.shown);
  }
}

Sequence BubbleManager::BubbleSequenceCoroutine(Bubble bubble) {
  // A bubble of the same id is asked to close, and this one waits until its entry is gone. Two
  // with one id would share a single entry in ids.
  if (StopBubble(bubble.id)) co_await Seconds(HintFadeOutTime());
  co_await While([&] { return IsBubbleInProgress(bubble.id); });
  // Looked up again, since the owner may have gone during the wait.
  const Ref<Object> anchor = bubble.owner ? AnchorOf(bubble.owner) : nullptr;
  if (!anchor) co_return;

  bubble.object = World::Instantiate(kTemplate);
  bubble.hint = bubble.object->Child("Mesh/hint");
  bubble.animations = bubble.object->Get<AnimationsFramework>();
  CalculatePositionAndOrientation(bubble, anchor);
  bubble.object->Get<KeptInView>()->Place();
  ids.Set(bubble.id, true);
  // Only a walk that starts from now on closes it.
  if (bubble.BelongsToABody()) Globals::glimkin->MoveSystem()->moving = false;

  co_await Open(&bubble);
  co_await Idle(&bubble);
  co_await Close(&bubble);
  bubble.object->Destroy();
  // Comes last, because it lets a waiting bubble of the same id open.
  ids.Remove(bubble.id);
}

Sequence BubbleManager::Open(const Bubble* bubble) {
  const Ref<AnimationsFramework> animations = bubble->animations;
  animations->LookForSkeletonAnimation();
  animations->SetSkin(bubble->type == BubbleType::Speach ? "speech" : "thought");
  animations->OnceFromStartPose(bubble->Animation("show"));
  if (bubble->callbacks.fadeIn) {
    // The picture comes in during the second half of the show: with 0.8 seconds to go it waits 0.4
    // and then fades in over 0.4. If the bubble is stopped before that, the picture is left out,
    // but the show still plays to its end.
    const float half = animations->DurationToAnimationEnd() / 2;
    for (float t = 0; t <= half && ids[bubble->id]; t += Time::Delta()) co_await NextFrame();
    if (ids[bubble->id]) Guarded(this, [&] { bubble->callbacks.fadeIn(bubble->hint, bubble->picture, half); });
  }
  co_await animations->ToEnd();
}

Sequence BubbleManager::Idle(const Bubble* bubble) {
  const bool endless = bubble->time == kUntilStopped;
  bubble->animations->Loop(bubble->Animation("idle"));
  if (endless && bubble->callbacks.idle) Guarded(this, [&] { bubble->callbacks.idle(bubble->hint, bubble->owner); });
  // A bubble stopped while it was opening leaves this loop at once.
  for (float t = 0; (endless || t < bubble->time) && ids[bubble->id]; t += Time::Delta()) {
    if (bubble->BelongsToABody() && Globals::glimkin->MoveSystem()->moving) break;
    co_await NextFrame();
  }
}

Sequence BubbleManager::Close(const Bubble* bubble) {
  if (bubble->callbacks.fadeOut) {
    Guarded(this, [&] { bubble->callbacks.fadeOut(bubble->hint, kPictureFadeOutTime); });
    // The picture is given its time to fade before the bubble around it starts to hide.
    co_await Seconds(kPictureFadeOutTime);
  }
  co_await bubble->animations->Play(bubble->Animation("hide"));
}

void BubbleManager::CalculatePositionAndOrientation(const Bubble& bubble, Ref<Object> anchor) {
  Vec2 position = anchor->Position();
  Vec2 scale = anchor->LocalScale();
  if (IsProtagonist(bubble.owner)) {
    Vec2 size = bubble.owner->LocalScale();
    const Ref<Object> parent = bubble.owner->Parent();
    if (parent && parent->LocalScale().x != 1) size *= Vec2(parent->LocalScale());
    // The sign is dropped, so the way that he or his parent faces has no say in where the bubble
    // opens.
    size = glm::abs(size);
    // It opens towards the side of the screen that has more room.
    const float side = position.x > Camera::Main()->object->Position().x ? -1.f : 1.f;
    // With him at x = 3, the camera at 0 and a size of 1, side is -1: the bubble opens 1 to the
    // left and 1 above the helper, mirrored by a scale of -1 in x.
    position += Vec2(side * size.x, size.y);
    scale = {side * size.x, size.x};
  }
  bubble.object->SetPosition(Vec3(position, kDepth));
  bubble.object->SetLocalScale(scale);
  bubble.hint->SetLocalScale(scale);
}

DESCRIBE(BubbleManager, Component) {
  type.Shown("ids", [](const Self& self) {
    std::vector<std::string> open;
    for (const auto& [id, wanted] : self.ids) open.push_back(id);
    return open;
  });
}
