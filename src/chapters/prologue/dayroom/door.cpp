/*
 * Answers a click on the door according to the room's two stages. With one unfinished, a thought
 * shows a picture for each. With both finished, the boy opens the door and whistles, and the dog
 * takes over; late in its flight it calls GoThroughDoor, which walks the boy out and changes the
 * level.
 */
#include "chapters/prologue/dayroom/door.h"

#include "chapters/prologue/dayroom/dayroom.h"
#include "chapters/prologue/dayroom/dog.h"

namespace {

constexpr float kFinishedStageAlpha = 0.3f;
constexpr Vec2 kWayOut{25, 0};

}  // namespace

void item_0_01_Door::OnTarget() {
  RunLocked(Dayroom()->isSceneFinished() ? GlimkinWhistleSequenceCoroutine() : ShowHintBubbleSequenceCoroutine());
}

Sequence item_0_01_Door::ShowHintBubbleSequenceCoroutine() {
  Globals::bubblesManager->StartBubble(
      scene_0_01_Main::kThoughts, Boy()->object, BubbleType::Thought, 3,
      {.fadeIn = [this](Ref<Object> hint, auto, float time) { ActionHintFadeIn(hint, time); },
       .fadeOut = [this](Ref<Object>, float time) { ActionHintFadeOut(time); }});
  co_await BoyActs("better_not");
}

void item_0_01_Door::ActionHintFadeIn(Ref<Object> hint, float time) {
  // The bubble brings a single picture object, so a copy under the same parent serves the second
  // stage.
  hints = {hint, World::Clone(hint, {.parent = hint->Parent()})};
  const auto stages = Dayroom()->Stages();
  for (std::size_t i = 0; i < stages.size(); ++i) {
    // A finished stage is still shown, but faintly, so that the open one stands out.
    if (stages[i].IsFinished) hints[i]->Get<FadeObject>()->alphaMax = kFinishedStageAlpha;
    const auto picture = Globals::bubblesManager->GetSprite(BubbleType::Thought, stages[i].HintName);
    BubbleManager::CommonActionHintFadeIn(hints[i], picture, time);
  }
}

void item_0_01_Door::ActionHintFadeOut(float time) {
  for (const Ref<Object>& hint : hints) {
    // A slot is empty until a fade-in has filled it.
    if (hint) BubbleManager::CommonActionHintFadeOut(hint, time);
  }
}

Sequence item_0_01_Door::GlimkinWhistleSequenceCoroutine() {
  BoyRests();
  co_await BoyPlays("door_reach", {.endEarly = 0.5f});
  animations->OnceFromStartPose("open");
  co_await Seconds(0.5f);
  co_await BoyPlays("door_reach_reverse");
  co_await BoyActs("whistle");
  scene->Npc<npc_0_01_Devirez>()->StartMoving();
}

Sequence item_0_01_Door::GoThroughDoorSequenceCoroutine() {
  // Switched off a frame before the walk starts, so that the doorway is open when he sets out.
  World::Get("door_obstacle")->SetActive(false);
  co_await NextFrame();
  Boy()->object->Get<itemZ>()->offsetY = 0.8f;
  Boy()->MoveSystem()->StartMove(Vec2(Boy()->object->Position()) + kWayOut);
  HeadLight()->StartFadeOut(0.7f, Ease::linear, 0.5f);
  co_await Seconds(1);

  const float cameraY = Camera::Main()->object->Position().y;
  // The camera goes to the helper's place but keeps its own height.
  const Vec3 hall = Globals::Vector3WithY(helpers["FinalCameraMoveHelper"]->Position(), cameraY);
  scene->MoveCamera(hall, 7, {.ease = Ease::easeInSine});
  HeadLight()->StartScale(18, 4);
  co_await Seconds(4);
  // Called 4 seconds into the camera's 7, so the fade of 3 ends together with the move.
  FadeOutToLevel("0_04_GlimRoom1", 3);
}

REGISTER(item_0_01_Door, AItem);
