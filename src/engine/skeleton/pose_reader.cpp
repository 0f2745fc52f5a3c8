/*
 * Turns written poses into values for single channels of bones. Read takes a node of any shape:
 * list items and words are laid over the pose in turn, so later ones win, and maps go bone by bone
 * to ReadBone. A word that names a pose leads back into Read through Definitions, which keeps a
 * pose from opening itself without end. The rig's bones must be complete beforehand, since names
 * become indices here.
 */
#include "engine/skeleton/pose_reader.h"

#include <charconv>

#include "engine/base/text.h"
#include "engine/world/enum_names.h"

namespace {

// "outBack" is Ease::easeOutBack.
std::optional<KeyEase> FindEase(std::string_view word) {
  // The outer optional tells whether the word is an ease at all, the inner one which: "step" gives
  // a present but empty KeyEase, an unknown word gives nullopt.
  if (word == "step") return std::make_optional<KeyEase>();
  for (int i = static_cast<int>(Ease::easeInQuad); i <= static_cast<int>(Ease::easeInOutElastic); ++i) {
    std::string_view name = NameOf(static_cast<Ease>(i));
    if (name.starts_with("ease")) name.remove_prefix(4);
    if (EqualsIgnoringCase(name, word)) return KeyEase(static_cast<Ease>(i));
  }
  return std::nullopt;
}

}  // namespace

// The whole text must be the number: "1.5x" stops short of the end, an empty text is an error, and
// "inf", which from_chars accepts, fails the last test.
float ReadNumber(std::string_view text, const DataNode& node) {
  float number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || !std::isfinite(number))
    node.Fail(fmt::format("expected a number, not '{}'", text));
  return number;
}

PoseReader::PoseReader(const Rig& rig, const std::vector<const DataNode*>& files) : rig_(rig), poses_(files, "poses") {
  for (const auto& [name, versions] : poses_) {
    // ReadWord takes these words before it looks for a pose, so a key could not reach a pose of
    // such a name.
    if (name == "rest" || name == "same" || FindEase(name))
      versions.back()->Fail(fmt::format("a pose cannot be named '{}'", name));
  }
}

PartialPose PoseReader::Named(const DataNode& definition) {
  PartialPose pose;
  // Goes by name instead of reading the definition directly, so that the entry counts as open and
  // its own name inside it means the one before.
  ReadWord(definition.Key(), definition, pose, nullptr);
  return pose;
}

void PoseReader::Read(const DataNode& node, PartialPose& pose, KeyContext* key) {
  if (node.IsList()) {
    for (const DataNode& item : node.Items()) Read(item, pose, key);
  } else if (node.IsScalar()) {
    for (const std::string_view word : Split(node.Text(), ' ')) ReadWord(word, node, pose, key);
  } else {
    for (const DataNode& entry : node.Entries()) {
      for (const int bone : BonesOf(entry)) ReadBone(bone, entry, pose);
    }
  }
}

std::vector<int> PoseReader::BonesOf(const DataNode& entry) const {
  const std::string_view name = entry.Key();
  std::vector<int> bones;
  for (int i = 0; i < std::ssize(rig_.bones); ++i) {
    const std::string& bone = rig_.bones[i].name;
    // "arm*" takes both "arm" and "armLeft", and "*" alone takes every bone, the root included.
    if (name.ends_with('*') ? bone.starts_with(name.substr(0, name.size() - 1)) : bone == name) bones.push_back(i);
  }
  if (bones.empty()) entry.Fail(fmt::format("the rig has no bone '{}'", name));
  return bones;
}

KeyEase PoseReader::ReadEase(const DataNode& node) {
  const std::optional<KeyEase> ease = FindEase(node.Text());
  if (!ease) node.Fail(fmt::format("there is no ease '{}'", node.Text()));
  return *ease;
}

std::vector<std::pair<Channel, float>> PoseReader::ChannelsOf(std::string_view property) {
  if (property == "x") return {{Channel::X, 1}};
  if (property == "y") return {{Channel::Y, 1}};
  if (property == "rot") return {{Channel::Rotation, 1}};
  if (property == "sx") return {{Channel::ScaleX, 1}};
  if (property == "sy") return {{Channel::ScaleY, 1}};
  if (property == "scale") return {{Channel::ScaleX, 1}, {Channel::ScaleY, 1}};
  if (property == "squash") return {{Channel::ScaleX, 1}, {Channel::ScaleY, -1}};
  if (property == "alpha") return {{Channel::Alpha, 1}};
  return {};
}

void PoseReader::ReadWord(std::string_view word, const DataNode& node, PartialPose& pose, KeyContext* key) {
  if (word == "rest") return;
  // Eases and "same" have a meaning only in a key. Definitions are read without one, so "same"
  // fails there as an unknown pose.
  if (const std::optional<KeyEase> ease = key ? FindEase(word) : std::nullopt) {
    key->ease = *ease;
    return;
  }
  const std::size_t star = word.find('*');
  const std::string_view name = word.substr(0, star);
  const float factor = star == word.npos ? 1 : ReadNumber(word.substr(star + 1), node);
  const bool isPrevious = key && name == "same";
  if (!isPrevious && !poses_.Has(name)) node.Fail(fmt::format("the rig has no pose '{}'", name));

  const PartialPose named = isPrevious ? key->previous : poses_.With(name, node, [this](const DataNode& definition) {
    PartialPose read;
    Read(definition, read);
    return read;
  });
  for (const auto& [target, value] : named) {
    const float rest = RestValue(target.channel);
    if (Glides(target.channel)) {
      // The distance from rest is scaled, not the value: with "*0.5" a rotation of 30 becomes 15
      // and a scale of 1.5 becomes 1.25. A switch cannot be halved, so it is taken whole for a
      // factor above 0 and otherwise left out.
      pose[target] = rest + (value - rest) * factor;
    } else if (factor > 0) {
      pose[target] = value;
    }
  }
}

void PoseReader::ReadBone(int bone, const DataNode& node, PartialPose& pose) const {
  if (node.IsMap()) {
    for (const DataNode& property : node.Entries()) ReadProperty(bone, property, pose);
  } else if (node.IsList()) {
    const std::span<const DataNode> values = node.Items();
    if (values.size() != 2 && values.size() != 3) node.Fail("expected [x, y] or [x, y, rot]");
    pose[{bone, Channel::X}] = values[0].Float();
    pose[{bone, Channel::Y}] = values[1].Float();
    if (values.size() == 3) pose[{bone, Channel::Rotation}] = values[2].Float();
  } else if (node.IsNumber()) {
    pose[{bone, Channel::Rotation}] = node.Float();
  } else if (node.Text() == "rest") {
    // Written out, unlike the word "rest" in ReadWord, so it undoes what earlier parts of the pose
    // gave these five channels. Colours, alpha and switches stay as they were.
    for (const Channel channel : {Channel::X, Channel::Y, Channel::Rotation, Channel::ScaleX, Channel::ScaleY})
      pose[{bone, channel}] = RestValue(channel);
  } else {
    ReadShowing(bone, node, pose);
  }
}

void PoseReader::ReadProperty(int bone, const DataNode& node, PartialPose& pose) const {
  const std::string& property = node.Key();
  if (property == "show") {
    ReadShowing(bone, node, pose);
  } else if (property == "order") {
    pose[{bone, Channel::Order}] = static_cast<float>(node.Int());
  } else if (property == "glow" || property == "still") {
    pose[{bone, property == "glow" ? Channel::Glow : Channel::Still}] = node.Bool() ? 1 : 0;
  } else if (property == "tint") {
    const Color tint = node.AsColor();
    pose[{bone, Channel::Red}] = tint.r;
    pose[{bone, Channel::Green}] = tint.g;
    pose[{bone, Channel::Blue}] = tint.b;
  } else {
    const auto channels = ChannelsOf(property);
    if (channels.empty()) node.Fail(fmt::format("a bone has no '{}'", property));
    // "squash: 0.2" gives an x scale of 1 + 0.2 = 1.2 and a y scale of 1 - 0.2 = 0.8.
    for (const auto& [channel, unit] : channels)
      pose[{bone, channel}] = property == "squash" ? 1 + unit * node.Float() : node.Float();
  }
}

void PoseReader::ReadShowing(int bone, const DataNode& node, PartialPose& pose) const {
  const std::string& word = node.Text();
  const bool shows = word == "show" || word == "true";
  if (shows || word == "hide" || word == "false") {
    pose[{bone, Channel::Visible}] = shows ? 1 : 0;
    return;
  }
  const Rig::Bone& holder = rig_.bones[bone];
  if (!holder.swaps) node.Fail(fmt::format("'{}' has no data-swap, so it cannot show '{}'", holder.name, word));
  // On a bone "mouth", the word "open" is tried as "mouth_open" and then as "open", and only a
  // direct child counts. "none" is checked last, so a child of that name comes before the empty
  // choice.
  for (const std::string& name : {holder.name + "_" + word, word}) {
    const std::optional<int> child = rig_.FindBone(name);
    if (!child || rig_.bones[*child].parent != bone) continue;
    pose[{bone, Channel::Choice}] = static_cast<float>(*child);
    return;
  }
  if (word != "none") node.Fail(fmt::format("'{}' has no alternative '{}'", holder.name, word));
  pose[{bone, Channel::Choice}] = kNoChoice;
}
