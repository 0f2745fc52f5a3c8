#include "chapters/ch3_sewers/earthworm/earthworm_boss.h"
#include "chapters/ch3_sewers/earthworm/earthworm_level.h"
#include "chapters/ch3_sewers/earthworm/eelpout.h"
#include "chapters/ch3_sewers/larva.h"

// The larvae that the earthworm keeps in its eye: made once a level load, spat out, and used again once dead.

namespace {

// Where the eye spits them, and where the blast throws them.
constexpr float kEyeScatterX = 0.2f;
constexpr float kEyeDrop = 0.2f;
constexpr float kBlastScatter = 2.5f;
constexpr float kPoolDepth = -6.5f;
constexpr float kPoolDepthStep = 0.01f;

void SetTouching(const Ref<item_3_01_Larva>& larva, bool touching) {
  if (const Ref<Collider2D> body = larva->object->Find<Collider2D>()) body->SetEnabled(touching);
}

}  // namespace

void scene_3_04B_Main::AwakeScene() { item_3_01_Larva::killGKInProgress = false; }

void scene_3_04B_Main::OnRestarted() {
  CoveredMainScene::OnRestarted();
  item_3_01_Larva::ResetLarvae();
}

void scene_3_04B_Main::OnDeserialized() {
  // A checkpoint may fall in a push, which switches his agent off for a moment: he swims again after it.
  if (Boy()->agent) Boy()->agent->SetEnabled(true);
  if (shouldRestoreLarvaFromExplosion) RunRestoring(this, RestoreGameSequenceCoroutine());
}

bool scene_3_04B_Main::ExposesGlimkinToAttack() const { return npc_3_04B_Eelpout::electrocuteInProgress; }

void npc_3_04B_Earthworm::MakeLarvaePool() {
  larvaePool.clear();
  // A cistern without larvae of its own.
  if (larvaPrefab.empty()) return;
  const Ref<Object> parent = World::Get("Larvae");
  for (int i = 0; i < kPoolSize; ++i) {
    const Ref<Object> copy = World::Instantiate(larvaPrefab, {.parent = parent});
    copy->name += std::to_string(i);
    const Ref<item_3_01_Larva> larva = copy->Get<item_3_01_Larva>();
    larva->logicEnabledOnStart = false;
    larva->chaseImmediately3_04B = true;
    copy->SetZ(kPoolDepth - kPoolDepthStep * static_cast<float>(i));
    copy->SetLocalScale(Vec2(Random::Range(0.8f, 1.2f)));
    if (const Ref<AnimationsFramework> look = copy->Find<AnimationsFramework>()) {
      look->LookForSkeletonAnimation();
      if (look->skeletonAnimation) {
        const float grey = Random::Range(0.6f, 0.9f);
        Color& color = look->skeletonAnimation->color;
        color.r = color.g = color.b = grey;
      }
    }
    copy->Add<mono_3_04B_SwarmObject>();
    if (larvaeParent) copy->SetParent(larvaeParent);
    larva->dead = true;
    larva->HideAndDisable();
    // A larva in the pool touches nothing.
    SetTouching(larva, false);
    larvaePool.push_back(larva);
  }
}

int npc_3_04B_Earthworm::AliveLarvasCount() const {
  return static_cast<int>(
      std::ranges::count_if(larvaePool, [](const Ref<item_3_01_Larva>& larva) { return larva && !larva->dead; }));
}

Ref<item_3_01_Larva> npc_3_04B_Earthworm::GetLarva(int& index) const {
  for (std::size_t i = 0; i < larvaePool.size(); ++i) {
    const Ref<item_3_01_Larva>& larva = larvaePool[i];
    if (larva && larva->dead && !larva->IsItemVisible()) {
      index = static_cast<int>(i);
      return larva;
    }
  }
  index = -1;
  return nullptr;
}

// One larva out of the eye, after him.
void npc_3_04B_Earthworm::CreateLarva() {
  int index = -1;
  const Ref<item_3_01_Larva> larva = GetLarva(index);
  if (!larva) return;
  const Vec3 at = scene->Helper("EyeholeHelper")->Position() +
                  Vec3(Random::Range(-kEyeScatterX, kEyeScatterX), -Random::Range(0, kEyeDrop), 0);
  larva->object->SetPosition(Vec2(at));
  larva->SetStartPosition(larva->object->Position(), false);
  larva->logicEnabledOnStart = false;
  larva->chaseImmediately3_04B = true;
  if (larva->animations) larva->animations->SetAlpha(0);
  larva->dead = false;
  larva->ShowAndEnable();
  SetTouching(larva, true);
  if (larva->animations) larva->animations->SetStartPose();
  larva->PrepareToEarthwormLarvaChase(npc_3_04B_Eelpout::electrocuteInProgress,
                                      scene->Helper("LarvaeFirstTargetHelper")->Position(), index);
  // Watched once, however often it comes out again.
  if (std::ranges::find(EelpoutWatch::larvaeChasing, larva) == EelpoutWatch::larvaeChasing.end())
    EelpoutWatch::larvaeChasing.push_back(larva);
}

// One larva thrown out by the blast that kills the earthworm.
void npc_3_04B_Earthworm::CreateLarvaFromExploxion(Vec3 position) {
  int index = -1;
  const Ref<item_3_01_Larva> larva = GetLarva(index);
  if (!larva) return;
  const Vec3 start =
      position + Vec3(Random::Range(-kBlastScatter, kBlastScatter), -Random::Range(-kBlastScatter, kBlastScatter), 0);
  larva->SetStartPosition(Vec3(Vec2(start), larva->object->Position().z), true);
  larva->logicEnabledOnStart = false;
  larva->chaseImmediately3_04B = false;
  larva->dead = false;
  larva->ShowAndEnable();
  SetTouching(larva, true);
  if (larva->animations) larva->animations->SetStartPose();
  larva->PrepareToEarthwormLarvaSpawnAfterDeath(index);
  if (std::ranges::find(EelpoutWatch::larvaeChasing, larva) == EelpoutWatch::larvaeChasing.end())
    EelpoutWatch::larvaeChasing.push_back(larva);
}

void mono_3_04B_LarvaeStopper::Stop(Ref<item_3_01_Larva> larva) {
  if (busy || !helper || !larva) return;
  if (Globals::Vector3DistanceXY(Boy()->object->Position(), helper->Position()) <= radius) return;
  Run(StopSequenceCoroutine(larva));
}

Sequence mono_3_04B_LarvaeStopper::StopSequenceCoroutine(Ref<item_3_01_Larva> larva) {
  busy = true;
  co_await larva->Run(larva->StartReturnToHelperLoopSequenceCoroutine(true));
  // One that lives in the earthworm's cistern is sent home once only.
  if (larva && larva->larvaType == item_3_01_Larva::Type::For301) busy = false;
}

DESCRIBE(mono_3_04B_LarvaeStopper, Component) {
  FIELD(radius);
  FIELD(helper);
}
