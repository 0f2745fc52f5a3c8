#include "chapters/ch2/toilet_room/furniture.h"

#include "engine/render/renderer.h"
#include "engine/skeleton/bone_handle.h"

DESCRIBE(item_2_04_HangingLightglim, AItem) { FIELD(shakingInProgress); }

void item_2_04_HangingLightglim::RegisterItem() { animations->Loop("idle"); }

void item_2_04_HangingLightglim::StartShaking() {
  if (!shakingInProgress) Run(ShakingSequencecoroutine());
}

Sequence item_2_04_HangingLightglim::ShakingSequencecoroutine() {
  shakingInProgress = true;
  co_await animations->Play("shake_start");
  animations->Loop("shake_loop");
  co_await While([this] { return shakingInProgress; });
  co_await animations->Play("shake_end");
  animations->Loop("idle");
}

REGISTER(item_2_04_WaterPouring, AItem);

namespace {

constexpr std::string_view kPouringMesh = "skel_2_04_A_water_pouring";

Ref<Renderer> RendererOf(Ref<Object> mesh) { return mesh ? mesh->Find<Renderer>() : nullptr; }

}  // namespace

void item_2_04_WaterPouring::RegisterItem() {
  renderer = RendererOf(meshes[kPouringMesh]);
  if (const Ref<SubGameScene> mirror = GameSceneManager::GetSceneWithName("Subroom_Mirror")) {
    if (const Ref<AItem> pipe = mirror->Item("Pipe"))
      rendererMirrorWaterPouring = RendererOf(pipe->meshes[kPouringMesh]);
  }
  if (!renderer || !rendererMirrorWaterPouring) Log::Error("item_2_04_WaterPouring Error: a pouring mesh is missing.");
  onLogic.Add(this, &item_2_04_WaterPouring::OnLogic);
}

void item_2_04_WaterPouring::OnLogic() {
  if (renderer && rendererMirrorWaterPouring) renderer->SetEnabled(rendererMirrorWaterPouring->IsActiveAndEnabled());
}

REGISTER(mono_2_04_MirrorLight, Component);

namespace {

// How far from the helper the glow reaches: to the left, to the right, and up or down.
constexpr float kGlowLeft = 4, kGlowRight = 1, kGlowUpDown = 1.6f;

}  // namespace

float mono_2_04_MirrorLight::Nearness(Vec2 offset) {
  const float across = 1 - std::abs(offset.x) / (offset.x < 0 ? kGlowLeft : kGlowRight);
  const float upDown = 1 - std::abs(offset.y) / kGlowUpDown;
  return Clamp01(across) * Clamp01(upDown);
}

void mono_2_04_MirrorLight::OnCreate() {
  lightSprite = object->Get<LightSprite>();
  colorOrginal = color = lightSprite->color;
}

void mono_2_04_MirrorLight::OnStart() {
  mirrorHelper = GameSceneManager::mainScene->Helper("MirrorDistanceHelper")->Position();
}

// His light's brightness dims it as well.
void mono_2_04_MirrorLight::CalculateProgress() {
  const Vec2 offset = Vec2(Boy()->object->Position()) - Vec2(mirrorHelper);
  progress = Nearness(offset) * HeadLight()->valueFade;
}

void mono_2_04_MirrorLight::OnFrame() {
  CalculateProgress();
  lightSprite->color = color.WithAlpha(colorOrginal.a * progress);
}

DESCRIBE(enviroment_2_04_Silverfish, Component) {
  FIELD(silverfishSpeed);
  FIELD(silverfishangleSpeed);
}

namespace {

constexpr float kWanderRadius = 2;
// They always run at this many times their speed, and never pause: the slower pace is for a room whose monster is
// quiet, and this room's never is.
constexpr float kPace = 2.5f;
constexpr float kOnHeading = 0.02f;
constexpr float kNearTarget = 1;
// The tail bends against the body by this many times the turn of each frame.
constexpr float kTailSwing = 3;
constexpr float kLongestStartDelay = 4;

float Spread(float value) { return value * Random::Range(0.8f, 1.2f); }

}  // namespace

void enviroment_2_04_Silverfish::OnCreate() {
  animations = object->Find<AnimationsFramework>();
  activated = false;
}

void enviroment_2_04_Silverfish::OnStart() {
  breedingPosition = object->Position();
  Run(LogicSequenceCoroutine());
}

void enviroment_2_04_Silverfish::NewTarget() {
  const float angle = Random::Range(0, 2 * kPi);
  targetPosition = breedingPosition + kWanderRadius * Vec3(std::cos(angle), std::sin(angle), 0);
}

// Its rig is drawn head to the left, so the head bone turns half round more than the heading.
Sequence enviroment_2_04_Silverfish::LogicSequenceCoroutine() {
  startPosition = breedingPosition;
  NewTarget();
  const float speed = Spread(silverfishSpeed);
  const float turningSpeed = Spread(silverfishangleSpeed);
  float heading = 0, lastHeading = 0;
  Vec3 position = startPosition;

  co_await Until([] { return activated; });
  co_await RandomSeconds(0, kLongestStartDelay);
  animations->Loop("walk");
  while (true) {
    const float targetAngle = std::atan2(targetPosition.y - startPosition.y, targetPosition.x - startPosition.x);
    // The shorter way round.
    const float turn = std::remainder(targetAngle - heading, 2 * kPi);
    if (std::abs(turn) > kOnHeading) heading += Sign(turn) * Time::Delta() * turningSpeed * kPace;
    if (headBone) headBone->SetRotation(glm::degrees(heading + kPi));
    if (tailBone) tailBone->SetLocalRotation(glm::degrees((lastHeading - heading) * kTailSwing));

    position += Time::Delta() * speed * kPace * Vec3(std::cos(heading), std::sin(heading), 0);
    position.z = startPosition.z;
    object->SetPosition(position);
    // Out of its place it turns back whatever its heading: a heading that swings about the way to the target may
    // never settle, and would carry it on past the target for ever.
    if (Globals::Vector3DistanceXY(position, targetPosition) < kNearTarget ||
        Globals::Vector3DistanceXY(position, breedingPosition) > kWanderRadius) {
      startPosition = position;
      NewTarget();
    }
    lastHeading = heading;
    co_await NextFrame();
  }
}

void enviroment_2_04_Silverfish::OnTriggerEnter(Ref<Collider2D> /*other*/) { object->Child("Mesh")->SetActive(false); }
void enviroment_2_04_Silverfish::OnTriggerExit(Ref<Collider2D> /*other*/) { object->Child("Mesh")->SetActive(true); }

REGISTER(enviroment_2_04_SilverfishHeadBone, Component);
REGISTER(enviroment_2_04_SilverfishTailBone, Component);

namespace {

// The bone that the game turns. The others go on following the animations.
Ref<enviroment_2_04_Silverfish> TakeOver(Ref<Object> bone) {
  bone->Get<BoneHandle>()->mode = BoneHandle::Mode::Override;
  return bone->Parent()->FindAbove<enviroment_2_04_Silverfish>();
}

}  // namespace

void enviroment_2_04_SilverfishHeadBone::OnCreate() { TakeOver(object)->headBone = object; }
void enviroment_2_04_SilverfishTailBone::OnCreate() { TakeOver(object)->tailBone = object; }
