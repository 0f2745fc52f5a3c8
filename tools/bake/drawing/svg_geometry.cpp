/*
 * Reads the numbers, transforms and paths of SVG and flattens shapes into points. Scanner takes
 * the text apart; PathParser and the Parse functions are built on it, and whatever does not fit
 * throws with the place where reading stopped. ShapeOf goes from an element's attributes to local
 * points, then through the transforms of its ancestors and on to world units.
 */
#include "drawing/svg_geometry.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace {

// Holds for arcs too, whatever their sweep: a half circle is cut every 22.5 degrees.
constexpr int kPiecesPerCurve = 8;
constexpr int kPiecesPerCircle = 24;

// Reads from the front of a view that it does not own, so the text must outlive it. The reading
// methods go through Peek, which drops blanks and commas first; '\0' stands for the end.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool AtEnd() { return Peek() == '\0'; }
  char Peek() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n,"), rest_.size()));
    return rest_.empty() ? '\0' : rest_.front();
  }
  char Take() {
    const char next = Peek();
    if (next == '\0') Fail("more");
    rest_.remove_prefix(1);
    return next;
  }
  std::string_view TakeThrough(char last) {
    Peek();
    const std::size_t length = rest_.find(last);
    if (length == rest_.npos) Fail(fmt::format("'{}'", last));
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length + 1);
    // Trims spaces before the closing character, so "rotate (45)" gives "rotate". The character
    // itself is consumed but not returned.
    return taken.substr(0, taken.find_last_not_of(' ') + 1);
  }
  float Number() {
    // from_chars accepts neither a leading plus nor blanks; Peek has skipped the blanks.
    if (Peek() == '+') Take();
    float number = 0;
    // Reading stops where the number does, so "10-5" gives 10 and then -5. from_chars also accepts
    // "inf" and "nan", which isfinite turns away.
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
    if (error != std::errc() || !std::isfinite(number)) Fail("a number");
    rest_.remove_prefix(end - rest_.data());
    return number;
  }
  Vec2 Point() {
    const float x = Number();
    return {x, Number()};
  }
  // Takes a single character, because arc flags may be packed: "0110 0" is 0, 1 and then the point
  // 10, 0.
  bool Flag() {
    if (Peek() != '0' && Peek() != '1') Fail("0 or 1");
    return Take() == '1';
  }
  [[noreturn]] void Fail(std::string_view expected) const {
    if (rest_.empty()) throw std::invalid_argument(fmt::format("expected {} at the end", expected));
    throw std::invalid_argument(fmt::format("expected {} at '{}'", expected, rest_.substr(0, 24)));
  }

 private:
  std::string_view rest_;
};

Vec2 OnUnitCircle(float radians) { return {std::cos(radians), std::sin(radians)}; }
Affine Move(Vec2 by) { return {.origin = by}; }
// The second axis is the first turned by a quarter. With y down, positive degrees turn clockwise
// on the screen.
Affine Turn(float degrees) {
  const Vec2 x = OnUnitCircle(glm::radians(degrees));
  return {x, {-x.y, x.x}};
}
Affine Stretch(Vec2 by) { return {{by.x, 0}, {0, by.y}}; }

Affine TransformStep(std::string_view name, const std::vector<float>& n) {
  const std::size_t count = n.size();
  if (name == "translate" && (count == 1 || count == 2)) return Move({n[0], count == 2 ? n[1] : 0});
  // With a single number, back() is that number again: scale(2) stretches both ways, while
  // translate(5) leaves y alone.
  if (name == "scale" && (count == 1 || count == 2)) return Stretch({n[0], n.back()});
  if (name == "rotate" && count == 1) return Turn(n[0]);
  // The rightmost step acts first: the centre goes to the origin, the turn happens, and the centre
  // goes back. rotate(90 10 0) takes (20, 0) to (10, 10).
  if (name == "rotate" && count == 3) return Move({n[1], n[2]}) * Turn(n[0]) * Move({-n[1], -n[2]});
  if (name == "skewX" && count == 1) return {.y = {std::tan(glm::radians(n[0])), 1}};
  if (name == "skewY" && count == 1) return {.x = {1, std::tan(glm::radians(n[0]))}};
  if (name == "matrix" && count == 6) return {{n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}};
  throw std::invalid_argument(fmt::format("'{}' with {} numbers is no transform", name, count));
}

class PathParser {
 public:
  explicit PathParser(std::string_view data) : scanner_(data) {}

  FlatPath Parse() {
    // Since the first command must be an M, Follow never gets the initial '\0'. Empty data is
    // allowed and gives no points.
    if (!scanner_.AtEnd() && std::tolower(scanner_.Peek()) != 'm') scanner_.Fail("M");
    char command = '\0';
    while (!scanner_.AtEnd()) {
      // Without a new letter the last command repeats. After z there is nothing to repeat, and
      // after m further pairs are lines.
      if (std::isalpha(scanner_.Peek())) {
        command = scanner_.Take();
      } else if (std::tolower(command) == 'z') {
        scanner_.Fail("a command");
      } else if (std::tolower(command) == 'm') {
        command = command == 'm' ? 'l' : 'L';
      }
      Follow(command);
    }
    return path_;
  }

 private:
  void Follow(char command) {
    // Lower case counts from the pen as it stood before the command, for control points as well.
    const Vec2 base = std::islower(command) ? pen_ : Vec2();
    const char kind = static_cast<char>(std::tolower(command));
    const auto point = [&] { return base + scanner_.Point(); };
    // Mirrors the last control point in the pen if the previous command was of the same family,
    // otherwise returns the pen. With the pen at (10, 0) and the control at (8, 3), that is (12,
    // -3).
    const auto mirroredAfter = [&](std::string_view kinds) {
      return kinds.find(lastKind_) == kinds.npos ? pen_ : 2.f * pen_ - lastControl_;
    };
    if (kind == 'm') {
      // start_ is where a later z takes the pen back to.
      LineTo(start_ = point());
      ++path_.strokes;
    } else if (kind == 'l') {
      LineTo(point());
    } else if (kind == 'h') {
      LineTo({base.x + scanner_.Number(), pen_.y});
    } else if (kind == 'v') {
      LineTo({pen_.x, base.y + scanner_.Number()});
    } else if (kind == 'c' || kind == 's') {
      const Vec2 first = kind == 'c' ? point() : mirroredAfter("cs");
      lastControl_ = point();
      CurveTo(first, lastControl_, point());
    } else if (kind == 'q' || kind == 't') {
      lastControl_ = kind == 'q' ? point() : mirroredAfter("qt");
      const Vec2 end = point();
      // Raises the quadratic curve to a cubic: each control lies two thirds of the way from an end
      // to the single control point.
      CurveTo(glm::mix(pen_, lastControl_, 2 / 3.f), glm::mix(end, lastControl_, 2 / 3.f), end);
    } else if (kind == 'a') {
      Arc(base);
    } else if (kind == 'z') {
      // No point is added; `closed` alone says that the last side leads back.
      pen_ = start_;
      path_.closed = true;
    } else {
      throw std::invalid_argument(fmt::format("'{}' is no path command", command));
    }
    // Set last, as mirroredAfter needs the previous command until then.
    lastKind_ = kind;
  }

  void LineTo(Vec2 end) { path_.points.push_back(pen_ = end); }

  void CurveTo(Vec2 first, Vec2 second, Vec2 end) {
    // LineTo moves the pen, so the start is kept. It is not added again, and the loop begins at
    // piece 1.
    const Vec2 from = pen_;
    for (int piece = 1; piece <= kPiecesPerCurve; ++piece) {
      const float t = static_cast<float>(piece) / kPiecesPerCurve, s = 1 - t;
      LineTo(s * s * s * from + 3 * s * s * t * first + 3 * s * t * t * second + t * t * t * end);
    }
  }

  // Worked out where the ellipse is the unit circle.
  void Arc(Vec2 base) {
    Vec2 radii = glm::abs(scanner_.Point());
    const float tilt = scanner_.Number();
    const bool large = scanner_.Flag(), clockwise = scanner_.Flag();
    const Vec2 end = base + scanner_.Point();
    // Either case would divide by zero below, so the arc becomes a straight line.
    if (radii.x == 0 || radii.y == 0 || end == pen_) return LineTo(end);

    // Half of the chord, as seen where the ellipse is a unit circle. If it is longer than 1, the
    // radii cannot span it and are enlarged: radii of 5 over a chord of 20 give 2, so they become
    // 10.
    Vec2 half = Turn(-tilt).Direction(end - pen_) / radii / 2.f;
    const float shortfall = std::max(glm::length(half), 1.f);
    radii *= shortfall;
    half /= shortfall;
    // Times the length of `half`, this is the distance from the chord to the centre: for 0.6, rise
    // is 1.333 and the distance 0.8. The max catches a root just below zero from rounding.
    const float rise = std::sqrt(std::max(1 / glm::dot(half, half) - 1, 0.f));
    // Two circles pass through both ends; the flags choose the side on which the centre lies.
    const Vec2 center = Vec2(-half.y, half.x) * (large == clockwise ? -rise : rise);
    const Vec2 from = -half - center;
    // The shorter way round, about 73.7 degrees for a half chord of 0.6; the large arc takes the
    // remaining 286.3.
    const float lesser = 2 * std::asin(std::min(glm::length(half), 1.f));
    const float sweep = (large ? 2 * kPi - lesser : lesser) * (clockwise ? 1.f : -1.f);
    // Read from the right: away from the circle's centre to the middle of the chord, then
    // stretched, tilted and put in place.
    const Affine ellipse = Move((pen_ + end) / 2.f) * Turn(tilt) * Stretch(radii) * Move(center);
    for (int piece = 1; piece < kPiecesPerCurve; ++piece) {
      const float turned = sweep * static_cast<float>(piece) / kPiecesPerCurve;
      LineTo(ellipse.Point(OnUnitCircle(std::atan2(from.y, from.x) + turned)));
    }
    // The end is added as given, not computed, so rounding cannot shift where the next command
    // starts.
    LineTo(end);
  }

  Scanner scanner_;
  FlatPath path_;
  Vec2 pen_{}, start_{}, lastControl_{};
  char lastKind_ = 'm';
};

Drawing::Shape LocalShapeOf(pugi::xml_node element) {
  using Kind = Drawing::Shape::Kind;
  const std::string_view name = element.name();
  // A missing attribute reads as 0, which is also SVG's default for these positions.
  const auto pair = [&](const char* x, const char* y) {
    return Vec2(element.attribute(x).as_float(), element.attribute(y).as_float());
  };
  if (name == "circle" || name == "ellipse") {
    const Vec2 radii = name == "circle" ? pair("r", "r") : pair("rx", "ry");
    Polygon points;
    for (int piece = 0; piece < kPiecesPerCircle; ++piece) {
      points.push_back(pair("cx", "cy") + radii * OnUnitCircle(2 * kPi * static_cast<float>(piece) / kPiecesPerCircle));
    }
    return {.kind = Kind::Circle, .points = points};
  }
  if (name == "rect") {
    const Vec2 from = pair("x", "y"), to = from + pair("width", "height");
    return {.kind = Kind::Box, .points = {from, {to.x, from.y}, to, {from.x, to.y}}};
  }
  if (name == "line") return {.kind = Kind::Line, .points = {pair("x1", "y1"), pair("x2", "y2")}};
  if (name == "polygon" || name == "polyline") {
    const FlatPath path = ParsePath(fmt::format("M{}", element.attribute("points").value()));
    return {.kind = name == "polygon" ? Kind::Polygon : Kind::Line, .points = path.points};
  }
  if (name != "path") throw std::invalid_argument(fmt::format("<{}> cannot be geometry", name));

  FlatPath path = ParsePath(element.attribute("d").value());
  // This also refuses a path without data, so there is at least one point from here on.
  if (path.strokes != 1) throw std::invalid_argument("a path of the geometry has exactly one M");
  // A path drawn back to its start before z has that corner twice: "M0 0 L10 0 L10 10 L0 0 Z"
  // keeps three of its four points.
  if (path.closed && path.points.size() > 1 && glm::distance(path.points.front(), path.points.back()) < 0.01f) {
    path.points.pop_back();
  }
  return {.kind = path.closed ? Kind::Polygon : Kind::Line, .points = path.points};
}

}  // namespace

std::vector<float> ParseNumbers(std::string_view text) {
  std::vector<float> numbers;
  // Empty text gives an empty list, not an error.
  for (Scanner scanner(text); !scanner.AtEnd();) numbers.push_back(scanner.Number());
  return numbers;
}

std::vector<float> ParseNumbers(std::string_view text, std::size_t count) {
  std::vector<float> numbers = ParseNumbers(text);
  if (numbers.size() != count) throw std::invalid_argument(fmt::format("expected {} numbers in '{}'", count, text));
  return numbers;
}

Affine ParseTransform(std::string_view text) {
  Affine transform;
  for (Scanner scanner(text); !scanner.AtEnd();) {
    const std::string_view name = scanner.TakeThrough('(');
    // Later steps multiply on the right and so act first: "translate(10) scale(2)" takes x 3 to
    // 16.
    transform = transform * TransformStep(name, ParseNumbers(scanner.TakeThrough(')')));
  }
  return transform;
}

Affine PlacementOf(pugi::xml_node element) {
  if (!element) return {};
  // Climbs past the document node to the null node, which gives the identity. The element's own
  // transform acts first, then those of its ancestors outwards; an absent one parses as the
  // identity.
  return PlacementOf(element.parent()) * ParseTransform(element.attribute("transform").value());
}

FlatPath ParsePath(std::string_view data) { return PathParser(data).Parse(); }

Drawing::Shape ShapeOf(pugi::xml_node element) {
  Drawing::Shape shape = LocalShapeOf(element);
  const Affine placement = PlacementOf(element);
  // Transforms are in SVG pixels with y down, so they must be applied before ToWorld: (150, 200)
  // then becomes (1.5, -2).
  for (Vec2& point : shape.points) point = ToWorld(placement.Point(point));
  // front() is valid because LocalShapeOf returns at least one point or throws. The centre is that
  // of the bounds, so points crowded on one side do not pull it over.
  Rect bounds{shape.points.front(), shape.points.front()};
  for (const Vec2 point : shape.points) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  shape.center = bounds.Center();
  return shape;
}
