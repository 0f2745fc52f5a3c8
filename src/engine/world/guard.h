#pragma once

#include <exception>

#include "engine/world/ref.h"

class Component;

void LogFailure(Ref<Component> where, const std::exception& failure);

// Runs a step or a handler so that an exception ends it alone, and is logged with the path of its object.
template <class Step>
void Guarded(Ref<Component> where, Step&& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    LogFailure(where, failure);
  }
}
