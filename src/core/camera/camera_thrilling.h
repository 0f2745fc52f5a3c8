#pragma once

#include "engine/world/object.h"

// On a subroom, beside its CameraMovement: shakes the camera, with the sound "Eartquake".
class CameraThrilling : public Component {
 public:
  // With a time of zero or less it goes on until it is stopped.
  void StartThrill(float amplitude, float time);
  // Stops the shake that was started last.
  void StopThrill();

 private:
  Sequence ChaoticSineSequenceCoroutine(float amplitude, float time);
  void Settle() const;

  SequenceHandle coroutine;
};
