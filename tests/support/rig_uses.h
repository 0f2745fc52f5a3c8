#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

// What a level's code asks of one puppet: each animation it plays with the events that it waits for in it, and the
// bones and skins it reads. A name that the rig lacks ends the sequence that asks for it, mostly with the input
// locked, and an event that never comes stalls the story.
struct RigUses {
  const char* rig;
  std::vector<std::pair<std::string, std::vector<std::string>>> animations;
  std::vector<std::string> bones = {};
  std::vector<std::string> skins = {};
};

// Each animation is there, lasts, and raises exactly those events (in any order); each bone and skin is there. A
// failure names the rig and what it lacks.
void ExpectRigsHave(std::span<const RigUses> uses);
