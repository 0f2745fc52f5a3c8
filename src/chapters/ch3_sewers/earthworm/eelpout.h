#pragma once

#include "chapters/chapter.h"

// The electric fish behind the bath plug, which burns the larvae that come near its corner once it is out.
class npc_3_04B_Eelpout : public AItem {
 public:
  // It is electrocuting: while it does, in the main subroom, he can be gone for although input is locked.
  static inline bool electrocuteInProgress = false;
};
