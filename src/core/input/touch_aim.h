#pragma once

#include "engine/world/sequence.h"

// Shows a ring under the finger, or the icon of the entry that it drags. Never ends.
Sequence ShowTouchAim();
