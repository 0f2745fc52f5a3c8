#include "chapters/ch3_sewers/larva.h"
#include "chapters/ch3_sewers/way_out.h"

// The way out of the labyrinth, beyond the hole: as the fish he swims to it, or points at it, and the sewer lets him
// go on towards the worm.

namespace {

constexpr char kNextLevel[] = "3_04B_Earthworm";
constexpr float kTapReach = 4;
constexpr float kHoverReach = 3;
constexpr float kHeightReach = 9;
constexpr float kLightFade = 0.8f;
constexpr float kHold = 3;

}  // namespace

class item_3_01_Exit : public SewerWayOut {
 public:
  void RegisterItem() override {
    SewerWayOut::RegisterItem();
    onClick.Add(this, &item_3_01_Exit::OnClick);
  }

 private:
  bool WithinReach(float reach) const {
    const Vec3 boy = Boy()->object->Position();
    const Vec3 exit = object->Position();
    return Boy()->moveTypeEnum == AGlimkin::MoveTypeEnum::Swim && std::abs(boy.y - exit.y) < kHeightReach &&
           Globals::Vector3DistanceXY(boy, exit) < reach;
  }

  void OnClick() {
    if (WithinReach(kTapReach)) OnTarget();
  }

  bool WithinHoverReach() const override { return WithinReach(kHoverReach); }

  Sequence ExitSequence() override { return StartTargetSequenceCoroutine(); }

  Sequence StartTargetSequenceCoroutine() {
    // The larvae that chase him now make for the way out, and bite no more.
    item_3_01_Larva::chaseRefreshGlimkinPosition = false;
    item_3_01_Larva::canKill = false;
    if (scene->cameraFollowingX) scene->cameraFollowingX->DisableFollowing();
    if (scene->cameraFollowingY) scene->cameraFollowingY->DisableFollowing();
    HeadLight()->StartFadeOut(kLightFade);
    // The outflow takes him.
    PlaySound("sewer_way_out");
    co_await Seconds(kHold);
    ExitToLevel(kNextLevel);
  }
};
REGISTER(item_3_01_Exit, AItem);
