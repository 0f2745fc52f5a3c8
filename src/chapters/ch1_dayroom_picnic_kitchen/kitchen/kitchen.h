#pragma once

// The kitchen: he hides from the headless chicken, bakes it a cake, and eats what is left of it.

#include "chapters/chapter.h"

// He can be bitten in the middle of anything, and that must not become the checkpoint.
void SaveUnlessDoomed(const std::string& checkpoint);

// Does nothing when the bite or the clock has brought him back already.
void BackToKitchen(const std::string& reverseAnimation = "");

// Slides the kitchen's camera sideways for a second. Its ReturnMoveCamera undoes that.
void PanKitchenTo(float x);

// The second one when they are as near.
Ref<Object> NearerToBoy(Ref<Object> first, Ref<Object> second);
