#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

// The push button. It lets the gas flow for eight seconds.
class item_1_05B_D_GasSwitch : public AItem {
 public:
  enum class State { TurnOn, TurnOff };

  // Ends the flow early.
  void CutOff();

  void RegisterItem() override;
  void OnDeserialized() override { EnableUnlessLit(); }

 private:
  Sequence OnClickSequenceCoroutine();
  Sequence Push();
  void EnableUnlessLit();

  bool gasSwitchInProgress = false;
};

// The burner. Once it is lit it stays lit.
class item_1_05B_D_GasPipe : public AItem {
 public:
  static constexpr int kNoFlame = 0;
  static constexpr int kLowFlame = 1;
  static constexpr int kHighFlame = 2;

  // While the close-up is not shown it follows the knob, lit or not.
  int flameLevel = kNoFlame;
  bool flameTurnOn = false;

  // A match has been struck. False when there is no gas to catch.
  bool FlameTurnOn();
  static void StopFlameSounds();

  void RegisterItem() override;
  void OnDeserialized() override;

 private:
  bool IsGasFlowing() const;
  void ShineForLevel() const;
  void SoundForLevel() const;
  Sequence GasSequenceCoroutine();
};
