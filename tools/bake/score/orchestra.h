#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Job;

inline constexpr int kSampleRate = 44100;
using Track = std::vector<float>;

struct Instrument {
  enum class Nature {
    Struck,  // rings for its own length, however short the note
    Shaped,  // one gesture, stretched to the length of the note
    Held,    // the same throughout, so it can fill a loop
  };

  Nature nature = Nature::Shaped;
  double hz = 0;
  double seconds = 0;
  std::string code;
};

// One stroke of an instrument. Times are seconds.
struct Note {
  double start = 0, length = 0;
  double volume = 1;
  double hz = 0, endHz = 0;
  double tone = 0.5, rate = 1;
  double fadeIn = 0, fadeOut = 0;
  double letters = 1;  // what a voice says, a digit to a letter and the first one last; 0 is babble
};

// What one instrument plays in a clip.
struct Layer {
  const Instrument* instrument = nullptr;
  std::vector<Note> notes;
  double volume = 1, pan = 0;
  int line = 0;
};

// The instruments of sounds/orchestra.orc, played by Csound. Several threads may use it at once.
class Orchestra {
 public:
  explicit Orchestra(Job& job);

  // Null when there is none of that name.
  const Instrument* Find(std::string_view name) const;
  // What all instruments share.
  const std::string& Preamble() const { return preamble_; }

  // One track for each layer. The same seed gives the same samples.
  std::vector<Track> Play(std::span<const Layer> layers, std::uint32_t seed) const;
  // The echo alone, left and right, of a stereo pair in a room of `size` 0..1. It is longer than what it answers.
  std::vector<Track> Echo(const std::vector<Track>& sound, double size) const;

 private:
  std::string preamble_;
  std::map<std::string, Instrument, std::less<>> instruments_;
};
