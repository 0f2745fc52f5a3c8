/*
 * Simulates rigid bodies in Box2D and tells components of collisions and trigger overlaps.
 * Colliders and bodies are pushed into one shared world, which is stepped before the bodies are
 * pulled back; without an enabled body this part is skipped. Trigger overlaps are found apart from
 * Box2D, on the colliders' world outlines, and compared with those of the step before to tell
 * entering from leaving. Collisions are gathered while the world steps and told afterwards.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include "engine/world/describe.h"
#include "engine/world/live_set.h"

DESCRIBE(Body2D, Component) {
  STORED(mass);
  STORED(gravityScale);
  STORED(drag);
  STORED(angularDrag);
  STORED(fixedAngle);
  STORED(isKinematic);
  STORED(velocity);
  STORED(angularVelocity);
}

// The components hold the truth. Each step copies it into Box2D, simulates, and copies the bodies' motion back.
namespace {

using Contact = std::pair<Ref<Collider2D>, Ref<Collider2D>>;

b2Vec2 ToBox2D(Vec2 v) { return {v.x, v.y}; }
Vec2 FromBox2D(b2Vec2 v) { return {v.x, v.y}; }
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// The Box2D world and what has to outlast a callback or a step: collisions wait here until they
// are told, and overlaps stay for comparison with the next step's.
struct Simulation : b2ContactListener {
  b2World world{{0, 0}};
  std::vector<Contact> newCollisions;
  std::vector<Contact> overlaps;

  Simulation() {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
  }
  void BeginContact(b2Contact* contact) override {
    // Box2D locks its world during this call, so bodies and fixtures can't be made or destroyed
    // here. The contact is just noted, and Step tells of it once the world is unlocked.
    newCollisions.emplace_back(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
  }
  // Box2D would keep the values that the fixtures had when they first touched.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    const Collider2D& a = *ColliderOf(contact->GetFixtureA());
    const Collider2D& b = *ColliderOf(contact->GetFixtureB());
    contact->SetFriction(b2MixFriction(a.friction, b.friction));
    contact->SetRestitution(b2MixRestitution(a.bounce, b.bounce));
  }
};

Simulation& GetSimulation() {
  // Not deleted, so components torn down while the program exits still find a world to detach
  // from.
  static Simulation* const simulation = new Simulation;
  return *simulation;
}

// The default definition makes a static body. Push gives a Body2D's its real type, while one made
// for a lone collider stays static and acts as fixed ground.
b2Body* NewBody() {
  const b2BodyDef definition;
  return GetSimulation().world.CreateBody(&definition);
}

void Place(b2Body& body, const Object& object) {
  body.SetTransform(ToBox2D(object.Position()), glm::radians(object.Rotation()));
}

// The tolerance takes up the rounding of going from world to body space. Without it a moving
// body's fixtures could be rebuilt step after step, and their contacts would begin anew each time.
// Outlines with different numbers of points are not the same.
bool IsSameShape(const Polygon& a, const Polygon& b) {
  return std::ranges::equal(a, b, [](Vec2 p, Vec2 q) { return glm::distance(p, q) < 0.005f; });
}

// Ear clipping. Slivers, which Box2D refuses, are left out.
std::vector<Polygon> Triangles(Polygon outline) {
  float area = 0;
  ForEachEdge(outline, [&](Vec2 a, Vec2 b) { area += Cross(a, b); });
  // The sum is twice the signed area. A clockwise outline is reversed so that below a positive
  // turn means a convex tip.
  if (area < 0) std::ranges::reverse(outline);

  std::vector<Polygon> triangles;
  for (std::size_t tip = 0; outline.size() >= 3 && tip < outline.size();) {
    const std::size_t count = outline.size();
    const Polygon ear{outline[(tip + count - 1) % count], outline[tip], outline[(tip + 1) % count]};
    const float turn = Cross(ear[1] - ear[0], ear[2] - ear[1]);
    // Points that coincide with a corner of the ear don't block it, which also covers the ear's
    // own three.
    const auto isInside = [&](Vec2 point) {
      return std::ranges::count(ear, point) == 0 && PolygonContains(ear, point);
    };
    if (turn < 0 || std::ranges::any_of(outline, isInside)) {
      ++tip;
      continue;
    }
    // The turn is twice the ear's area. At Box2D's default slop of 0.005, a right triangle with
    // legs of 1 has 1 against about 0.007 and is kept; one 1 long and 0.001 high has 0.001 against
    // 0.005 and is dropped. Its tip leaves the outline either way.
    if (turn > b2_linearSlop * glm::length(Rect::Around(ear).Size())) triangles.push_back(ear);
    outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(tip));
    // Taking a tip away may free an earlier one, so the search starts over. It ends when fewer
    // than three points are left or a whole round finds no ear.
    tip = 0;
  }
  return triangles;
}

std::vector<b2Fixture*> NewFixtures(b2Body& body, Collider2D& collider, const Polygon& outline) {
  b2FixtureDef definition;
  definition.density = 1;
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  if (dynamic_cast<CircleCollider2D*>(&collider)) {
    // The circle is recovered from its outline, where the point half the list away lies opposite
    // the first: (3, 1) and (-1, 1) give the centre (1, 1) and a radius of 2. This needs an even
    // number of points.
    const Vec2 opposite = outline[outline.size() / 2];
    b2CircleShape circle;
    circle.m_p = ToBox2D((outline[0] + opposite) / 2.f);
    circle.m_radius = glm::distance(outline[0], opposite) / 2;
    // CreateFixture clones the shape, so a local one will do here and below.
    definition.shape = &circle;
    return {body.CreateFixture(&definition)};
  }
  std::vector<b2Fixture*> fixtures;
  if (collider.IsHollow()) {
    ForEachEdge(outline, [&](Vec2 from, Vec2 to) {
      if (glm::distance(from, to) <= b2_linearSlop) return;
      b2EdgeShape edge;
      // Two-sided edges stop bodies from either side, so the winding of a hollow outline doesn't
      // matter here.
      edge.SetTwoSided(ToBox2D(from), ToBox2D(to));
      definition.shape = &edge;
      fixtures.push_back(body.CreateFixture(&definition));
    });
    return fixtures;
  }
  for (const Polygon& triangle : Triangles(outline)) {
    const std::array corners = {ToBox2D(triangle[0]), ToBox2D(triangle[1]), ToBox2D(triangle[2])};
    b2PolygonShape shape;
    shape.Set(corners.data(), 3);
    definition.shape = &shape;
    fixtures.push_back(body.CreateFixture(&definition));
  }
  return fixtures;
}

// Takes the mass and inertia that the fixtures have at density 1 and scales both to the wanted
// mass: a mass of 4 with inertia 2, set to 10, gets inertia 5. With no mass from fixtures, the
// inertia is set to the mass itself.
void SetMass(b2Body& body, float mass) {
  body.ResetMassData();
  b2MassData data;
  body.GetMassData(&data);
  data.I = data.mass > 0 ? data.I * mass / data.mass : mass;
  data.mass = mass;
  body.SetMassData(&data);
}

// A collider's outline and bounds as they are in this step.
struct Shape {
  // These refer to the collider's own cache, so a Shape is meant for one test and must not be kept
  // past a change to the collider.
  const Polygon& outline;
  const Rect& bounds;
  bool hollow;

  bool Holds(Vec2 point) const { return !hollow && PolygonContains(outline, point); }
};

bool EdgeReaches(Vec2 a, Vec2 b, const Rect& box) {
  return std::min(a.x, b.x) <= box.max.x && std::max(a.x, b.x) >= box.min.x && std::min(a.y, b.y) <= box.max.y &&
         std::max(a.y, b.y) >= box.min.y;
}

// Two edges cross only where both shapes' bounds meet, so only the edges that reach into that corner are tried: a small
// shape beside a long wall looks at the stretch of wall next to it, not at all of it.
bool EdgesCross(const Shape& one, const Shape& other) {
  constexpr float kSlack = 1e-4f;
  const Rect common{glm::max(one.bounds.min, other.bounds.min) - kSlack,
                    glm::min(one.bounds.max, other.bounds.max) + kSlack};
  const Polygon& first = one.outline;
  const Polygon& second = other.outline;
  // Kept between calls to spare an allocation for each pair tested; it must be cleared first.
  thread_local std::vector<std::pair<Vec2, Vec2>> near;
  near.clear();
  for (std::size_t j = 0; j < second.size(); ++j) {
    // After the last point comes the first again, which closes the outline.
    const Vec2 a = second[j], b = second[j + 1 < second.size() ? j + 1 : 0];
    if (EdgeReaches(a, b, common)) near.emplace_back(a, b);
  }
  if (near.empty()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const Vec2 from = first[i], to = first[i + 1 < first.size() ? i + 1 : 0];
    if (!EdgeReaches(from, to, common)) continue;
    for (const auto& [a, b] : near) {
      if (SegmentCrossing(from, to, a, b)) return true;
    }
  }
  return false;
}

bool Overlap(const Shape& one, const Shape& other) {
  const Polygon& first = one.outline;
  const Polygon& second = other.outline;
  if (first.empty() || second.empty() || !one.bounds.Overlaps(other.bounds)) return false;
  // A point inside both settles it at once, as it does for a crowd of grubs kept in one place.
  const Vec2 middle = other.bounds.Center();
  if (one.Holds(middle) && other.Holds(middle)) return true;
  // If no edges cross, the shapes are apart or one lies wholly within the other, so a single point
  // of each settles it. The edges come last because they cost the most.
  return one.Holds(second[0]) || other.Holds(first[0]) || EdgesCross(one, other);
}

Shape ShapeOf(const Collider2D& collider) {
  return {collider.WorldOutline(), collider.WorldBounds(), collider.IsHollow()};
}

bool HearsTriggers(const Object& object) {
  return object.AnyComponent([](const Component& component) { return component.GetType().hearsTriggers; });
}

// Only pairs with a trigger in them, and something on one side or the other to hear of it: a crowd of grubs that
// nobody listens to costs nothing.
std::vector<Contact> FindTriggerOverlaps() {
  const std::vector<Collider2D*>& colliders = LiveSet<Collider2D>::All();
  std::vector<Contact> overlaps;
  thread_local std::vector<char> hears;
  hears.clear();
  bool triggerHeard = false;
  for (const Collider2D* collider : colliders) {
    // Entries run parallel to the colliders, so the pair loop can look up by index instead of
    // asking the components again.
    hears.push_back(HearsTriggers(*collider->object));
    triggerHeard = triggerHeard || (hears.back() && collider->isTrigger);
  }
  if (!triggerHeard && std::ranges::none_of(hears, [](char heard) { return heard; })) return overlaps;
  for (std::size_t a = 0; a < colliders.size(); ++a) {
    for (std::size_t b = a + 1; b < colliders.size(); ++b) {
      // The cheap tests go first, so outlines are brought up to date just for pairs that matter.
      // Two colliders on one object don't count as overlapping.
      if (!(colliders[a]->isTrigger || colliders[b]->isTrigger) || !(hears[a] || hears[b]) ||
          colliders[a]->object == colliders[b]->object)
        continue;
      if (Overlap(ShapeOf(*colliders[a]), ShapeOf(*colliders[b]))) overlaps.emplace_back(colliders[a], colliders[b]);
    }
  }
  return overlaps;
}

using ContactKey = std::pair<const Collider2D*, const Collider2D*>;

ContactKey KeyOf(const Contact& contact) { return {contact.first.Get(), contact.second.Get()}; }

// Sorted, to be searched: a crowd of triggers in one place overlaps in every pair.
std::vector<ContactKey> KeysOf(const std::vector<Contact>& contacts) {
  std::vector<ContactKey> keys;
  keys.reserve(contacts.size());
  for (const Contact& contact : contacts) keys.push_back(KeyOf(contact));
  std::ranges::sort(keys);
  return keys;
}

bool Holds(const std::vector<ContactKey>& keys, const Contact& contact) {
  // Relies on the order that KeysOf sorts into.
  return std::ranges::binary_search(keys, KeyOf(contact));
}

void TellBoth(const Contact& contact, void (Component::*step)(Ref<Collider2D>)) {
  for (const Contact& side : {contact, Contact(contact.second, contact.first)}) {
    // Checked anew for each side, as the first side's callbacks may have destroyed a collider.
    if (side.first && side.second)
      side.first->object->Tell([&](Component& component) { (component.*step)(side.second); });
  }
}

}  // namespace

// This list holds bodies from construction to destruction, enabled or not, while the live set
// holds the enabled ones. CarrierOf needs the disabled ones too.
Body2D::Body2D() { all_.push_back(this); }

Body2D::~Body2D() { std::erase(all_, this); }

void Body2D::OnEnable() {
  LiveSet<Body2D>::Join(this);
  // The native body exists from here until OnDisable, and CarrierOf takes a null `body_` to mean
  // switched off.
  body_ = NewBody();
  Place(*body_, *object);
}

void Body2D::OnDisable() {
  LiveSet<Body2D>::Leave(this);
  // DestroyBody frees the fixtures on it, so colliders carried by this body must let go of theirs
  // first or keep dangling pointers. They are built again on their new carrier at the next push.
  for (Collider2D* collider : LiveSet<Collider2D>::All()) {
    if (collider->carrier_ == this) Physics::Detach(*collider);
  }
  GetSimulation().world.DestroyBody(std::exchange(body_, nullptr));
}

void Physics::Detach(Collider2D& collider) {
  for (b2Fixture* fixture : std::exchange(collider.fixtures_, {})) fixture->GetBody()->DestroyFixture(fixture);
  if (collider.ownBody_) GetSimulation().world.DestroyBody(std::exchange(collider.ownBody_, nullptr));
  collider.carrier_ = nullptr;
  // With the outline forgotten, the next push finds a difference and builds new fixtures for a
  // collider that has a shape.
  collider.builtOutline_.clear();
}

// Climbs from the collider's object to the nearest one with a body. If that body is switched off
// the answer is null and the climb goes no further up, so the collider then stands as fixed
// ground.
Ref<Body2D> Physics::CarrierOf(const Collider2D& collider) {
  for (Ref<Object> at = collider.object; at && !Body2D::all_.empty(); at = at->Parent()) {
    const bool holds = std::ranges::any_of(Body2D::all_, [&](const Body2D* body) { return body->object == at; });
    if (!holds) continue;
    // One destroyed in this frame is still counted, but no longer on its object.
    const Ref<Body2D> body = at->Find<Body2D>();
    if (body) return body->body_ ? body : nullptr;
  }
  return nullptr;
}

void Physics::Push(Collider2D& collider) {
  // Triggers have no fixtures in Box2D; a collider that has just become one loses its fixtures
  // here.
  if (collider.isTrigger) return Detach(collider);
  const Ref<Body2D> carrier = CarrierOf(collider);
  const Object& frame = *(carrier ? carrier->object : collider.object);
  // Undoes position and rotation but not scale, which a Box2D body lacks, so scale stays in the
  // points. For an unrotated carrier at (10, 0), a world point (12, 0) becomes (2, 0) at any
  // scale.
  const Polygon outline = Affine::From(frame.Position(), frame.Rotation()).Inverse().Points(collider.WorldOutline());

  // A collider that moves along with its carrier keeps its local outline and so its fixtures and
  // contacts. A new carrier, a new shape or a shift relative to the carrier means building them
  // again.
  if (carrier != collider.carrier_ || !IsSameShape(outline, collider.builtOutline_)) {
    Detach(collider);
    if (!carrier) collider.ownBody_ = NewBody();
    collider.carrier_ = carrier;
    collider.builtOutline_ = outline;
    collider.fixtures_ = NewFixtures(carrier ? *carrier->body_ : *collider.ownBody_, collider, outline);
  }
  if (collider.ownBody_) Place(*collider.ownBody_, frame);
}

void Physics::Push(Body2D& body, float seconds) {
  b2Body& native = *body.body_;
  const Object& object = *body.object;
  // Pull noted where it left the object, so a difference means that something else has moved it
  // since, and the native body must follow.
  if (Vec2(object.Position()) != body.lastPosition_ || object.Rotation() != body.lastRotation_) Place(native, object);
  // Becomes the speed that covers the turn in one step: 10 degrees in 0.02 seconds is 500 degrees
  // a second. The target is used up by this.
  if (const std::optional<float> target = std::exchange(body.targetRotation_, std::nullopt)) {
    body.angularVelocity = DeltaAngle(object.Rotation(), *target) / seconds;
  }
  native.SetType(body.isKinematic ? b2_kinematicBody : b2_dynamicBody);
  native.SetFixedRotation(body.fixedAngle);
  // Has to follow the type and the fixed rotation, since changing either makes Box2D work the mass
  // out afresh from the fixtures.
  SetMass(native, body.mass);
  native.SetGravityScale(body.gravityScale);
  native.SetLinearDamping(body.drag);
  native.SetAngularDamping(body.angularDrag);
  native.SetLinearVelocity(ToBox2D(body.velocity));
  native.SetAngularVelocity(body.fixedAngle ? 0 : glm::radians(body.angularVelocity));
  // Force and torque act for one step and start again from zero. They come after SetType, which
  // clears the forces on a body whose type changes.
  native.ApplyForceToCenter(ToBox2D(std::exchange(body.force_, {})), true);
  native.ApplyTorque(std::exchange(body.torque_, 0), true);
}

void Physics::Pull(Body2D& body) {
  body.velocity = FromBox2D(body.body_->GetLinearVelocity());
  body.angularVelocity = glm::degrees(body.body_->GetAngularVelocity());
  body.object->SetPosition(FromBox2D(body.body_->GetPosition()));
  body.object->SetRotation(glm::degrees(body.body_->GetAngle()));
  // Read back from the object rather than from Box2D, so that rounding in the conversion isn't
  // taken for a move at the next push.
  body.lastPosition_ = body.object->Position();
  body.lastRotation_ = body.object->Rotation();
}

void Physics::MoveBodies(float seconds) {
  constexpr int kVelocityIterations = 8;
  constexpr int kPositionIterations = 3;
  // Colliders go before bodies: new fixtures make Box2D recompute their body's mass, and pushing
  // the body then sets the wanted one.
  for (Collider2D* collider : LiveSet<Collider2D>::All()) Push(*collider);
  for (Body2D* body : LiveSet<Body2D>::All()) Push(*body, seconds);
  GetSimulation().world.SetGravity(ToBox2D(gravity));
  GetSimulation().world.Step(seconds, kVelocityIterations, kPositionIterations);
  for (Body2D* body : LiveSet<Body2D>::All()) Pull(*body);
}

void Physics::Step(float seconds) {
  if (!LiveSet<Body2D>::All().empty()) MoveBodies(seconds);

  Simulation& simulation = GetSimulation();
  const std::vector<Contact> before = std::exchange(simulation.overlaps, FindTriggerOverlaps());
  if (!before.empty() || !simulation.overlaps.empty()) {
    const std::vector<ContactKey> now = KeysOf(simulation.overlaps);
    // Leaving is told before entering. If A overlapped B and C before and overlaps C and D now,
    // B's exit is told, then D's entry, and nothing for C.
    for (const Contact& contact : before) {
      if (!Holds(now, contact)) TellBoth(contact, &Component::OnTriggerExit);
    }
    const std::vector<ContactKey> earlier = KeysOf(before);
    for (const Contact& contact : simulation.overlaps) {
      if (!Holds(earlier, contact)) TellBoth(contact, &Component::OnTriggerEnter);
    }
  }
  // The list is emptied before the first callback, so collisions noted from then on wait for a
  // later round.
  for (const Contact& contact : std::exchange(simulation.newCollisions, {}))
    TellBoth(contact, &Component::OnCollisionEnter);
}
