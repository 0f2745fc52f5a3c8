#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/name_map.h"
#include "engine/world/object.h"
#include "presentation/hints/bubble_sheets.h"

template <class T>
struct Description;

enum class BubbleType { Dream, Speach, Thought };

// With either fade the bubble gets no picture, and the callbacks fill its hint object themselves.
struct BubbleCallbacks {
  std::function<void(Ref<Object> hint, std::shared_ptr<const Sprite> picture, float time)> fadeIn;
  std::function<void(Ref<Object> hint, float time)> fadeOut;
  // Called once when a bubble without a time has opened.
  std::function<void(Ref<Object> hint, Ref<Object> owner)> idle;
};

struct SlideTimes {
  // How long each picture is shown, once it is in.
  float shown = 3;
  // How long the last one takes to fade out, and again the next to fade in.
  float fade = 0.2f;
};

// Speech, thoughts and dreams: a picture in a bubble, beside the protagonist's head or at the child
// "Helpers/CenterBubbleHelper" of any other owner.
//
//   Globals::bubblesManager->StartBubble("image_1_04F_thought_egg", object, BubbleType::Thought, 2.5f);
class BubbleManager : public Component {
 public:
  static constexpr float kUntilStopped = 0;

  BubbleSheets::Pictures speachs, dreams, dreams2, thoughts;

  // `id` names the picture. It stays for `time` seconds, or until it is stopped or a protagonist who owns it walks.
  // An open bubble of that id closes first. A missing picture or helper is logged as an error, and nothing opens.
  void StartBubble(const std::string& id, Ref<Object> owner, BubbleType type, float time,
                   BubbleCallbacks callbacks = {});
  // From its opening until it is gone.
  bool IsBubbleInProgress(std::string_view id) const { return ids.Contains(id); }
  // False when there is no such bubble.
  bool StopBubble(std::string_view id);

  // Null when the level has no such picture.
  std::shared_ptr<const Sprite> GetSprite(BubbleType type, std::string_view id) const;
  float HintFadeOutTime() const;

  static void CommonActionHintFadeIn(Ref<Object> hint, std::shared_ptr<const Sprite> picture, float time);
  static void CommonActionHintFadeOut(Ref<Object> hint, float time);
  // A slideshow in an open bubble, whose picture object is `hint` (as its idle callback gets it): the picture that it
  // opened with is shown, then each of `next` in turn takes its place. Ends once the last has been shown, or as soon as
  // the bubble is gone; the caller closes it.
  static Sequence ShowSlides(Ref<Object> hint, BubbleType type, std::vector<std::string> next, SlideTimes times);

  void OnCreate() override;

 private:
  friend Description<BubbleManager>;
  struct Bubble;

  Sequence BubbleSequenceCoroutine(Bubble bubble);
  Sequence Open(const Bubble* bubble);
  Sequence Idle(const Bubble* bubble);
  Sequence Close(const Bubble* bubble);
  static void CalculatePositionAndOrientation(const Bubble& bubble, Ref<Object> anchor);

  // Whether each bubble that exists is still wanted.
  NameMap<bool> ids;
};
