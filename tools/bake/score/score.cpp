/*
 * Reads a score's text into clips whose notes have their final times and pitches. SplitIntoClips
 * sorts the words into a heading and layers, and a new ClipReader for each clip turns every layer
 * into a Phrase. The phrases are laid out only when all of them are known, because a loop without
 * a stated length takes it from its longest tune. Times are written in beats and become seconds as
 * they are read. Variation comes from a generator seeded by the clip's name, so the same score
 * gives the same notes.
 */
#include "score/score.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "job.h"

namespace {

constexpr double kLongestClip = 180;
// The length of a loop that neither states one nor has a tune to take it from.
constexpr double kAmbienceSeconds = 12;
constexpr double kLongestCrossFade = 1.5;
constexpr std::size_t kMostLayers = 64;
// The position of a letter plus one is its digit in Note::letters, so the order matters.
constexpr std::string_view kLetters = "aeioumh.";
// A double holds whole numbers of up to 15 digits exactly, so 14 letters survive as digits.
constexpr std::size_t kMostLetters = 14;

// Carries its own line because a clip can run over several, and an error should point at the right
// one.
struct Word {
  std::string text;
  int line = 0;
};
using Words = std::vector<Word>;

struct WrittenClip {
  Words heading;
  std::vector<Words> layers;
};

// An empty piece in the middle is kept, but nothing follows a separator at the very end: "a;;b"
// gives three pieces and "a;" gives one.
std::vector<std::string> Pieces(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
  return pieces;
}

Words WordsOf(const std::string& text, int line) {
  Words words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back({word, line});
  return words;
}

// A sharp sign follows its letter, so only one that starts a word starts a comment.
std::string WithoutComment(const std::string& line) {
  // "F#4 G4 # low" becomes "F#4 G4". Without a comment the search gives npos, and substr keeps the
  // whole line.
  return line.starts_with('#') ? "" : line.substr(0, line.find(" #"));
}

// Looks at the first character alone, so instruments whose names start with a capital A to G would
// be taken for notes. The word must not be empty.
bool IsNotation(std::string_view word) { return std::string_view("ABCDEFG-|").find(word.front()) != word.npos; }

std::optional<double> HzOfNote(std::string_view name) {
  // The position of a letter is its distance from C in semitones, with a space for each black key.
  constexpr std::string_view kScale = "C D EF G A B";
  if (name.size() < 2 || name.size() > 3 || name.back() < '0' || name.back() > '8') return std::nullopt;
  const std::size_t step = kScale.find(name.front());
  const bool sharp = name[1] == '#', flat = name[1] == 'b';
  // Three characters need a sharp or a flat in the middle, and two must do without.
  if (step == name.npos || (name.size() == 3) != (sharp || flat)) return std::nullopt;
  // Semitones from A4, which has 440 Hz. C4 gives 0 + 0 - 9 = -9 and so 261.6 Hz; F#4 gives 5 - 9
  // + 1 = -3 and so 370 Hz.
  const int fromMiddleA = 12 * (name.back() - '4') + static_cast<int>(step) - 9 + sharp - flat;
  return 440 * std::exp2(fromMiddleA / 12.0);
}

double NumberIn(const Job& job, const Word& word, double least, double most) {
  double number = 0;
  const char* end = word.text.data() + word.text.size();
  const std::from_chars_result result = std::from_chars(word.text.data(), end, number);
  // The whole word must be used up, so "2x" is refused. The range is tested in the positive and
  // then negated, which refuses "nan" as well.
  if (result.ec != std::errc() || result.ptr != end || !(number >= least && number <= most)) {
    job.Fail(word.line, fmt::format("expected a number from {} to {}, not '{}'", least, most, word.text));
  }
  return number;
}

// The words after the first: `key=value` settings, and the rest.
class Settings {
 public:
  Settings(const Job& job, const Words& words, std::initializer_list<std::string_view> keys) : job_(job) {
    // Skips the name, so there must be at least one word.
    for (const Word& word : std::span(words).subspan(1)) {
      const std::size_t equals = word.text.find('=');
      if (equals == std::string::npos) {
        others.push_back(word);
        continue;
      }
      const std::string key = word.text.substr(0, equals);
      if (std::ranges::count(keys, key) == 0) {
        job.Fail(word.line, fmt::format("expected one of {}, not '{}'", fmt::join(keys, ", "), key));
      }
      // emplace leaves an existing entry alone and reports it, which is how a repeated key is
      // noticed.
      if (!values_.emplace(key, Word{word.text.substr(equals + 1), word.line}).second) {
        job.Fail(word.line, fmt::format("'{}' stands twice", key));
      }
    }
  }

  const Word* Find(const std::string& key) const { return values_.contains(key) ? &values_.at(key) : nullptr; }
  std::optional<double> Number(const std::string& key, double least, double most) const {
    return Find(key) ? std::optional(NumberIn(job_, *Find(key), least, most)) : std::nullopt;
  }
  // A note's name, or a multiple of `hz`.
  std::optional<double> Pitch(const std::string& key, double hz) const {
    if (!Find(key)) return std::nullopt;
    const std::optional<double> named = HzOfNote(Find(key)->text);
    // For an instrument of 440 Hz "A5" and "2" both give 880 Hz.
    return named ? named : hz * *Number(key, 0.05, 20);
  }

  Words others;

 private:
  const Job& job_;
  std::map<std::string, Word> values_;
};

// What a layer plays once, and how it repeats that.
struct Phrase {
  Layer layer;
  double at = 0, length = 0;
  std::optional<double> every, times;
  double vary = 0;
  bool isTune = false;
  bool fillsLoop = false;

  // The last round starts after times - 1 steps: at 1, length 2, every 4 and times 3 give 1 + 2 *
  // 4 + 2 = 11.
  double End() const { return at + (times.value_or(1) - 1) * every.value_or(length) + length; }
};

// Good for one clip, since the beat, the random numbers and the clip itself build up inside it.
// The heading has to be read first, as it sets the beat by which the layers are measured.
class ClipReader {
 public:
  ClipReader(const Job& job, const Orchestra& orchestra) : job_(job), orchestra_(orchestra) {}

  ClipScore Read(const WrittenClip& written) {
    const bool loops = ReadHeading(written.heading);
    if (written.layers.empty() || written.layers.size() > kMostLayers) {
      job_.Fail(clip_.line, fmt::format("expected 1 to {} layers", kMostLayers));
    }
    std::vector<Phrase> phrases;
    for (const Words& words : written.layers) phrases.push_back(ReadPhrase(words));
    if (loops && clip_.loopSeconds == 0) clip_.loopSeconds = NaturalLoop(phrases);
    // Comes before the first Repeat. The seed depends on the name alone, so editing other clips
    // does not change how this one varies.
    random_.seed(clip_.Seed());
    for (const Phrase& phrase : phrases) {
      clip_.layers.push_back(loops && phrase.fillsLoop ? FillLoop(phrase.layer) : Repeat(phrase));
    }
    return clip_;
  }

 private:
  bool ReadHeading(const Words& words) {
    using enum ClipScore::Kind;
    clip_.name = words.front().text;
    clip_.line = words.front().line;
    const Settings settings(job_, words, {"loop", "tempo", "room", "vol"});
    for (const Word& word : settings.others) {
      if (word.text != "music" && word.text != "ambience") {
        job_.Fail(word.line, fmt::format("expected music, ambience or a setting, not '{}'", word.text));
      }
      clip_.kind = word.text == "music" ? Music : Ambience;
    }
    // Seconds in a beat: a tempo of 120 gives 0.5. Without a tempo a beat is one second, so plain
    // numbers can be read as seconds.
    beat_ = 60 / settings.Number("tempo", 10, 600).value_or(60);
    // The limit is turned into beats, so that the product stays within 180 seconds at any tempo.
    clip_.loopSeconds = beat_ * settings.Number("loop", 0.05, kLongestClip / beat_).value_or(0);
    clip_.room = settings.Number("room", 0, 1).value_or(clip_.kind == Effect ? 0 : 0.6);
    clip_.volume = settings.Number("vol", 0.01, 2).value_or(1);
    // Music and ambience loop even when no length is given; Read then fills it in. An effect loops
    // only on request.
    return clip_.kind != Effect || clip_.loopSeconds > 0;
  }

  Phrase ReadPhrase(const Words& words) const {
    const Instrument* instrument = orchestra_.Find(words.front().text);
    if (!instrument) job_.Fail(words.front().line, fmt::format("there is no instrument '{}'", words.front().text));
    const Settings settings(
        job_, words,
        {"at", "len", "vol", "pitch", "to", "tone", "rate", "in", "out", "times", "every", "vary", "pan", "say"});
    const std::optional<double> length = Seconds(settings, "len", 0.01);
    Phrase phrase{.layer = {.instrument = instrument,
                            .volume = settings.Number("vol", 0.001, 10).value_or(1),
                            .pan = settings.Number("pan", -1, 1).value_or(0),
                            .line = words.front().line},
                  .at = Seconds(settings, "at").value_or(0),
                  .every = Seconds(settings, "every", 0.01),
                  .times = settings.Number("times", 1, 1000),
                  .vary = settings.Number("vary", 0, 1).value_or(0),
                  .isTune = !settings.others.empty()};
    // A held sound with nothing said about its timing is taken as a background, to be stretched
    // over the loop.
    phrase.fillsLoop = instrument->nature == Instrument::Nature::Held && !phrase.isTune && !length && !phrase.every &&
                       !phrase.times && phrase.at == 0;

    Note note{.length = length.value_or(instrument->seconds),
              .hz = settings.Pitch("pitch", instrument->hz).value_or(instrument->hz),
              .tone = settings.Number("tone", 0, 1).value_or(0.5),
              .rate = settings.Number("rate", 0.05, 20).value_or(1),
              .fadeIn = Seconds(settings, "in").value_or(0),
              .fadeOut = Seconds(settings, "out").value_or(0)};
    // Without "to" the pitch ends where it began.
    note.endHz = settings.Pitch("to", instrument->hz).value_or(note.hz);
    if (const Word* say = settings.Find("say")) note.letters = Letters(*say);

    if (phrase.isTune) {
      // The order of the words matters, because each one starts at the length that the phrase has
      // reached.
      for (const Word& word : settings.others) AddToTune(phrase, note, word, length.value_or(beat_));
    } else {
      phrase.layer.notes = {note};
      phrase.length = note.length;
    }
    // A tune of rests and bar lines has no notes, and Repeat relies on there being a last one.
    if (phrase.layer.notes.empty()) job_.Fail(phrase.layer.line, "expected a note among the rests");
    return phrase;
  }

  // "C4", "C4+E4:2", "-:.5" or "|". The layer's pitch transposes them, and its glide is each note's.
  void AddToTune(Phrase& phrase, const Note& model, const Word& word, double usualLength) const {
    if (word.text == "|") return;
    const Instrument& instrument = *phrase.layer.instrument;
    const std::size_t colon = word.text.find(':');
    const std::string chord = word.text.substr(0, colon);
    const double length =
        colon == chord.npos ? usualLength : beat_ * NumberIn(job_, {word.text.substr(colon + 1), word.line}, 0.01, 256);
    // A rest has no names, so it adds time and no notes. The notes of a chord start together, as
    // the length grows after the loop.
    for (const std::string& name : chord == "-" ? std::vector<std::string>() : Pieces(chord, '+')) {
      const std::optional<double> hz = HzOfNote(name);
      if (!hz) job_.Fail(word.line, fmt::format("expected a note such as F#4:2 or a setting, not '{}'", word.text));
      Note& note = phrase.layer.notes.emplace_back(model);
      note.start = phrase.length;
      // A struck note rings on for its own time, while the tune moves on by the written length.
      note.length = instrument.nature == Instrument::Nature::Struck ? instrument.seconds : length;
      // The model already holds the layer's pitch. With an instrument of 440 Hz and pitch=2 it has
      // 880 Hz, and a written A5 makes it 880 * 880 / 440 = 1760 Hz, an octave above what is
      // written.
      note.hz *= *hz / instrument.hz;
      note.endHz *= *hz / instrument.hz;
      if (instrument.nature == Instrument::Nature::Held) Slur(note);
    }
    phrase.length += length;
  }

  // Lets a held note die away under the next.
  static void Slur(Note& note) {
    // A note of 2 s gets an overlap of 0.5 s and lasts 2.5 s. Fades that the layer states are
    // kept.
    const double overlap = std::min(note.length / 4, 1.0);
    if (note.fadeIn == 0) note.fadeIn = overlap;
    if (note.fadeOut == 0) note.fadeOut = overlap;
    note.length += overlap;
  }

  double Letters(const Word& say) const {
    if (say.text == "words") return 0;
    if (say.text.empty() || say.text.size() > kMostLetters || say.text.find_first_not_of(kLetters) != kLetters.npos) {
      job_.Fail(say.line, fmt::format("expected 'words' or up to {} letters of '{}'", kMostLetters, kLetters));
    }
    double digits = 0;
    // Goes backwards so that the first letter ends up in the lowest digit: "ae" gives 2 for the e,
    // then 10 * 2 + 1 = 21.
    for (auto letter = say.text.rbegin(); letter != say.text.rend(); ++letter) {
      digits = 10 * digits + 1 + static_cast<double>(kLetters.find(*letter));
    }
    return digits;
  }

  std::optional<double> Seconds(const Settings& settings, const std::string& key, double least = 0) const {
    // `least` counts in beats, like the number itself.
    const std::optional<double> beats = settings.Number(key, least, kLongestClip / beat_);
    return beats ? std::optional(*beats * beat_) : std::nullopt;
  }

  static double NaturalLoop(const std::vector<Phrase>& phrases) {
    double longest = 0;
    for (const Phrase& phrase : phrases) {
      // Layers without a tune have no say, since they fill or repeat within whatever length there
      // is.
      if (phrase.isTune) longest = std::max(longest, phrase.End());
    }
    return longest > 0 ? longest : kAmbienceSeconds;
  }

  // Its end lies over its beginning, and in phase with it.
  Layer FillLoop(Layer layer) const {
    Note& note = layer.notes.front();
    // At most a third of the loop. With a loop of 6 s the fades take 1.5 s and the note lasts 7.5
    // s; the mixdown lays the last 1.5 s over the first, where one fades out as the other fades
    // in.
    note.fadeIn = note.fadeOut = std::min(clip_.loopSeconds / 3, kLongestCrossFade);
    note.length = clip_.loopSeconds + note.fadeOut;
    // Rounds to a whole number of cycles in the loop: 100.3 Hz over 2 s is 200.6 cycles, which
    // becomes 201 and so 100.5 Hz. The pitch is the same at both ends, as a glide would not meet
    // its beginning.
    note.hz = note.endHz = std::ceil(note.hz * clip_.loopSeconds - 0.5) / clip_.loopSeconds;
    return layer;
  }

  Layer Repeat(const Phrase& phrase) {
    const double every = phrase.every.value_or(phrase.length);
    // The margin puts a note that would start exactly at the end outside, and keeps rounding
    // errors from adding a round.
    const double limit = (clip_.loopSeconds > 0 ? clip_.loopSeconds : kLongestClip) - 1e-6;
    const bool allRound = clip_.loopSeconds > 0 && phrase.every;
    // In a loop, "every" without "times" goes on to the end: 4 s with every 1 s gives 4 rounds.
    // Otherwise the phrase is played once.
    const double times = phrase.times.value_or(allRound ? std::max(1.0, std::ceil((limit - phrase.at) / every)) : 1);
    if (phrase.at + (times - 1) * every + phrase.layer.notes.back().start > limit) {
      job_.Fail(phrase.layer.line, fmt::format("this layer still starts notes after the clip's {:.2f} s", limit));
    }

    Layer layer = phrase.layer;
    layer.notes.clear();
    for (int round = 0; round < times; ++round) {
      // The first round stays on time. Others move by at most 0.45 of a step either way, so
      // neighbours cannot change places.
      const double start = phrase.at + every * (round + (round > 0 ? 0.45 * phrase.vary * Chance() : 0));
      for (Note note : phrase.layer.notes) {
        // A tune stays in tune. Other sounds move by up to 0.4 octaves, a factor between 0.76 and
        // 1.32.
        const double detuning = phrase.isTune ? 1 : std::exp2(0.4 * phrase.vary * Chance());
        note.start += start;
        note.hz *= detuning;
        note.endHz *= detuning;
        // Between 0.3 and 1. Chance is called even when vary is 0, so changing vary alone does not
        // shift the random numbers of later layers.
        note.volume = 1 - 0.7 * phrase.vary * std::abs(Chance());
        layer.notes.push_back(note);
      }
    }
    return layer;
  }

  // -1..1, alike on every machine, which the library's distributions are not.
  double Chance() { return static_cast<double>(random_()) / std::mt19937::max() * 2 - 1; }

  const Job& job_;
  const Orchestra& orchestra_;
  ClipScore clip_;
  double beat_ = 1;
  std::mt19937 random_;
};

std::vector<WrittenClip> SplitIntoClips(Job& job) {
  std::vector<WrittenClip> clips;
  int number = 0;
  for (const std::string& whole : Pieces(job.Read(job.source), '\n')) {
    std::string line = WithoutComment(whole);
    // The number is raised inside the condition so that blank lines and comments are counted as
    // well.
    if (WordsOf(line, ++number).empty()) continue;
    // A line that is not indented opens a clip, and an indented one goes on with the last. An
    // indented line before the first clip is an error.
    if (line.front() != ' ' || clips.empty()) {
      const std::size_t colon = line.find(':');
      if (colon == line.npos || colon == 0 || line.front() == ' ') job.Fail(number, "expected 'name: layers'");
      clips.push_back({.heading = WordsOf(line.substr(0, colon), number)});
      line.erase(0, colon + 1);
    }
    // Taken after the push_back above, which may move the clips.
    std::vector<Words>& layers = clips.back().layers;
    for (const std::string& piece : Pieces(line, ';')) {
      const Words words = WordsOf(piece, number);
      if (words.empty()) continue;
      // A piece that starts with a note, rest or bar line goes on with the layer before it, so a
      // tune can run over several lines. Other pieces open a new layer.
      if (layers.empty() || !IsNotation(words.front().text)) layers.emplace_back();
      layers.back().insert(layers.back().end(), words.begin(), words.end());
    }
  }
  return clips;
}

}  // namespace

std::uint32_t ClipScore::Seed() const {
  std::uint32_t seed = 0;
  // Wraps round at 32 bits, which unsigned arithmetic allows. "ab" gives 97 * 131 + 98 = 12805.
  for (const unsigned char letter : name) seed = seed * 131 + letter;
  return seed;
}

std::vector<ClipScore> ReadScore(Job& job, const Orchestra& orchestra) {
  std::vector<ClipScore> clips;
  std::set<std::string> names;
  for (const WrittenClip& written : SplitIntoClips(job)) {
    const ClipScore& clip = clips.emplace_back(ClipReader(job, orchestra).Read(written));
    std::string name = clip.name;
    const auto isPlain = [](unsigned char letter) { return std::isalnum(letter) || letter == '_' || letter == '-'; };
    // The name becomes part of a file's path, so slashes and dots must not get in.
    if (!std::ranges::all_of(name, isPlain)) job.Fail(clip.line, "expected a name of letters, digits, _ and -");
    // Compared in lower case, because some file systems would put "Bell" and "bell" into the same
    // file.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (!names.insert(name).second) job.Fail(clip.line, fmt::format("the clip '{}' stands twice", clip.name));
  }
  return clips;
}
