/*
 * Turns the lag, skin, animation, always and pose sections of a rig's YAML into runtime data.
 * ReadAll takes the lags first because curves copy them, and the animations before the lists that
 * name them. Named resolves a name and keeps each parsed definition in read_, so animations that
 * play one another share their sources. Read collects passages, curves, sways and events, and ends
 * in Complete, which derives the sorted events and the keyed channels that Animation::Apply
 * resets.
 */
#include "engine/skeleton/animation_reader.h"

#include <set>

#include "engine/base/text.h"
#include "engine/skeleton/pose_reader.h"

namespace {

using Sway = Animation::Sway;

// The words of a text, or of a list of texts.
std::vector<std::string_view> WordsOf(const DataNode& node) {
  std::vector<std::string_view> words;
  for (const DataNode& item : node.OneOrMany()) std::ranges::copy(Split(item.Text(), ' '), std::back_inserter(words));
  return words;
}

float ReadTime(std::string_view text, const DataNode& node) {
  const float time = ReadNumber(text, node);
  if (time < 0) node.Fail("a time cannot be negative");
  return time;
}

// A channel that the pose does not name counts as at rest, the same value that Animation::Apply
// resets it to.
float ValueIn(const PartialPose& pose, BoneChannel target) {
  const auto named = pose.find(target);
  return named == pose.end() ? RestValue(target.channel) : named->second;
}

Sway::Wave ReadWave(const DataNode& node) {
  if (node.Text() == "sine") return Sway::Wave::Sine;
  if (node.Text() == "bounce") return Sway::Wave::Bounce;
  if (node.Text() == "lift") return Sway::Wave::Lift;
  if (node.Text() == "ramp") return Sway::Wave::Ramp;
  // Fail throws, so control does not run off the end without a value.
  node.Fail("expected sine, bounce, lift or ramp");
}

// All of a wave but what it moves and how far.
Sway ReadSwayTiming(const DataNode& node, float length, int placeInChain) {
  // An amount that is not a map has no options and gets one sine cycle over the whole length.
  Sway sway{.to = length};
  if (!node.IsMap()) return sway;
  // The properties from x to alpha are only let through here; AddSway reads their amounts.
  node.AllowOnly(
      {"x", "y", "rot", "scale", "sx", "sy", "squash", "alpha", "cycles", "phase", "fade", "during", "ripple", "wave"});
  if (const DataNode* cycles = node.Find("cycles")) sway.cycles = cycles->Float();
  if (const DataNode* phase = node.Find("phase")) sway.phase = phase->Float();
  // Each bone further down the chain runs later by the ripple: with .1, the third bone has place 2
  // and its phase drops by .2.
  if (const DataNode* ripple = node.Find("ripple")) sway.phase -= ripple->Float() * static_cast<float>(placeInChain);
  if (const DataNode* wave = node.Find("wave")) sway.wave = ReadWave(*wave);
  if (const DataNode* fade = node.Find("fade")) sway.fades = fade->Bool();
  if (const DataNode* during = node.Find("during")) {
    sway.from = during->AsVec2().x;
    sway.to = during->AsVec2().y;
    if (sway.from < 0 || sway.to <= sway.from) during->Fail("expected [from, to], with from before to");
    // Swelling would bring a ramp back to nothing at the end of its stretch.
    sway.swells = sway.wave != Sway::Wave::Ramp;
  }
  return sway;
}

// One property may stand for several channels, and each gets a sway of its own with the amount
// scaled by that channel's unit. A bare number is a rotation.
void AddSway(Animation& animation, int bone, Sway sway, const DataNode& amounts) {
  const auto add = [&](std::string_view property, const DataNode& amount) {
    for (const auto& [channel, unit] : PoseReader::ChannelsOf(property)) {
      sway.target = {bone, channel};
      sway.amount = unit * amount.Float();
      animation.sways.push_back(sway);
    }
  };
  if (!amounts.IsMap()) return add("rot", amounts);
  // Option keys such as `cycles` pass through here as well, so ChannelsOf has to give no channels
  // for them.
  for (const DataNode& entry : amounts.Entries()) add(entry.Key(), entry);
}

void InheritEvents(Animation& animation, const Animation::Passage& passage) {
  // Each event is repeated once per lap, at the same share of the lap as in the source. A source
  // of length 1 with an event at .5, played twice from 1 over a length of 4, has laps of 2 and
  // raises it at 2 and at 4.
  const float lap = passage.length / static_cast<float>(passage.repeats);
  for (int i = 0; i < passage.repeats; ++i) {
    for (const Animation::Event& event : passage.source->events) {
      // An event at 0 may belong to a source without length, so that case must not divide.
      const float progress = event.time > 0 ? event.time / passage.source->length : 0;
      const float time = passage.start + lap * (static_cast<float>(i) + progress);
      animation.events.push_back({std::min(time, animation.length), event.name});
    }
  }
}

void ReadEvents(Animation& animation, const DataNode& events) {
  for (const DataNode& entry : events.Entries()) {
    const float time = entry.Key() == "end" ? animation.length : ReadTime(entry.Key(), entry);
    // The small tolerance accepts a written time that rounding puts just past the end; it is then
    // cut to the length.
    if (time > animation.length + 1e-4f) entry.Fail(fmt::format("the animation is over at {}", animation.length));
    for (const DataNode& name : entry.OneOrMany())
      animation.events.push_back({std::min(time, animation.length), name.Text()});
  }
}

// Sorts the events and lists what is keyed.
void Complete(Animation& animation) {
  for (const Animation::Passage& passage : animation.passages) {
    if (passage.raisesEvents) InheritEvents(animation, passage);
  }
  // Stable, so at equal times the animation's own events, which were added first, come before
  // those of its passages.
  std::ranges::stable_sort(animation.events, {}, &Animation::Event::time);
  // The set drops duplicates, so a channel used by both a curve and a sway is reset once.
  std::set<BoneChannel> keyed;
  for (const Animation::Passage& passage : animation.passages)
    keyed.insert(passage.source->keyed.begin(), passage.source->keyed.end());
  for (const Animation::Curve& curve : animation.curves) keyed.insert(curve.target);
  for (const Sway& sway : animation.sways) keyed.insert(sway.target);
  animation.keyed.assign(keyed.begin(), keyed.end());
}

// A pose becomes an animation of no length, with a single key at 0 on each channel.
Animation Held(std::string name, const PartialPose& pose) {
  Animation animation{.name = std::move(name)};
  for (const auto& [target, value] : pose) animation.curves.push_back({target, {{0, value}}});
  Complete(animation);
  return animation;
}

class AnimationReader {
 public:
  // Keeps a reference to `files`, so the vector has to outlive the reader.
  AnimationReader(Rig& rig, const std::vector<const DataNode*>& files)
      : rig_(rig), files_(files), poses_(rig, files), animations_(files, "animations"), lags_(rig.bones.size()) {}

  void ReadAll() {
    for (const DataNode* file : files_) {
      if (const DataNode* lags = file->Find("lag")) ReadLags(*lags);
      if (const DataNode* skins = file->Find("skins")) ReadSkins(*skins);
    }
    // Of several definitions of one name, the last is the one the rig keeps under it.
    for (const auto& [name, versions] : animations_) rig_.animations.Set(name, Named(name, *versions.back()));
    for (const DataNode* file : files_) {
      if (const DataNode* always = file->Find("always")) ReadAlways(*always);
    }
    // Only the last file, the rig's own, gives held poses.
    if (const DataNode* poses = files_.back()->Find("poses")) {
      for (const DataNode& pose : poses->Entries()) rig_.poses.push_back(Held(pose.Key(), poses_.Named(pose)));
    }
  }

 private:
  struct KeyPose {
    float time = 0;
    PartialPose pose;
    KeyEase ease;
  };

  // Files are read in order, so a later file's lag for a bone replaces an earlier one. Bones that
  // are not mentioned keep 0.
  void ReadLags(const DataNode& lags) {
    for (const DataNode& entry : lags.Entries()) {
      for (const int bone : poses_.BonesOf(entry)) lags_[bone] = ReadTime(entry.Text(), entry);
    }
  }

  void ReadSkins(const DataNode& skins) {
    for (const DataNode& entry : skins.Entries()) {
      PartialPose changes;
      poses_.Read(entry, changes);
      // Starts from the drawn pose and not from an earlier skin, so what an entry leaves out looks
      // as drawn.
      Pose skin = drawn_;
      for (const auto& [target, value] : changes) target.In(skin) = value;
      rig_.skins.Set(entry.Key(), std::move(skin));
    }
  }

  void ReadAlways(const DataNode& names) {
    // A later file's list replaces an earlier one instead of adding to it.
    rig_.always.clear();
    for (const std::string_view name : WordsOf(names)) {
      rig_.always.push_back(Named(name, names).get());
      if (rig_.always.back()->length <= 0) names.Fail(fmt::format("'{}' has no length to loop over", name));
    }
  }

  std::shared_ptr<const Animation> Named(std::string_view name, const DataNode& asker) {
    if (!animations_.Has(name)) asker.Fail(fmt::format("the rig has no animation '{}'", name));
    return animations_.With(name, asker, [this](const DataNode& definition) {
      // Keyed by the definition's node and not by its name, since one name can have several
      // versions.
      if (!read_.contains(&definition)) read_.emplace(&definition, std::make_shared<Animation>(Read(definition)));
      return read_.at(&definition);
    });
  }

  Animation Read(const DataNode& node) {
    Animation animation{.name = node.Key(), .isInherited = node.File() != files_.back()->File()};
    // A text or a list in place of a map is short for `play`.
    if (node.IsMap()) {
      ReadParts(animation, node);
    } else {
      ReadPassages(animation, node);
    }
    Complete(animation);
    return animation;
  }

  // The order matters. Passages set a first length, and `length` stretches them to fit. Keys may
  // extend the length if none was written. Companions are then fitted into it, sways span it, and
  // events are checked against it and use it for `end`.
  void ReadParts(Animation& animation, const DataNode& node) {
    node.AllowOnly({"keys", "ease", "pose", "sway", "play", "reverse", "with", "length", "events"});
    if (node.Find("play") && node.Find("reverse")) node.Fail("expected play or reverse, not both");
    if (const DataNode* play = node.Find("play")) ReadPassages(animation, *play);
    if (const DataNode* reverse = node.Find("reverse")) {
      ReadPassages(animation, *reverse);
      Reverse(animation);
    }
    if (const DataNode* length = node.Find("length")) Stretch(animation, ReadTime(length->Text(), *length));
    ReadCurves(animation, node);
    if (const DataNode* with = node.Find("with")) ReadCompanions(animation, *with);
    if (const DataNode* sway = node.Find("sway")) ReadSways(animation, *sway);
    if (const DataNode* events = node.Find("events")) ReadEvents(animation, *events);
  }

  void ReadPassages(Animation& animation, const DataNode& node) {
    // Some animations have a blank in their name.
    const bool isOneName = node.IsScalar() && animations_.Has(node.Text());
    for (const std::string_view word : isOneName ? std::vector<std::string_view>{node.Text()} : WordsOf(node)) {
      // A bare number is a pause, unless an animation has that name: it adds length without a
      // passage. With a walk of 1 second and a jump of .4, `walk 0.5 jump*2` puts the walk at 0
      // and the jumps at 1.5 for .8, 2.3 in all.
      if (word.find_first_not_of("0123456789.") == word.npos && !animations_.Has(word)) {
        animation.length += ReadTime(word, node);
        continue;
      }
      // Without a star, substr(0, npos) below takes the whole word as the name.
      const std::size_t star = word.find('*');
      const float repeats = star == word.npos ? 1 : ReadNumber(word.substr(star + 1), node);
      if (repeats < 1 || repeats > kMostRepeats || repeats != std::floor(repeats))
        node.Fail(fmt::format("'{}' needs a whole number of repeats", word));
      const std::shared_ptr<const Animation> source = Named(word.substr(0, star), node);
      animation.passages.push_back({source, animation.length, source->length * repeats, static_cast<int>(repeats)});
      animation.length += animation.passages.back().length;
    }
  }

  // Played backwards, each passage is first seen at its end, so those ends come first, as poses of no length.
  static void Reverse(Animation& animation) {
    // With A at 0 for 1 and B at 1 for 2, the length is 3, so backwards B starts at 0 and A at 2.
    // Until then, what only A keys stays at A's end, thanks to the entries without length, for
    // which SourceTime gives the source's end from time 0 on.
    std::vector<Animation::Passage> backwards;
    for (const Animation::Passage& passage : animation.passages)
      backwards.push_back({.source = passage.source, .raisesEvents = false});
    for (Animation::Passage passage : std::vector(animation.passages.rbegin(), animation.passages.rend())) {
      // The max absorbs rounding that would put a start just below 0.
      passage.start = std::max(0.f, animation.length - passage.start - passage.length);
      passage.reversed = true;
      passage.raisesEvents = false;
      backwards.push_back(passage);
    }
    animation.passages = std::move(backwards);
  }

  static void Stretch(Animation& animation, float length) {
    // Only passages are scaled, because curves, sways and events are read after this. Going from 2
    // seconds to 3, a passage at 1 for 1 moves to 1.5 for 1.5. Without a length there is nothing
    // to scale, and a factor of 1 avoids dividing by zero.
    const float factor = animation.length > 0 ? length / animation.length : 1;
    for (Animation::Passage& passage : animation.passages) {
      passage.start *= factor;
      passage.length *= factor;
    }
    animation.length = length;
  }

  void ReadCompanions(Animation& animation, const DataNode& node) {
    for (const std::string_view name : WordsOf(node)) {
      const std::shared_ptr<const Animation> source = Named(name, node);
      // With no length so far, the first companion gives its own, and the later ones are fitted to
      // that.
      if (animation.length == 0) animation.length = source->length;
      // Whole laps make a companion end together with the animation. A source of .6 in a length of
      // 2 gives 3.33, so 3 laps of about .67 each. One far longer than the animation rounds to 0
      // and is raised to a single, hurried lap.
      const float laps = source->length > 0 ? std::round(animation.length / source->length) : 1;
      animation.passages.push_back({source, 0, animation.length, std::max(1, static_cast<int>(laps))});
    }
  }

  void ReadCurves(Animation& animation, const DataNode& node) {
    PartialPose base;
    if (const DataNode* pose = node.Find("pose")) poses_.Read(*pose, base);
    const KeyEase ease = node.Find("ease") ? PoseReader::ReadEase(node["ease"]) : Ease::easeInOutSine;

    std::map<BoneChannel, Animation::Curve> curves;
    // A channel that only `pose` names is held by one key at 0. If a timeline names it too, its
    // curve below replaces this one, and a later timeline replaces an earlier one in the same way.
    for (const auto& [target, value] : base) curves[target] = {target, {{0, value}}};
    if (const DataNode* keys = node.Find("keys")) {
      for (const DataNode& timeline : keys->OneOrMany()) {
        const std::vector<KeyPose> poses = ReadTimeline(timeline, ease);
        // A written length is a limit for the keys; without one, the last key extends the
        // animation. ReadTimeline gives at least one key, so back() is valid.
        if (node.Find("length") && poses.back().time > animation.length)
          timeline.Fail(fmt::format("the animation is over at {}", animation.length));
        animation.length = std::max(animation.length, poses.back().time);
        std::set<BoneChannel> named;
        for (const KeyPose& key : poses) {
          for (const auto& entry : key.pose) named.insert(entry.first);
        }
        for (const BoneChannel& target : named) curves[target] = CurveOf(target, poses, ValueIn(base, target));
      }
    }
    for (auto& entry : curves) animation.curves.push_back(std::move(entry.second));
  }

  std::vector<KeyPose> ReadTimeline(const DataNode& timeline, KeyEase ease) {
    std::vector<KeyPose> keys;
    for (const DataNode& entry : timeline.Entries()) {
      KeyPose key{.time = ReadTime(entry.Key(), entry)};
      if (!keys.empty() && key.time <= keys.back().time) entry.Fail("expected the keys in the order of their times");
      const PartialPose previous = keys.empty() ? PartialPose() : keys.back().pose;
      // Each key starts again from the timeline's ease, so an ease that an entry sets holds for
      // that key alone.
      PoseReader::KeyContext context{previous, ease};
      poses_.Read(entry, key.pose, &context);
      key.ease = context.ease;
      keys.push_back(std::move(key));
    }
    // Curve::At needs a first key at 0. This one names no channel, so CurveOf fills it with the
    // base or rest value, and a timeline that begins at .5 starts out from there.
    if (keys.empty() || keys.front().time > 0) keys.insert(keys.begin(), KeyPose());
    return keys;
  }

  Animation::Curve CurveOf(BoneChannel target, const std::vector<KeyPose>& keys, float unnamed) const {
    const bool glides = Glides(target.channel);
    Animation::Curve curve{.target = target, .lag = glides ? lags_[target.bone] : 0};
    for (const KeyPose& key : keys) {
      // A key whose pose lacks the channel sends it back to its base value and does not hold the
      // previous one. With a base of 0, keys of 10, none and 20 run 10, 0, 20.
      const float value = key.pose.contains(target) ? key.pose.at(target) : unnamed;
      // Channels that do not glide get no ease, so they jump at each key, and no lag above.
      curve.keys.push_back({key.time, value, glides ? key.ease : std::nullopt});
    }
    return curve;
  }

  void ReadSways(Animation& animation, const DataNode& sways) {
    // Sway::At divides by the stretch it spans, which is the whole length by default.
    if (animation.length <= 0) sways.Fail("a sway needs a length");
    for (const DataNode& entry : sways.Entries()) {
      // Counts from 0 for each entry, and the waves listed for one bone share its place.
      int placeInChain = 0;
      for (const int bone : poses_.BonesOf(entry)) {
        for (const DataNode& wave : entry.OneOrMany())
          AddSway(animation, bone, ReadSwayTiming(wave, animation.length, placeInChain), wave);
        ++placeInChain;
      }
    }
  }

  static constexpr float kMostRepeats = 1000;

  Rig& rig_;
  const std::vector<const DataNode*>& files_;
  // Copied before any skin is read, so a file that redefines the default skin does not change what
  // others start from. It needs rig_ declared above it, as members are initialised in that order.
  const Pose drawn_ = rig_.skins["default"];
  PoseReader poses_;
  Definitions animations_;
  std::vector<float> lags_;
  std::map<const DataNode*, std::shared_ptr<const Animation>> read_;
};

}  // namespace

void ReadAnimations(Rig& rig, const std::vector<const DataNode*>& files) { AnimationReader(rig, files).ReadAll(); }
