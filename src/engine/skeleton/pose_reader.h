#pragma once

#include <map>
#include <optional>

#include "engine/skeleton/definitions.h"
#include "engine/skeleton/rig.h"

// The channels that a written pose names, and no others.
using PartialPose = std::map<BoneChannel, float>;

// A way from one key to the next; nothing stands for "step".
using KeyEase = std::optional<Ease>;

// Reads the poses of a rig whose bones are known. Whatever is wrong throws a DataError.
class PoseReader {
 public:
  // What a key of an animation may say besides poses.
  struct KeyContext {
    const PartialPose& previous;  // "same"
    KeyEase ease;                 // replaced when the key names one
  };

  PoseReader(const Rig& rig, const std::vector<const DataNode*>& files);

  // Lays the written pose over `pose`.
  void Read(const DataNode& node, PartialPose& pose, KeyContext* key = nullptr);
  // The pose that an entry of "poses" defines.
  PartialPose Named(const DataNode& definition);
  // The bones that an entry's key means: one, or with "*" at its end all whose names start so.
  std::vector<int> BonesOf(const DataNode& entry) const;

  static KeyEase ReadEase(const DataNode& node);
  // For a gliding property such as "rot" or "squash": its channels, each with the change that one unit of it makes.
  // Empty for any other name.
  static std::vector<std::pair<Channel, float>> ChannelsOf(std::string_view property);

 private:
  void ReadWord(std::string_view word, const DataNode& node, PartialPose& pose, KeyContext* key);
  void ReadBone(int bone, const DataNode& node, PartialPose& pose) const;
  void ReadProperty(int bone, const DataNode& node, PartialPose& pose) const;
  void ReadShowing(int bone, const DataNode& node, PartialPose& pose) const;

  const Rig& rig_;
  Definitions poses_;
};

// A finite number that is part of the text of `node`.
float ReadNumber(std::string_view text, const DataNode& node);
