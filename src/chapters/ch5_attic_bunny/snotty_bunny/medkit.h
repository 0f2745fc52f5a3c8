#pragma once

#include "chapters/chapter.h"

// The tin first-aid box on the wall, which only the dog can reach: its paw opens the little door in the close-up and
// throws the tape out into the room, where the head picks it up. And the transistor on the floor, which the head
// carries to the vacuum cleaner's socket.

// The box in the room. The dog reaches in, and the view changes to the close-up.
class item_5_02_Medkit : public AItem {
 public:
  // Its door is open. Stored as "Open": a restored open box plays "open" again.
  bool open = false;

  bool Open() const { return open; }
  void SetOpen(bool value);

  void RegisterItem() override;

 private:
  Sequence ReachSequenceCoroutine();
};

// The box's door in the close-up; a tap makes the paw open it.
class item_5_02_MedkitDoor : public AItem {
 public:
  void RegisterItem() override;
  // The paw's event "door_open".
  void DoorOpenEvent();

 private:
  Sequence OpenRequestSequenceCoroutine();
  Sequence DoorSequenceCoroutine();
};

// The tape inside the opened box; a tap makes the paw take it and throw it out into the room.
class item_5_02_PlasterInMedkit : public AItem {
 public:
  void RegisterItem() override;

 private:
  Sequence TakeSequenceCoroutine();
};

// The close-up's way back: the dog draws its paw out of the box.
class item_5_02_ReturnFromMedkit : public ReturnItem {
 public:
  void OnExit() override;

 private:
  Sequence ReturnSequenceCoroutine();
};

// The tape in the room: it flies out of the box, bounces off the right mound, and the head takes it to the vacuum's
// split hose.
class item_5_02_Plaster : public AItem, public ICollectable {
 public:
  // It has reached the inventory, so the pick-up may save.
  bool canPerformSave = false;

  void RegisterItem() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> target) override;

  // His event "tape_add_inventory".
  void AddPlasterToInventory();
  // The throw out of the box, started by the tape in the box.
  Sequence PlasterDropFromMedkitSequenceCoroutine();

 private:
  Sequence PickUpSequenceCoroutine();
};

// The transistor on the floor, beyond the bunny's hole.
class item_5_02_Transistor : public AItem, public ICollectable {
 public:
  void RegisterItem() override;
  void OnTargetCollect() override;
  bool OnUse(Ref<AItem> target) override;

  // The boy's hand in the panel's view puts it into the socket: its event "transistor_to_socket".
  void TransistorInEvent();

 private:
  Sequence TakeSequenceCoroutine();
  Sequence UseOnTransistorPortSequenceCoroutine();
};

// The socket on the vacuum cleaner's panel.
class item_5_02_TransistorPort : public AItem {
 public:
  // The transistor sits in it.
  bool transistorIn = false;

  void RegisterItem() override;
  void OnDeserialized() override;
  void TransistorIn();

 private:
  void OnClick();
  Sequence TransistorInSequenceCoroutine();
};

// On the paw's holder in the box's close-up: the paw bobs gently and tilts toward the height of the pointer.
class mono_5_02_RotatinPaw : public Component {
 public:
  // The holder's wrapper, which the box's items play the paw's animations on.
  static Ref<AnimationsFramework> animationsFramework;

  Vec3 startPosition{};
  Vec3 offset{};
  // In radians; only z changes.
  Vec3 rotate{};
  Vec3 rotateTarget{};
  Ref<Object> paw;
  Ref<SubGameScene> scene;
  // Frames since the view became active, counted up to five.
  int first = 0;
  // The bobbing's phase.
  float time = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
