#pragma once

#include "engine/world/component.h"
#include "engine/world/delegate.h"

class MainMenu_Popup;
class SpriteRenderer;

// A round button in the world. It works in real time, keeps the pointer from the game while it is on it, and is dimmed
// and deaf while input is locked. A press clicks once; the next click needs the pointer to leave first.
class MainMenu_Button : public Component {
 public:
  // The last press of a button named "button_approve" was a finger's, and lasted more than five seconds.
  static inline bool holdingButton = false;

  Ref<SpriteRenderer> spriteRenderer;
  Ref<MainMenu_Popup> popup;
  float overSize = 1.15f;
  Delegate<> onClicked;

  bool IsTouchOver() const;
  void Click();
  void Hide();
  void Show();
  // Places it for good: the size that it grows from and shrinks back to.
  void SetRestScale(float restScale);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  bool IsSwitchedOff() const;
  void FollowPointer();
  void SetOver(bool isOver);
  void GrowOrShrink();
  void Fire();
  Sequence HoldSequenceCoroutine();

  float oldScale = 1;
  float scale = 0;
  float progress = 0;
  bool over = false;
  bool once = false;
  SequenceSlot hold_;
};
