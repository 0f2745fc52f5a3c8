#include "chapters/chapter.h"

// The marks along his way: each acts once a load, when he first comes near it. How near is the object's own x scale,
// or a fixed reach where the mark says so.

namespace {

bool BoyWithin(Ref<Object> mark, float reach) {
  return Globals::Vector3DistanceXY(mark->Position(), Boy()->object->Position()) < reach;
}

}  // namespace

// Saves a checkpoint named after its object, once he is within its scale.
class mono_3_01_Checkpoint : public Component {
 public:
  bool saved = false;

  void OnFrame() override {
    if (saved || !BoyWithin(object, object->LocalScale().x)) return;
    saved = true;
    Globals::SaveGame(object->name);
  }
};
REGISTER(mono_3_01_Checkpoint, Component);

// Forgets a hint once he has come within a unit of the mark: it lies where he cannot help passing.
template <const char* kHint>
class HintForgetMark : public Component {
 public:
  bool once = false;

  void OnFrame() override {
    if (once || !BoyWithin(object, 1)) return;
    once = true;
    ForgetHint(kHint);
  }
};

namespace {

constexpr char kGoRight[] = "image_3_01_hint01_go_right";
constexpr char kHideFast[] = "image_3_01_hint02_hide_fast";
constexpr char kJump[] = "image_3_01_hint04_jump";
constexpr char kSwimDown[] = "image_3_01_hint08_swim_down";
constexpr char kHideHole[] = "image_3_01_hint09_hide_hole";

}  // namespace

class mono_3_01_DreamHintForget1 : public HintForgetMark<kGoRight> {};
REGISTER(mono_3_01_DreamHintForget1, Component);
class mono_3_01_DreamHintForget2 : public HintForgetMark<kHideFast> {};
REGISTER(mono_3_01_DreamHintForget2, Component);
class mono_3_01_DreamHintForget3 : public HintForgetMark<kJump> {};
REGISTER(mono_3_01_DreamHintForget3, Component);
class mono_3_01_DreamHintForget5 : public HintForgetMark<kSwimDown> {};
REGISTER(mono_3_01_DreamHintForget5, Component);
class mono_3_01_DreamHintForget6 : public HintForgetMark<kHideHole> {};
REGISTER(mono_3_01_DreamHintForget6, Component);

// Where he comes down into the gallery, the sewer quakes: he stops, the camera shakes and rubble falls from the vault.
class mono_3_01_ThrillScenario : public Component {
 public:
  static constexpr float kReach = 2;
  bool once = false;
  std::vector<Ref<Object>> debris;

  void OnCreate() override { debris = object->Children(); }
  void OnStart() override {
    for (const Ref<Object>& piece : debris) piece->SetActive(false);
  }
  void OnFrame() override {
    if (once || !BoyWithin(object, kReach)) return;
    once = true;
    Run(StartThrillSequenceCoroutine());
  }

 private:
  Sequence StartThrillSequenceCoroutine() {
    const InputLock lock;
    Boy()->StopMove();
    Shake(0.08f, 1.5f);
    co_await Seconds(1.2f);
    for (const Ref<Object>& piece : debris) piece->SetActive(true);
    PlaySound("rubble_fall", object);
  }
};
REGISTER(mono_3_01_ThrillScenario, Component);
