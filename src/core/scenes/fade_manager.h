#pragma once

#include <string>

#include "engine/world/object.h"

class SpriteRenderer;
class SubGameScene;

// Covers and uncovers the whole picture, also while the game is paused. When a fade ends, `target` is sent the message
// `msg`, with the next subroom for an argument. Times and colour are those of `currentScene`, or else the last used.
class FadeManager : public Component {
 public:
  static inline Ref<Object> fadeInstance;
  static inline Ref<SpriteRenderer> fadeSpriteRenderer;
  static inline float fadeInTime = 1;
  static inline float fadeOutTime = 1;
  // 0 is covered and 1 is clear.
  static inline float fadeProgress = 0;
  // Its alpha is the present covering.
  static inline Color color;
  static inline Color dstCcolor;
  // 1 while fading in, -1 while fading out, 0 at rest.
  static inline int direction = 0;
  // Holds the picture covered and the fade where it is. Manual and animation sounds stay silent meanwhile.
  static inline bool blockFadeManager = false;

  static void FadeIn(Ref<Object> target = nullptr, std::string msg = "", Ref<SubGameScene> currentScene = nullptr);
  // Goes on from the present covering.
  static void FadeOut(Ref<Object> target = nullptr, std::string msg = "", Ref<SubGameScene> next = nullptr,
                      Ref<SubGameScene> currentScene = nullptr);
  static void SetTotalFadeOutImmediately(Color c);
  // Stops the fade and sends its message now.
  static void ResetManager();

  // Covers the picture by the square of `a`.
  static void ColorOn(float a);
  // The next fade that names no subroom is black.
  static void SetFadeColor() { dstCcolor = kBlack.WithAlpha(dstCcolor.a); }
  // How far the running fade has come; 0 at rest.
  static float GetProgress();
  // Whether the picture is fully covered.
  static bool FadeInProgress() { return color.a >= 1; }

  // The length of this frame for whatever goes on while the menu has stopped the game.
  static float FrameTime();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static void Begin(int towards, float seconds, Ref<Object> target, std::string msg);
  static void HangBeforeCamera();

  static inline float time = 0;
  static inline std::string message;
  static inline Ref<Object> messageTarget;
  static inline Ref<SubGameScene> nextScene;
};
