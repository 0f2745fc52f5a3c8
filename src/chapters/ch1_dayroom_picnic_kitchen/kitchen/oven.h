#pragma once

#include "chapters/ch1_dayroom_picnic_kitchen/kitchen/kitchen.h"

// The oven as it stands in the kitchen. Its state is the last thing that happened to it.
class item_1_05B_Oven : public AItem {
 public:
  enum class State { Wait, AddEggs, AddFlour, AddLarvae, Flame, Cooked, Opened, OpenedEaten };

  static constexpr char kCloseUp[] = "Subroom_D_Oven";

  // The chicken takes no step meanwhile.
  bool cookingInProgres = false;
  bool flameOn = false;

  void LookIntoOven() { EnterSubroom(kCloseUp); }
  // For what is used on it from the kitchen: opens the close-up, if need be, and waits until that can be seen.
  Sequence ShowInside();

  void RegisterItem() override;
  Ref<Object> GetStandHelper() override;
  void OnDeserialized() override;

  void AddEggs_Enter() { animations->Once("eggs_mix", 1); }
  void AddFlour_Enter() { animations->Once("flour_mix", 2); }
  void AddLarvae_Enter() { animations->Once("larvae_mix", 3); }
  void Flame_Enter();
  Sequence Cooked_Enter();
  Sequence Opened_Enter();
  void OpenedEaten_Enter();

 private:
  bool ReentersRestoredState() const override { return !IsIn(State::Cooked); }
  void OnTarget();
  void Glow();
  Sequence RestoreCoroutine();
};

inline Ref<item_1_05B_Oven> Oven() { return MainRoom()->Item<item_1_05B_Oven>("Oven"); }

// What goes into the cake, by being used on its form or on the oven.
class CakeIngredient : public AItem, public ICollectable {
 public:
  enum class Kind { Eggs, Larvae, Flour };

  const Kind kind;

  bool OnUse(Ref<AItem> targetItem) override;

 protected:
  explicit CakeIngredient(Kind which) : kind(which) {}
};
