/*
 * Reads the instruments and has Csound play them in memory. The constructor splits the orchestra
 * file into a shared preamble and the code of each instrument. Play writes a new orchestra with
 * one numbered instrument for each layer, schedules the notes as score events and collects the
 * output. Echo sends finished sound through a small orchestra of its own. Each call makes its own
 * Performance and leaves the Orchestra unchanged, which is what lets several threads use it.
 */
#include "score/orchestra.h"

#include <csound/csound.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>

#include "job.h"

namespace {

constexpr char kOrchestraFile[] = "sounds/orchestra.orc";
// Frames in one control period of Csound (ksmps). Run exchanges sound in blocks of this size.
constexpr int kBlock = 32;

// The instrument reads the stereo input that Run supplies. p4 is the feedback of the reverb, and
// thus how long it rings; 5200 Hz is its cutoff, and buthp takes out the rumble below 90 Hz.
constexpr std::string_view kEcho = R"(
instr 1
  aLeft, aRight ins
  aLeft, aRight reverbsc aLeft, aRight, p4, 5200
  outs buthp(aLeft, 90), buthp(aRight, 90)
endin
)";

// One run of Csound, in memory.
class Performance {
 public:
  Performance(std::string_view code, std::size_t channels, std::uint32_t seed) : channels_(channels) {
    static std::once_flag once;
    std::call_once(once, PrepareLibrary);
    // Performances can run side by side, but Csound's compiler numbers its labels with a counter that all share.
    static std::mutex compiling;
    const std::scoped_lock lock(compiling);
    // Csound keeps this pointer as its host data, and KeepErrors writes through it, so a
    // Performance must stay where it was built.
    csound_.reset(csoundCreate(&errors_));
    // The host supplies and fetches the samples itself, through spin and spout, so no audio device
    // is opened.
    csoundSetHostImplementedAudioIO(csound_.get(), 1, 0);
    for (const char* option : {"-n", "-d", "-m0"}) csoundSetOption(csound_.get(), option);
    // Csound takes the seed 0 for the time of day.
    const std::string whole = fmt::format("sr = {}\nksmps = {}\nnchnls = {}\n0dbfs = 1\nseed {}\n{}", kSampleRate,
                                          kBlock, channels, 1 + seed % 1000000, code);
    Check(csoundCompileOrc(csound_.get(), whole.c_str()) == 0 && csoundStart(csound_.get()) == 0);
  }

  // The fields are Csound's p-fields from p1 on: instrument number, start and duration in seconds,
  // then what the instrument itself reads.
  void Schedule(std::initializer_list<MYFLT> fields) {
    csoundScoreEvent(csound_.get(), 'i', fields.begin(), std::ssize(fields));
  }

  std::vector<Track> Run(double seconds, const std::vector<Track>& input = {}) {
    // Rounds down to whole blocks and adds two, which covers the lost fraction and leaves a little
    // silence. One second is 44100 frames, or 1378 whole blocks, and becomes 1380 blocks with
    // 44160 frames.
    const std::size_t frames = (static_cast<std::size_t>(seconds * kSampleRate) / kBlock + 2) * kBlock;
    std::vector<Track> tracks(channels_, Track(frames));
    MYFLT* in = csoundGetSpin(csound_.get());
    const MYFLT* out = csoundGetSpout(csound_.get());
    for (std::size_t first = 0; first < frames; first += kBlock) {
      for (std::size_t channel = 0; channel < input.size(); ++channel) {
        for (std::size_t i = 0; i < kBlock; ++i) {
          // Channels are interleaved. Past the end of the input silence is fed in, so that an echo
          // can ring out.
          in[i * channels_ + channel] = first + i < input[channel].size() ? input[channel][first + i] : 0;
        }
      }
      Check(csoundPerformKsmps(csound_.get()) == 0);
      for (std::size_t channel = 0; channel < channels_; ++channel) {
        for (std::size_t i = 0; i < kBlock; ++i) {
          tracks[channel][first + i] = static_cast<float>(out[i * channels_ + channel]);
        }
      }
    }
    // A note that fails is only dropped, and the greeting comes by the same way as the errors.
    Check(errors_.find("ERROR") == std::string::npos);
    return tracks;
  }

 private:
  static void PrepareLibrary() {
    csoundInitialize(CSOUNDINIT_NO_SIGNAL_HANDLER | CSOUNDINIT_NO_ATEXIT);
    // No plug-ins are needed, and loading them takes longer than most clips do.
    csoundSetOpcodedir("/nonexistent");
    // Must be set before csoundCreate, so that even messages from an instance's creation come
    // here.
    csoundSetDefaultMessageCallback(KeepErrors);
  }

  static void KeepErrors(CSOUND* csound, int kind, const char* format, va_list arguments) {
    // Csound may report without an instance, and then there is nowhere to keep the text.
    auto* errors = csound ? static_cast<std::string*>(csoundGetHostData(csound)) : nullptr;
    if (!errors || (kind & CSOUNDMSG_TYPE_MASK) != CSOUNDMSG_ERROR) return;
    std::array<char, 512> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    *errors += text.data();
  }

  void Check(bool sound) const {
    if (!sound) throw std::runtime_error(fmt::format("Csound cannot play {}: {}", kOrchestraFile, errors_));
  }

  // Declared before csound_ and so destroyed after it, since csoundDestroy may still send messages
  // here.
  std::string errors_;
  std::unique_ptr<CSOUND, decltype(&csoundDestroy)> csound_{nullptr, csoundDestroy};
  std::size_t channels_;
};

}  // namespace

Orchestra::Orchestra(Job& job) {
  // The groups are the name, the nature, the pitch in Hz and the length in seconds.
  const std::regex heading(R"(instr (\w+) +; (struck|shaped|held) ([\d.]+) Hz ([\d.]+) s)");
  std::istringstream lines(job.Read(kOrchestraFile));
  Instrument* open = nullptr;
  int number = 1;
  for (std::string line; std::getline(lines, line); ++number) {
    if (line.starts_with("instr")) {
      std::smatch match;
      if (!std::regex_match(line, match, heading)) {
        job.Fail(kOrchestraFile, number, "expected a heading such as 'instr bell ; struck 440 Hz 3 s'");
      }
      using enum Instrument::Nature;
      const Instrument::Nature nature = match[2] == "struck" ? Struck : match[2] == "held" ? Held : Shaped;
      // Entries of a map stay in place when others are added, so this pointer holds, as do those
      // that Find gives to layers. A repeated name starts its instrument afresh.
      open = &(instruments_[match[1]] = {nature, std::stod(match[3]), std::stod(match[4])});
    } else if (line.starts_with("endin")) {
      open = nullptr;
    } else if (!line.empty() && !line.starts_with(';')) {
      (open ? open->code : preamble_) += line + '\n';
    }
  }
}

const Instrument* Orchestra::Find(std::string_view name) const {
  const auto entry = instruments_.find(name);
  return entry == instruments_.end() ? nullptr : &entry->second;
}

std::vector<Track> Orchestra::Play(std::span<const Layer> layers, std::uint32_t seed) const {
  std::string code = preamble_;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Numbers start from 1, and two layers with the same instrument still get an instrument each.
    // $NOTE and $PLAY are Csound macros, which the preamble has to define.
    code += fmt::format("instr {}\n$NOTE\n{}$PLAY\nendin\n", i + 1, layers[i].instrument->code);
  }
  Performance performance(code, layers.size(), seed);
  double end = 0, channel = 0;
  for (const Layer& layer : layers) {
    ++channel;
    for (const Note& note : layer.notes) {
      // This order is a contract with the orchestra file: they arrive as p1 to p11, with the
      // volume in p4, the pitch in p5 and the letters in p11.
      performance.Schedule({channel, note.start, note.length, note.volume, note.hz, note.endHz, note.tone, note.rate,
                            note.fadeIn, note.fadeOut, note.letters});
      end = std::max(end, note.start + note.length);
    }
  }
  return performance.Run(end);
}

std::vector<Track> Orchestra::Echo(const std::vector<Track>& sound, double size) const {
  // Leaves 1 to 6 seconds for the echo to die away, depending on the size.
  const double seconds = static_cast<double>(sound.front().size()) / kSampleRate + 1 + 5 * size;
  Performance performance(kEcho, 2, 0);
  // The feedback goes from 0.55 to 0.9. It has to stay below 1, or the echo would not die away.
  performance.Schedule({1, 0, seconds, 0.55 + 0.35 * size});
  return performance.Run(seconds, sound);
}
