#pragma once

#include <functional>

class Picture;
class Window;

// Plays the game in a window at the wall clock's pace until `stop` says so, or the player closes it.
void PlayInWindow(Window& window, Picture& picture, const std::function<bool()>& stop = {});
