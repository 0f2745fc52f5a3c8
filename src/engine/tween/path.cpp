/*
 * Finds paths by name, works out points on their curves and moves objects along them. A fraction
 * becomes a distance along the stretches, then a local point on a Catmull-Rom curve, then a point
 * in the world. MoveAlong adds a PathTween to the moved object, which places it at each OnAnimate
 * until the move is over. Paths enter and leave the shared everyPath list as they are built and
 * destroyed.
 */
#include "engine/tween/path.h"

#include <algorithm>

#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace {

// Every path there is, so that one can be found by its name without a walk through the level.
std::vector<const Path*> everyPath;

// Gives `from` at t = 0 and `to` at t = 1. The slope at `from` is half of `to - before`, so
// neighbouring stretches join without a kink.
Vec2 CatmullRom(Vec2 before, Vec2 from, Vec2 to, Vec2 after, float t) {
  const Vec2 cubic = 3.f * (from - to) + after - before;
  const Vec2 square = 2.f * before - 5.f * from + 4.f * to - after;
  return from + 0.5f * t * (to - before + t * (square + t * cubic));
}

// The points with one more beyond each end, which give the curve its direction there.
Vec2 ControlPoint(const Polygon& points, int index) {
  const int last = static_cast<int>(points.size()) - 1;
  const auto at = [&](int i) { return points[static_cast<std::size_t>(i)]; };
  // On a closed path the first and last points coincide, so the neighbour beyond an end is one
  // further in. An open path is mirrored: for points at 0 and 10, the one before is at -10.
  const bool closed = glm::distance(at(0), at(last)) < 1e-3f;
  if (index < 0) return closed ? at(last - 1) : 2.f * at(0) - at(1);
  if (index > last) return closed ? at(1) : 2.f * at(last) - at(last - 1);
  return at(index);
}

class PathTween : public Component {
 public:
  Ref<Path> path;
  PathMove move;

  void OnAnimate() override {
    progress_ = move.seconds > 0 ? Clamp01(progress_ + Time::Delta() / move.seconds) : 1;
    path->Place(object, Eased(move.ease, progress_));
    if (progress_ < 1) return;
    // The tween is off the object before the message goes out, so a handler can start the next
    // move without finding this one.
    DestroyNow();
    if (!move.message.empty()) (move.target ? move.target : object)->Send(move.message);
  }

 private:
  float progress_ = 0;
};

}  // namespace

DESCRIBE(Path, Component) {
  FIELD(points);
  FIELD(byLength);
  type.DontStore();
}
DESCRIBE(PathTween, Component) { type.DontStore(); }

Path::Path() { everyPath.push_back(this); }

Path::~Path() { std::erase(everyPath, this); }

Ref<Path> Path::Named(std::string_view name) {
  const auto fits = [&](const Path* path) {
    return path->object && path->object->IsActive() && path->object->name == name;
  };
  const auto first = std::ranges::find_if(everyPath, fits);
  if (first == everyPath.end()) throw std::out_of_range(fmt::format("the level has no path '{}'", name));
  // Only where there are two of that name does the order of the level decide.
  if (std::find_if(std::next(first), everyPath.end(), fits) == everyPath.end()) return const_cast<Path*>(*first);
  for (const Ref<Path>& path : World::All<Path>()) {
    if (path->object->name == name) return path;
  }
  return const_cast<Path*>(*first);
}

Vec3 Path::PointAt(float fraction) const {
  if (points.size() < 2) throw std::logic_error(object->Path() + " needs two points to be a path");
  const Vec2 local = LocalAt(AlongStretches(Clamp01(fraction)));
  return {object->ToWorld().Point(local), object->Position().z};
}

Vec2 Path::LocalAt(float along) const {
  const int stretches = static_cast<int>(points.size()) - 1;
  // At the very end `along` equals the number of stretches: with 4 points, 3 gives i = 2 and t =
  // 1, which is the last point.
  const int i = std::min(static_cast<int>(along), stretches - 1);
  return CatmullRom(ControlPoint(points, i - 1), ControlPoint(points, i), ControlPoint(points, i + 1),
                    ControlPoint(points, i + 2), along - static_cast<float>(i));
}

float Path::AlongStretches(float fraction) const {
  const float stretches = static_cast<float>(points.size() - 1);
  if (!byLength) return fraction * stretches;
  // The samples lie evenly along the stretches; between two of them the curve is near enough straight.
  const int samples = 50 * static_cast<int>(points.size());
  // Measured in local space, so a change of the points calls for it again but a move of the object
  // does not.
  if (measured_ != points) {
    measured_ = points;
    runLengths_.assign(1, 0.f);
    Vec2 last = LocalAt(0);
    for (int i = 1; i <= samples; ++i) {
      const Vec2 next = LocalAt(stretches * static_cast<float>(i) / static_cast<float>(samples));
      runLengths_.push_back(runLengths_.back() + glm::distance(last, next));
      last = next;
    }
  }
  const float wanted = fraction * runLengths_.back();
  // The first entry is 0 and `wanted` is not negative, so there is an entry before the one found.
  // At the full length none is greater, and the path's end is returned.
  const auto after = std::upper_bound(runLengths_.begin(), runLengths_.end(), wanted);
  if (after == runLengths_.end()) return stretches;
  const auto before = after - 1;
  const float within = *after > *before ? (wanted - *before) / (*after - *before) : 0.f;
  const float sample = static_cast<float>(before - runLengths_.begin()) + within;
  return stretches * sample / static_cast<float>(samples);
}

float Path::Length() const {
  const Affine& place = object->ToWorld();
  // The chords are added up in world space, so a scaled or moved object needs a new sum even with
  // the same points.
  if (length_ && length_->points == points && length_->place == place && length_->byLength == byLength)
    return length_->length;
  const float samples = 20 * static_cast<float>(points.size());
  float length = 0;
  for (float i = 0; i < samples; ++i) length += glm::distance(PointAt(i / samples), PointAt((i + 1) / samples));
  length_ = Measure{length, points, place, byLength};
  return length;
}

void Tween::MoveAlong(Ref<Object> moved, Ref<Path> path, PathMove move) {
  // Otherwise two tweens would both set the position each frame.
  Stop(moved);
  const Ref<PathTween> tween = moved->Add<PathTween>();
  tween->path = path;
  tween->move = std::move(move);
}

void Tween::Stop(Ref<Object> moved) {
  for (const Ref<PathTween>& tween : moved->GetAll<PathTween>()) tween->DestroyNow();
}
