/*
 * Makes leaves, dandelion seeds and chimney smoke, and moves them until they are gone. Each
 * manager spawns under its own object whenever its Metronome ticks, and those of leaves and seeds
 * also fill the picture at the start. What a manager sets on a new leaf or seed is read once, in
 * OnStart through Launch, so the setters must be called before that. Drifters destroy themselves
 * past the right end, and smoke does so after a fixed life.
 */
#include "core/animation/animations_framework.h"
#include "engine/base/random.h"
#include "engine/world/describe.h"
#include "engine/world/time.h"
#include "engine/world/world.h"

namespace {

// Tells when the next of a row of things is due. The first is due at once.
class Metronome {
 public:
  explicit Metronome(float interval) : interval_(interval) {}

  // To be called once a frame, as it takes that frame's time off what is left. What a long frame
  // overshoots is dropped, so it gives one tick and not several.
  bool Ticks() {
    left_ -= Time::Delta();
    if (left_ >= 0) return false;
    left_ = interval_;
    return true;
  }

 private:
  float interval_;
  float left_ = 0;
};

template <class T>
Ref<T> Spawn(std::string_view templatePath, Ref<Object> parent) {
  return World::Instantiate(templatePath, {.parent = parent})->Get<T>();
}

}  // namespace

// Something that the wind carries to the right across its parent, until it has left the picture.
class Drifter : public Component {
 public:
  void SetStartX(float x) { startX = x; }
  void SetStartY(float y1, float y2) { startY_ = {y1, y2}; }

  void OnFrame() override {
    time += Time::Delta();
    position += speed * Time::Delta();
    if (position.x > kEndX) {
      object->Destroy();
      return;
    }
    const float wobble = 0.7f * size_ * std::sin(time * kPi * 0.3f * size_) * Time::Delta();
    object->SetLocalPosition({position.x, position.y + wobble, -1});
    object->SetLocalRotation(Turn());
  }

  static constexpr float kStartX = -20;
  static constexpr float kEndX = 25;

 protected:
  // A larger one seems nearer, and so is faster.
  void Launch(float size, Vec2 speedAtFullSize) {
    size_ = size;
    // The way from kStartX to kEndX is 45 units: a leaf of size 1 goes 2 a second and needs 22.5
    // seconds, one of size 0.3 goes 0.6 and needs 75.
    speed = speedAtFullSize * size;
    position = {startX, Random::Range(startY_.x, startY_.y)};
    object->SetLocalScale(Vec3(size));
    object->SetLocalPosition({position, -1});
  }
  virtual float Turn() const = 0;

  float size_ = 1;
  float time = 0;

 private:
  float startX = kStartX;
  Vec2 startY_{-1, 7};
  Vec2 position{}, speed{};
};
REGISTER(Drifter, Component);

class LeafFly : public Drifter {
 public:
  void SetSize(float s1, float s2) { sizes_ = {s1, s2}; }
  void SetAngleSpeed(float a1, float a2) { angleSpeeds_ = {a1, a2}; }

  void OnStart() override {
    Launch(Random::Range(sizes_.x, sizes_.y), {2, -0.375f});
    angleSpeed = Random::Range(angleSpeeds_.x, angleSpeeds_.y);
    time = Random::Range(0, 10);
  }

 private:
  float Turn() const override { return angleSpeed * time; }

  // Zero until set: a leaf launched like that would have neither size nor speed, and would never
  // reach kEndX.
  Vec2 sizes_{}, angleSpeeds_{};
  float angleSpeed = 0;
};
REGISTER(LeafFly, Drifter);

class LeafManager : public Component {
 public:
  // What it makes its leaves of.
  std::string leafPrefab;

  void OnStart() override {
    for (int i = 0; i < 8; ++i) SpawnAt(Random::Range(Drifter::kStartX, Drifter::kEndX));
  }
  void OnFrame() override {
    if (next_.Ticks()) SpawnAt(Random::Range(Drifter::kStartX - 1, Drifter::kStartX));
  }

 private:
  void SpawnAt(float x) const {
    const Ref<LeafFly> leaf = Spawn<LeafFly>(leafPrefab, object);
    leaf->SetStartX(x);
    leaf->SetStartY(-9, 9);
    leaf->SetSize(0.3f, 1);
    leaf->SetAngleSpeed(8, 15);
  }

  Metronome next_{5};
};
DESCRIBE(LeafManager, Component) { FIELD(leafPrefab); }

class DandelionFly : public Drifter {
 public:
  void OnStart() override { Launch(Random::Range(0.25f, 0.75f), {1.8f, 0.015f}); }

 private:
  // Swings by 5 either way, faster the larger the seed: at size 0.5 there and back takes 2 / (0.25
  // * 3), about 2.7 seconds, and at 0.25 about 10.7.
  float Turn() const override { return 5 * std::sin(time * kPi * size_ * size_ * 3); }
};
REGISTER(DandelionFly, Drifter);

class DandelionManager : public Component {
 public:
  std::string dandelionPrefab;

  void OnStart() override {
    for (int i = 0; i < 25; ++i) {
      const Ref<DandelionFly> seed = SpawnSeed();
      seed->SetStartX(Random::Range(Drifter::kStartX, Drifter::kEndX));
      seed->SetStartY(0, 8);
    }
  }
  void OnFrame() override {
    if (next_.Ticks()) SpawnSeed();
  }

 private:
  // Left as it is, a seed starts at kStartX at the default heights. OnStart alone spreads its
  // seeds over the whole width.
  Ref<DandelionFly> SpawnSeed() const { return Spawn<DandelionFly>(dandelionPrefab, object); }

  Metronome next_{1};
};
DESCRIBE(DandelionManager, Component) { FIELD(dandelionPrefab); }

// One puff from a chimney.
class SmokeIntro : public Component {
 public:
  void OnStart() override { object->Child("dymek")->Get<AnimationsFramework>()->Once("animation"); }

  void OnFrame() override {
    time += Time::Delta();
    if (time > kLife) {
      object->Destroy();
    } else {
      object->SetLocalPosition({0, kRiseSpeed * time, 0});
    }
  }

 private:
  static constexpr float kLife = 5;
  static constexpr float kRiseSpeed = 0.15f;

  float time = 0;
};
REGISTER(SmokeIntro, Component);

class SmokeIntroManager : public Component {
 public:
  std::string smokePrefab;

  void OnFrame() override {
    if (next_.Ticks()) Spawn<SmokeIntro>(smokePrefab, object);
  }

 private:
  // Shorter than the life of a puff, so the next one already rises during its last second. By then
  // it is close to 5 * 0.15 = 0.75 up.
  Metronome next_{4};
};
DESCRIBE(SmokeIntroManager, Component) { FIELD(smokePrefab); }
