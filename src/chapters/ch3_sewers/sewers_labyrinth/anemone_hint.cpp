#include "chapters/ch3_sewers/anemone.h"

// On the anemone past the clam: once it eats, he has seen what hiding from a larva there is good for.
class mono_3_01_DreamHintForget4 : public Component {
 public:
  bool once = false;
  Ref<npc_3_01_Anemone> anemone;

  void OnStart() override { anemone = object->Get<npc_3_01_Anemone>(); }
  void OnFrame() override {
    if (once || !anemone->eatInProgress) return;
    once = true;
    ForgetHint("image_3_01_hint06_hide_clam");
  }
};
REGISTER(mono_3_01_DreamHintForget4, Component);
