/*
 * Builds a rig from its YAML file, the rigs it extends and their drawings, and works out how far
 * its pieces can reach. Rig::Load finds the path, looks in its cache and otherwise lets RigBuilder
 * fill a new Rig: base files first, so that an extending rig adds to or replaces what is there,
 * and the animations last, when the bones are known. Skins, paint order and choices refer to bones
 * by index, and parents precede their children, which several loops rely on. Reach bounds the
 * motion of the finished rig without playing it.
 */
#include "engine/skeleton/rig.h"

#include "engine/assets/data_node.h"
#include "engine/assets/drawing.h"
#include "engine/skeleton/animation_reader.h"
#include "engine/tween/ease.h"
#include "engine/world/levels.h"

namespace {

constexpr std::string_view kExtension = ".yaml";

// The rig's path from the top of the data, without the extension. `except` lets a level's rig name the one it hides.
std::optional<std::string> Locate(std::string_view name, std::string_view except = {}) {
  for (const std::string_view folder : {"rigs/", "cast/", "prefabs/rigs/", ""}) {
    std::optional<std::string> path = Resources::Resolve(fmt::format("{}{}{}", folder, name, kExtension));
    if (!path) continue;
    path->resize(path->size() - kExtension.size());
    // A path equal to `except` does not end the search, so the same name can still be found in a
    // later folder.
    if (*path != except) return path;
  }
  return std::nullopt;
}

// Puts a rig together from its own files and those of the rigs it extends.
class RigBuilder {
 public:
  explicit RigBuilder(Rig& rig) : rig_(rig) {
    // The root takes index 0 before any drawing is read. drawn_ grows with the bones, here and in
    // AddBone, so the two share their indices.
    rig_.bones.push_back({.name = "root"});
    drawn_.emplace_back();
  }

  void Build() {
    Include(rig_.path);
    rig_.skins.Set("default", drawn_);
    ReadAnimations(rig_, files_);
  }

 private:
  void Include(const std::string& path) {
    const DataNode& file = Resources::Yaml(path + std::string(kExtension));
    file.AllowOnly({"extends", "drawing", "poses", "animations", "skins", "always", "lag"});
    // Compared by resolved path: if a extends b and b extends a, the second visit to a fails here
    // instead of recursing without end.
    if (std::ranges::count(included_, path) > 0) file.Fail("the rig extends itself");
    included_.push_back(path);

    const DataNode* base = file.Find("extends");
    if (base) Include(Other(*base, path));
    // Comes after the base has been included, so a Definitions made from this list meets the
    // extending file's entries later and takes them as the latest.
    files_.push_back(&file);

    const DataNode* borrowed = file.Find("drawing");
    const std::string drawing = borrowed ? Other(*borrowed, path) : path;
    // A rig that extends another may do without a drawing of its own, but one named under
    // "drawing" has to exist.
    if (Drawing::Exists(drawing)) {
      AddDrawing(*Drawing::Load(drawing));
    } else if (!base || borrowed) {
      file.Fail(fmt::format("there is no drawing {}.svg", drawing));
    }
  }

  static std::string Other(const DataNode& name, const std::string& asker) {
    const std::string folder = asker.substr(0, asker.rfind('/') + 1);
    // The asker is passed over in both tries, which lets a level's "hero" extend the "hero" in
    // cast/.
    for (const std::string& candidate : {folder + name.Text(), name.Text()}) {
      if (const std::optional<std::string> path = Locate(candidate, asker)) return *path;
    }
    name.Fail(fmt::format("there is no rig '{}'", name.Text()));
  }

  void AddDrawing(const Drawing& drawing) {
    const int firstNew = static_cast<int>(rig_.bones.size());
    std::vector<int> boneOf;
    std::multimap<int, std::pair<int, bool>> pieces;  // by paint order: the bone, and whether it goes behind
    std::vector<bool> behind;
    for (const Drawing::Group& group : drawing.groups) {
      // A group whose id is already a bone changes that bone instead of adding one: its parent
      // stays, its picture is replaced, and its pin stays too, except for the root's in the first
      // drawing. This also keeps bone names unique.
      const std::optional<int> known = rig_.FindBone(group.id);
      const int bone = known ? *known : AddBone(group, group.parent < 0 ? 0 : boneOf[group.parent]);
      boneOf.push_back(bone);
      behind.push_back(group.attributes.Contains("behind") || (group.parent >= 0 && behind[group.parent]));
      if (bone == 0 && firstNew == 1) rig_.bones[0].pin = group.attributes.Contains("pin") ? group.pivot : Vec2();
      ReadAttributes(group, bone);
      if (!group.sprite) continue;
      // A bone that already had a picture keeps its place in the paint order.
      if (!rig_.bones[bone].piece) pieces.insert({group.paintOrder, {bone, behind.back()}});
      rig_.bones[bone].piece = group.sprite;
      // A new bone gets 0 here. One pinned at (10, 20) and redrawn with its pivot at (12, 20) gets
      // (2, 0), so the joint stays where it was and the picture shifts.
      rig_.bones[bone].pieceOffset = group.pivot - rig_.bones[bone].pin;
    }
    for (const auto& [order, piece] : pieces)
      rig_.paintOrder.insert(PlaceOfPiece(piece.first, firstNew, piece.second), piece.first);
    ChooseFirstAlternatives();
  }

  int AddBone(const Drawing::Group& group, int parent) {
    rig_.bones.push_back({.name = group.id, .parent = parent, .pin = group.pivot});
    drawn_.emplace_back();
    return static_cast<int>(rig_.bones.size()) - 1;
  }

  void ReadAttributes(const Drawing::Group& group, int bone) {
    if (group.attributes.Contains("hidden")) drawn_[bone][Channel::Visible] = 0;
    if (const std::string* glow = group.attributes.Find("glow")) drawn_[bone][Channel::Glow] = *glow == "false" ? 0 : 1;
    if (const std::string* swap = group.attributes.Find("swap")) {
      rig_.bones[bone].swaps = true;
      if (*swap == "none") drawn_[bone][Channel::Choice] = kNoChoice;
    }
  }

  void ChooseFirstAlternatives() {
    // Indices rise, so the first child of a swapping bone becomes the choice and later siblings
    // find it set. "none" and a choice made by an earlier drawing differ from kAsDrawn and are
    // kept.
    for (int bone = 1; bone < std::ssize(rig_.bones); ++bone) {
      const int parent = rig_.bones[bone].parent;
      float& choice = drawn_[parent][Channel::Choice];
      if (rig_.bones[parent].swaps && choice == kAsDrawn) choice = static_cast<float>(bone);
    }
  }

  // A piece that is hung on an older bone is painted next to all that this bone carries.
  std::vector<int>::iterator PlaceOfPiece(int bone, int firstNew, bool behind) {
    std::vector<int>& order = rig_.paintOrder;
    int holder = bone;
    while (holder >= firstNew) holder = rig_.bones[holder].parent;
    // Climbs from the nearest older bone until one has a fitting piece at or below it. In the
    // first drawing that climb starts at the root, so pieces not marked behind are simply appended
    // in paint order.
    for (; holder >= 0; holder = rig_.bones[holder].parent) {
      if (behind) {
        // New bones are passed over, so several that go behind keep their order: with an old piece
        // X, A is put before X, and then B between A and X.
        const auto first = std::ranges::find_if(order, [&](int b) { return b < firstNew && IsWithin(b, holder); });
        if (first != order.end()) return first;
      } else {
        const auto last = std::find_if(order.rbegin(), order.rend(), [&](int b) { return IsWithin(b, holder); });
        if (last != order.rend()) return last.base();
      }
    }
    return order.end();
  }

  // Relies on a parent's index being below its child's: climbing from 5 over 3 to 1, the search
  // for ancestor 2 stops at 1 and answers no.
  bool IsWithin(int bone, int ancestor) const {
    while (bone > ancestor) bone = rig_.bones[bone].parent;
    return bone == ancestor;
  }

  Rig& rig_;
  Pose drawn_;
  std::vector<std::string> included_;
  std::vector<const DataNode*> files_;
};

// How far below 0 and above 1 each ease's curve goes on its way.
struct EaseSpan {
  float low = 0, high = 1;
};

EaseSpan SpanOf(Ease ease) {
  constexpr int kEases = static_cast<int>(Ease::punch) + 1;
  // Sampled once, at the first call, for the enumerators from 0 to punch. An ease added after
  // punch needs a larger kEases, or the lookup below would pass the end of the table.
  static const std::array<EaseSpan, kEases> spans = [] {
    constexpr int kSamples = 4000;
    // Between two samples a curve may go a little further than either.
    constexpr float kMargin = 0.02f;
    std::array<EaseSpan, kEases> found{};
    for (int e = 0; e < kEases; ++e) {
      EaseSpan& span = found[e];
      for (int i = 0; i <= kSamples; ++i) {
        const float value = Eased(static_cast<Ease>(e), static_cast<float>(i) / kSamples);
        span.low = std::min(span.low, value);
        span.high = std::max(span.high, value);
      }
      span.low -= kMargin;
      span.high += kMargin;
    }
    return found;
  }();
  return spans[static_cast<int>(ease)];
}

// For each bone, the largest size that a pose can give its x, y, x scale and y scale.
using ChannelSizes = std::vector<std::array<float, 4>>;
// Rotation is left out since a turn changes no length. The order is that of the four numbers in
// ChannelSizes.
constexpr std::array kSizedChannels{Channel::X, Channel::Y, Channel::ScaleX, Channel::ScaleY};

ChannelSizes RestSizes(std::size_t bones) { return ChannelSizes(bones, {0, 0, 1, 1}); }

int SizedIndex(Channel channel) {
  const auto found = std::ranges::find(kSizedChannels, channel);
  return found == kSizedChannels.end() ? -1 : static_cast<int>(found - kSizedChannels.begin());
}

float CurveSize(const Animation::Curve& curve) {
  float size = 0;
  for (std::size_t i = 0; i < curve.keys.size(); ++i) {
    const Animation::Key& key = curve.keys[i];
    size = std::max(size, std::abs(key.value));
    // A key's ease leads to it from the key before, so the first key has none, and a step passes
    // no values between. Going from 10 to 20 with a span up to 1.12 can touch 10 + 10 * 1.12 =
    // 21.2, more than either key.
    if (i == 0 || !key.ease) continue;
    const float from = curve.keys[i - 1].value, by = key.value - from;
    const EaseSpan span = SpanOf(*key.ease);
    size = std::max({size, std::abs(from + by * span.low), std::abs(from + by * span.high)});
  }
  return size;
}

float SwaySize(const Animation::Sway& sway) {
  // A ramp is measured at both its ends: amount 30, cycles 2 and phase 0.25 give 30 * 2.25 = 67.5.
  // Other waves count as staying within their amount.
  const float turns = sway.wave == Animation::Sway::Wave::Ramp
                          ? std::max(std::abs(sway.phase), std::abs(sway.cycles + sway.phase))
                          : 1.f;
  return std::abs(sway.amount) * turns;
}

// An animation sets what it keys: to a curve's value, or to what its passages set, with its sways added.
class PoseSizes {
 public:
  explicit PoseSizes(std::size_t bones) : bones_(bones) {}

  const ChannelSizes& Of(const Animation& animation) {
    if (const auto known = measured_.find(&animation); known != measured_.end()) return known->second;
    ChannelSizes sizes = RestSizes(bones_);
    // Summed apart and added last, as sways on one channel can peak together, on top of the
    // largest curve: a curve of 10 with sways of 2 and 3 gives 15.
    ChannelSizes swayed(bones_, {0, 0, 0, 0});
    measured_[&animation] = sizes;  // a passage back into itself adds nothing more
    for (const Animation::Passage& passage : animation.passages) Widen(sizes, Of(*passage.source));
    for (const Animation::Curve& curve : animation.curves) {
      if (const int c = SizedIndex(curve.target.channel); c >= 0) {
        float& size = sizes[curve.target.bone][c];
        size = std::max(size, CurveSize(curve));
      }
    }
    for (const Animation::Sway& sway : animation.sways) {
      if (const int c = SizedIndex(sway.target.channel); c >= 0) swayed[sway.target.bone][c] += SwaySize(sway);
    }
    for (std::size_t bone = 0; bone < bones_; ++bone) {
      for (int c = 0; c < 4; ++c) sizes[bone][c] += swayed[bone][c];
    }
    return measured_[&animation] = std::move(sizes);
  }

  static void Widen(ChannelSizes& sizes, const ChannelSizes& other) {
    for (std::size_t bone = 0; bone < sizes.size(); ++bone) {
      for (int c = 0; c < 4; ++c) sizes[bone][c] = std::max(sizes[bone][c], other[bone][c]);
    }
  }

 private:
  std::size_t bones_;
  std::map<const Animation*, ChannelSizes> measured_;
};

float FarthestCorner(const Rect& rect) {
  return std::sqrt(std::max(rect.min.x * rect.min.x, rect.max.x * rect.max.x) +
                   std::max(rect.min.y * rect.min.y, rect.max.y * rect.max.y));
}

void ListRigs(const std::string& folder, std::vector<std::string>& paths) {
  for (const std::string& file : Resources::List(folder)) {
    if (file.ends_with(kExtension)) paths.push_back(folder + "/" + file.substr(0, file.size() - kExtension.size()));
  }
}

}  // namespace

std::shared_ptr<const Rig> Rig::Load(std::string_view name) {
  // Kept for as long as the level is played, restarts included; its pictures then go with it.
  static std::map<std::string, std::shared_ptr<const Rig>> loaded;
  static std::string level;
  // On a change of level, drops the rigs that nothing but this cache still holds. Those in use
  // elsewhere stay and are shared again.
  if (std::exchange(level, Levels::Name()) != Levels::Name())
    std::erase_if(loaded, [](const auto& entry) { return entry.second.use_count() == 1; });

  const std::optional<std::string> path = Locate(name);
  if (!path) throw DataError(fmt::format("there is no rig '{}'", name));
  if (const auto known = loaded.find(*path); known != loaded.end()) return known->second;
  const auto rig = std::make_shared<Rig>();
  rig->path = *path;
  RigBuilder(*rig).Build();
  // Stored only after the build, so a rig that throws leaves no half-made entry to be found next
  // time.
  loaded[*path] = rig;
  return rig;
}

std::vector<std::string> Rig::All() {
  std::vector<std::string> paths;
  ListRigs("cast", paths);
  ListRigs("prefabs/rigs", paths);
  for (const std::string& level : Resources::List("levels")) ListRigs("levels/" + level + "/rigs", paths);
  return paths;
}

std::optional<int> Rig::FindBone(std::string_view name) const {
  const auto bone = std::ranges::find(bones, name, &Bone::name);
  return bone == bones.end() ? std::nullopt : std::optional(static_cast<int>(bone - bones.begin()));
}

const Animation* Rig::FindAnimation(std::string_view name) const {
  const auto* animation = animations.Find(name);
  return animation ? animation->get() : nullptr;
}

float Rig::Reach() const {
  if (reach_) return *reach_;
  const std::size_t count = bones.size();
  // The skins and the tracks' poses are laid over each other, and the endless loops over both.
  PoseSizes sizes(count);
  ChannelSizes skinned(count, {0, 0, 0, 0}), played = RestSizes(count), lived = RestSizes(count);
  for (const auto& [name, skin] : skins) {
    for (std::size_t bone = 0; bone < count && bone < skin.size(); ++bone) {
      for (int c = 0; c < 4; ++c) {
        skinned[bone][c] = std::max(skinned[bone][c], std::abs(skin[bone][kSizedChannels[c]]));
      }
    }
  }
  for (const auto& [name, animation] : animations) PoseSizes::Widen(played, sizes.Of(*animation));
  for (const Animation& pose : poses) PoseSizes::Widen(played, sizes.Of(pose));
  for (const Animation* loop : always) PoseSizes::Widen(lived, sizes.Of(*loop));

  // How far each bone's origin can lie from the root, and how much it can scale what hangs on it.
  std::vector<float> distance(count), scale(count);
  float reach = 0;
  // Parents come first, so their distance and scale are ready. Under a parent at 100 that scales
  // by 2, an offset of 30 lies at most 100 + 2 * 30 = 160 from the root, however the bones are
  // turned. Moves add and scales multiply, as in BonePose::Overlay.
  for (std::size_t bone = 0; bone < count; ++bone) {
    const int parent = bones[bone].parent;
    const float parentDistance = parent < 0 ? 0 : distance[parent], parentScale = parent < 0 ? 1 : scale[parent];
    const auto& skin = skinned[bone];
    const auto& play = played[bone];
    const auto& life = lived[bone];
    const Vec2 moved{skin[0] + play[0] + life[0], skin[1] + play[1] + life[1]};
    const float offset = glm::length(PinOffset(static_cast<int>(bone))) + glm::length(moved);
    distance[bone] = parentDistance + parentScale * offset;
    scale[bone] = parentScale * std::max(skin[2] * play[2] * life[2], skin[3] * play[3] * life[3]);
    if (const auto& piece = bones[bone].piece) {
      const float size = glm::length(bones[bone].pieceOffset) + FarthestCorner(piece->bounds);
      reach = std::max(reach, distance[bone] + scale[bone] * size);
    }
  }
  // Kept from here on, so bones, skins and animations must not change after the first call.
  return *(reach_ = reach);
}

Vec2 Rig::PinOffset(int bone) const { return bone == 0 ? Vec2() : bones[bone].pin - bones[bones[bone].parent].pin; }

Rect Rig::DrawnBounds() const {
  std::vector<Vec2> corners;
  for (const Bone& bone : bones) {
    if (!bone.piece) continue;
    // The pin offsets from the root down to a bone add up to its pin less the root's, so no walk
    // along the parents is needed.
    const Vec2 pivot = bone.pin - bones[0].pin + bone.pieceOffset;
    corners.push_back(pivot + bone.piece->bounds.min);
    corners.push_back(pivot + bone.piece->bounds.max);
  }
  return Rect::Around(corners);
}
