#pragma once

#include <vector>

#include "chapters/chapter.h"

class npc_5_02_SnottyBunny;

// The dog is afraid of the dark. Each lit place of the room carries one of these on its child "ColliderDevirezFear", a
// trigger the shape of its light; the dog's own collider "ColliderFear" is in it or not.
class mono_5_02_DevirezFearObject : public Component {
 public:
  // The place counts as lit. The lamp and the right mound switch it as they burn or go dark.
  bool lightIsEnabled = true;
  // The dog is inside it.
  bool trigger = false;

  void Enable() { lightIsEnabled = true; }
  void Disable() { lightIsEnabled = false; }
  bool IsEnabled() const { return lightIsEnabled; }
  // Lit, and holding the dog.
  bool isTriggered() const { return lightIsEnabled && trigger; }

  void OnTriggerEnter(Ref<Collider2D> other) override;
  void OnTriggerExit(Ref<Collider2D> other) override;
};

// Watches the four lit places. The dog sets off only from inside one; when it leaves the last, it panics and flies
// back into the light, with the input locked.
class mono_5_02_DevirezFearManager : public Component {
 public:
  struct LightObject {
    // The lit item's name.
    std::string name;
    // Where the dog was last seen inside it.
    Vec3 lastPositionInLight{};
    Ref<mono_5_02_DevirezFearObject> fearObject;
    // The point that the dog flees towards.
    Ref<Object> escapeToLightHelper;
  };

  // Window, Lamp, SnotMoundRight, WindowCenter: the order in which they are asked.
  static constexpr int kWindow = 0, kLamp = 1, kSnotMoundRight = 2, kWindowCenter = 3;

  int inLightIndex = -1;
  bool inLight = false;
  bool inLightOld = false;
  std::vector<LightObject> lightObjects;
  Ref<npc_5_02_SnottyBunny> snottyBunny;
  bool fearInProgress = false;
  // The manager works. The level may switch it off.
  bool enabled = true;

  void OnStart() override;
  void OnFrame() override;
  void OnDeserialized() override;

  // Asked before every flight of the dog: it sets off only from the light, or while it flees.
  bool OnStartMove() const { return inLight || fearInProgress; }
  // The dog panics and flies back to the light of `light`.
  Sequence FearSequenceCoroutine(int light);

 private:
  bool InSomeLight() const;
  // The lit light whose helper is nearest the dog, or -1 while none is lit.
  int NearestLitLight() const;
  // The dog is the player's to fly, and no sequence holds the input.
  bool LeftToThePlayer() const;

  // How long the dog has been the player's in the dark with no fright running, as a checkpoint written in mid-flight
  // leaves it.
  float strandedFor_ = 0;
};
