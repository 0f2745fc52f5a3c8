#include "chapters/ch4/strawberries/strawberries.h"

void npc_4_03F_Glimkin::RegisterItem() {
  OnBoyEvent("glimkin_pat_start", this, &npc_4_03F_Glimkin::PatEvent);
  animations->AddEventCallback("grandpa_laugh", this, &npc_4_03F_Glimkin::GrandpaLaughEvent);
  Run(PlayLoopSequenceCoroutine());
  onTarget.Add(this, Locked(&npc_4_03F_Glimkin::TargetSequenceCoroutine));
}

Sequence npc_4_03F_Glimkin::TargetSequenceCoroutine() {
  const LaughingAlong pat;
  co_await Boy()->animations->Play("pat_glimkin");
}

void npc_4_03F_Glimkin::PatEvent() { Run(PatSequenceCoroutine()); }

Sequence npc_4_03F_Glimkin::PatSequenceCoroutine() {
  animations->SetStartPose();
  co_await animations->Play("play_pat_grandpa");
}

// The child's laugh sets him laughing too, but not in his sleep, and not in the middle of anything else that holds the
// input: that would take the place of the spit, the can's take or fill, or the watering, whose ends would never come.
void npc_4_03F_Glimkin::GrandpaLaughEvent() {
  if (CursorManager::effortCursor) return;
  if (IsInputLocked() && laughingAlong == 0) return;
  RunLocked(GrandpaLaughSequenceCoroutine());
}

Sequence npc_4_03F_Glimkin::GrandpaLaughSequenceCoroutine() {
  Boy()->StopMove();
  Boy()->Face(Glimkin::kLeft);
  co_await Boy()->animations->Play("laugh_glimkin");
  Boy()->animations->SetStartPose();
}

// It plays by itself for ever, and gives way to whatever else is played on it until that has ended.
Sequence npc_4_03F_Glimkin::PlayLoopSequenceCoroutine() {
  animations->StopAnimations(0);
  for (;;) {
    if (!animations->Playing().empty()) {
      co_await NextFrame();
      continue;
    }
    animations->SetStartPose();
    co_await animations->Play("play_loop");
    const std::string_view now = animations->Playing();
    if (Random::Index(100) <= 65 && (now.empty() || now == "play_loop")) {
      co_await animations->Play(fmt::format("play{}", 1 + Random::Index(6)));
      co_await NextFrame();
    } else {
      co_await NextFrame();
    }
  }
}

REGISTER(npc_4_03F_Glimkin, AItem);
