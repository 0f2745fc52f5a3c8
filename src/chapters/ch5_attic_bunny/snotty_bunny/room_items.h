#pragma once

#include "chapters/chapter.h"

// The smaller things of the bunny's room: the round window that the head and the dog crash in through, the music box
// that falls from its shelf as they do, and the door out, which opens once the bunny has been hugged.

// The round window. The crash-landing bursts its glass inwards ("break"); it stays broken. Its front, "bg_window_mask",
// hides what comes in from the night beyond it until the two are in the room. The lit area of its moonlight, its child
// "ColliderDevirezFear", is the dog's fear manager's.
class item_5_02_Window : public AItem {
 public:
  // The crash-landing is over: the two are in the room, and nothing more comes in through the window.
  void HideMaskAndFront();
  void OnDeserialized() override;
};

// A place in the middle of the window's moonlight, whose child "ColliderDevirezFear" is the lit area of its centre
// beam.
class item_5_02_WindowCenter : public AItem {};

// The little music box on the shelf by the window. The crash-landing knocks it to the floor; the dog strikes it there,
// and it plays its tune.
class item_5_02_Box : public AItem {
 public:
  // Its last state animation, played to its end again on a restore.
  std::string currentAnimationName = "idle_on_shelf";

  void RegisterItem() override;
  void OnDeserialized() override;

  // Called by the crash-landing.
  void FallFromShelf();
  // The dog's "box_hit": the tune begins.
  void BoxHitEvent();
  // Its own "box_in_front": it comes before the dog that plays it.
  void BoxInFrontEvent();

 private:
  Sequence PlayWithDogSequenceCoroutine();
};

// The way out of the room, to the grandfather. It opens to the first tap after the bunny's hug has enabled it, and he
// goes through; one already open, as the level may start it, he walks through into the dark.
class item_5_02_Door : public AItem {
 public:
  bool open = false;

  void RegisterItem() override;

 private:
  Sequence OpenSequenceCoroutine();
};
