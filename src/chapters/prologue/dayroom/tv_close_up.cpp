/*
 * Runs the close-up of the television, whose buttons, switch, plug and screen meet in the one set
 * that TvSet() returns. A button or the plug changes its own state and tells the set, which passes
 * the result on to the close-up's screen and to the dayroom's. On loading, a pressed button and a
 * pulled plug repeat their effect through the same calls.
 */
#include "chapters/prologue/dayroom/tv_close_up.h"

#include "chapters/prologue/dayroom/dayroom.h"

class scene_0_01A_TV : public SubGameScene {
 public:
  std::optional<struct_0_01A_TVSet> tvSet;

  void OnStart() override { tvSet.emplace(*this).restart(Tuning::ThroughNoise); }

  void BeginToFadeIn() override {
    SubGameScene::BeginToFadeIn();
    Dayroom()->MoveChannelSoundsTo(nullptr);
  }
};
REGISTER(scene_0_01A_TV, SubGameScene);

// value() throws std::bad_optional_access if the set is asked for before OnStart() has made it.
struct_0_01A_TVSet& TvSet() { return Subroom<scene_0_01A_TV>()->tvSet.value(); }

class item_0_01A_Button : public AItem {
 public:
  std::string movieAnimationName;
  bool isClicked = false;

  void RegisterItem() override { onClick.Add(this, &item_0_01A_Button::OnClick); }

  void OnDeserialized() override {
    if (isClicked) TvSet().setButtonPressed(this);
  }

  void SetState(bool pressed) {
    isClicked = pressed;
    SetVisible(pressed, "on");
    SetVisible(!pressed, "off");
  }

 private:
  void OnClick() {
    // A tap on the button that is already down still makes its sound, though setButtonPressed()
    // then leaves the programme alone.
    TvSet().setButtonPressed(this);
    PlaySound("tv_button", object);
  }
};
DESCRIBE(item_0_01A_Button, AItem) {
  FIELD(movieAnimationName);
  STORED(isClicked);
}

// The screen.
class item_0_01A_Movie : public AItem {
 public:
  std::string currentAnimationName;

  void StartMovie(std::string animationName) {
    // Ends an earlier change that is still in its noise, which would otherwise wake later and
    // start the loop a second time.
    StopAllSequences();
    currentAnimationName = std::move(animationName);
    if (!currentAnimationName.empty()) RunLocked(StartMovieSequenceCoroutine());
  }

  void StopMovie() {
    StopAllSequences();
    RunLocked(StopMovieSequenceCoroutine());
  }

 private:
  Sequence StartMovieSequenceCoroutine() {
    StopChannelSounds();
    animations->LoopFromStartPose("noise_loop");
    // The exchange stands on the left so that it clears the flag whatever the fade does. The first
    // start is silent, and later ones are heard only when the fade's direction is 0.
    if (!std::exchange(first, false) && FadeManager::direction == 0) PlaySound("tv_noise");
    co_await Seconds(kNoiseSeconds);
    StopSound("tv_noise");
    animations->LoopFromStartPose(currentAnimationName);
  }

  Sequence StopMovieSequenceCoroutine() {
    StopChannelSounds();
    co_await animations->PlayFromStartPose("turn_off");
    animations->SetStartPose();
  }

  bool first = true;
};
DESCRIBE(item_0_01A_Movie, AItem) { STORED(currentAnimationName); }

// It ought to turn the set off, but breaks at the first push under current.
class item_0_01A_Switch : public AItem {
 public:
  bool isBroken = false;

  void RegisterItem() override { onClick.Add(this, &item_0_01A_Switch::OnClick); }

  void FollowPlug() {
    if (isBroken) animations->Loop(TvSet().isPluggedIn() ? "broken_loop" : "broken_loop_without_electricity");
  }

 private:
  void OnClick() {
    if (isBroken) return;
    // A push without current leaves the switch whole, so it can still break later.
    if (TvSet().isPluggedIn()) {
      RunLocked(PushSwitchSequenceCoroutine());
    } else {
      animations->OnceFromStartPose("push_without_electricity");
    }
  }

  Sequence PushSwitchSequenceCoroutine() {
    co_await animations->PlayFromStartPose("push");
    animations->LoopFromStartPose("broken_loop");
    isBroken = true;
    Disable();
  }
};
DESCRIBE(item_0_01A_Switch, AItem) { STORED(isBroken); }

// Every tap pulls it out or puts it back.
class item_0_01A_Plug : public AItem {
 public:
  bool isIn = true;

  void RegisterItem() override { onClick.Add(this, Locked(&item_0_01A_Plug::PullPlugSequenceCoroutine)); }

  void OnDeserialized() override {
    if (isIn) return;
    SkipToEndOf("pull_out_plug");
    TvSet().checkPlug();
  }

 private:
  Sequence PullPlugSequenceCoroutine() {
    // Turned over before either branch, because TellTheSet() makes the set read isIn.
    isIn = !isIn;
    return isIn ? PutBack() : PullOut();
  }

  Sequence PullOut() {
    // The screens are told before the clip of pulling out, but on the way back only after the
    // clip, when the plug is in again.
    TellTheSet();
    ForgetHint("image_0_01_hint02_unplug_telly");
    animations->OnceFromStartPose("pull_out_plug");
    Globals::SaveGame("UnplugTVAction");
    // Waits for all but the last second: a clip of 3 seconds holds the sequence for 2.
    co_await animations->ToEnd({.endEarly = 1});
  }

  Sequence PutBack() {
    co_await animations->PlayFromStartPose("pull_out_plug2");
    TellTheSet();
  }

  void TellTheSet() const {
    TvSet().checkPlug();
    scene->Item<item_0_01A_Switch>()->FollowPlug();
  }
};
DESCRIBE(item_0_01A_Plug, AItem) { STORED(isIn); }

class item_0_01A_ReturnFromTV : public ReturnItem {
 public:
  void OnExit() override { RunLocked(ExitSequenceCoroutine()); }

 private:
  Sequence ExitSequenceCoroutine() {
    Dayroom()->Item<item_0_01_TV>()->shouldPlayAnimation = true;
    ReturnToMainRoom();
    // His clip starts 0.2 seconds after the dayroom has him draw back, and ToEnd() measures
    // whatever is playing when it is called, so it isn't asked at once.
    co_await Seconds(1);
    co_await Boy()->animations->ToEnd();
  }
};
REGISTER(item_0_01A_ReturnFromTV, ReturnItem);

struct_0_01A_TVSet::struct_0_01A_TVSet(const SubGameScene& closeUp)
    : _plug(closeUp.Item<item_0_01A_Plug>()),
      _movie(closeUp.Item<item_0_01A_Movie>()),
      _buttons(closeUp.object->GetAllBelow<item_0_01A_Button>()) {
  // No button is current yet, so this gets past the test for the same button. at() throws if there
  // are fewer than two.
  setButtonPressed(_buttons.at(1));
}

bool struct_0_01A_TVSet::isPluggedIn() const { return _plug->isIn; }

void struct_0_01A_TVSet::restart(Tuning tuning) {
  // The button goes down even without current; only the movies need the plug.
  currentPressedButton->SetState(true);
  if (!isPluggedIn()) return;
  _movie->StartMovie(currentPressedButton->movieAnimationName);
  Dayroom()->Item<item_0_01_TV>()->StartMovie(currentPressedButton->movieAnimationName, tuning);
}

void struct_0_01A_TVSet::setButtonPressed(Ref<item_0_01A_Button> button) {
  if (button == currentPressedButton) return;
  for (const Ref<item_0_01A_Button>& other : _buttons) other->SetState(false);
  // Changed before restart(), which reads the button and its movie from here.
  currentPressedButton = button;
  restart(Tuning::ThroughNoise);
}

void struct_0_01A_TVSet::checkPlug() {
  const Ref<item_0_01_TV> television = Dayroom()->Item<item_0_01_TV>();
  // Pulling the plug finishes this stage, and putting it back undoes that.
  Dayroom()->tvStage.IsFinished = !isPluggedIn();
  television->object->Child("Light")->SetActive(isPluggedIn());
  television->meshes["wall_plug_in"]->SetActive(isPluggedIn());
  television->meshes["wall_plug_out"]->SetActive(!isPluggedIn());
  if (isPluggedIn()) return restart(Tuning::ThroughNoise);
  _movie->StopMovie();
  television->StopMovie();
}
