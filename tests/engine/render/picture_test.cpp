#include "engine/render/picture.h"

#include <sanitizer/lsan_interface.h>

#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/grade.h"
#include "engine/render/gui.h"
#include "engine/render/image_effects.h"
#include "engine/render/light_map.h"
#include "engine/render/lights.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "support/world_test.h"

namespace {

using testing::FloatNear;

constexpr char kReference[] = "tests/engine/render/dayroom.png";
constexpr char kCamera[] =
    "Camera: {position: [0, 0, -10], Camera: {}, BrightnessContrastGamma: {}, HueSaturationValue: {}}";
constexpr int kUnseenChange = 1;
constexpr char kWall[] = "Wall: {z: 20, RectangleRenderer: {size: [400, 40]}}";

// Each pixel is the mean of a square of the original's.
Image Shrunk(const Image& image, int factor) {
  Image small{image.width / factor, image.height / factor};
  std::vector<int> sums(image.pixels.size() / factor / factor);
  for (int i = 0; i < std::ssize(image.pixels); ++i) {
    const int x = i / 4 % image.width, y = i / 4 / image.width;
    sums[(y / factor * small.width + x / factor) * 4 + i % 4] += image.pixels[i];
  }
  for (const int sum : sums) small.pixels.push_back(sum / factor / factor);
  return small;
}

MATCHER_P(Is, expected, "") {
  *result_listener << fmt::format("({:.2f}, {:.2f}, {:.2f})", arg.r, arg.g, arg.b);
  return glm::distance(arg, Vec3(expected.r, expected.g, expected.b)) < 0.03f;
}

class PictureTest : public WorldTest {
 protected:
  Vec3 ColorAt(Vec2 worldPoint) {
    // A change of light may wait for the next frame.
    picture.Draw();
    picture.Draw();
    const glm::ivec2 pixel = Camera::Main()->WorldToScreen(worldPoint);
    const std::vector<std::uint8_t> pixels = picture.Read().pixels;
    const int first = ((Screen::height - 1 - pixel.y) * Screen::width + pixel.x) * 4;
    return Vec3(pixels[first], pixels[first + 1], pixels[first + 2]) / 255.f;
  }

#if __has_feature(address_sanitizer)
  // The graphics driver is unloaded with the window, and what its statics held would count as leaked.
  __lsan::ScopedDisabler driverLeaks;
#endif
  Window window{Window::Kind::Hidden};
  Picture picture;
};

TEST_F(PictureTest, TheDayroomLooksAsItDid) {
  LoadLevel("test_lights");
  RunFrames(2);
  picture.Draw();
  EXPECT_LT(picture.DrawCalls(), 40);

  const Image drawn = Shrunk(picture.Read(), 8);
  const std::string drawnFile = Files::ProgramFolder() + "/dayroom.png";
  drawn.SavePng(drawnFile);
  const Image reference = Image::LoadPng(kReference);
  ASSERT_EQ(drawn.pixels.size(), reference.pixels.size());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < drawn.pixels.size(); ++i) wrong += std::abs(drawn.pixels[i] - reference.pixels[i]) > 8;
  EXPECT_LT(wrong, drawn.pixels.size() / 200) << "If the change is meant, copy " << drawnFile << " to " << kReference;
}

TEST_F(PictureTest, WhatGlowsIsNotDarkenedAndStillSortedByDepth) {
  Build(kCamera);
  Build(R"(
    Post: {position: [1, 0, 1], RectangleRenderer: {}}
    Eyes: {z: 2, RectangleRenderer: {size: [4, 1], color: "#ff0000", glow: true}}
    Menu: {position: [0, 4], Unlit: {}, /Button: {RectangleRenderer: {multiply: .5}}}
    Over: {position: [0, -4], RectangleRenderer: {color: "#0000ff80", glow: true, order: 1}}
    Under: {position: [0, -4], RectangleRenderer: {color: "#00ff00", glow: true}}
  )");
  EXPECT_THAT(ColorAt({-1, 0}), Is(Color{1, 0, 0}));
  EXPECT_THAT(ColorAt({1, 0}), Is(AmbientLight::kNight));
  EXPECT_THAT(ColorAt({0, 4}), Is(Color{0.5f, 0.5f, 0.5f}));
  EXPECT_THAT(ColorAt({0, -4}), Is(Color{0, 0.5f, 0.5f}));
}

TEST_F(PictureTest, ShadowsFallBehindTheirCastersAndSwitchWithThem) {
  Build(kCamera);
  Build(kWall);
  Build(R"(
    Lamp: {VolumetricLight: {}, /Shadow: {VolumetricShadow: {}}}
    Box: {position: [3, 0], ShadowCaster: {}, BoxCollider2D: {size: [2, 2]}}
  )");
  const Ref<Object> box = World::Get("Box");
  const auto isShaded = [&] { return ColorAt({5.5f, 0}).r < ColorAt({-5.5f, 0}).r - 0.1f; };
  EXPECT_TRUE(isShaded());
  EXPECT_THAT(ColorAt({3, 0}).r, FloatNear(ColorAt({-3, 0}).r, 0.02f)) << "the caster itself";

  box->SetY(4);
  EXPECT_FALSE(isShaded());
  box->SetPosition(Vec2(0.5f, 0));
  EXPECT_FALSE(isShaded()) << "from inside";
  box->SetX(3);
  box->Get<Collider2D>()->SetEnabled(false);
  EXPECT_FALSE(isShaded());
  box->Get<Collider2D>()->SetEnabled(true);
  box->layer = 0;
  EXPECT_FALSE(isShaded());
}

// A close-up's pointer light is a pool, and the rest keeps the night.
TEST_F(PictureTest, ALightsMaterialCanShortenItsReach) {
  Build(kCamera);
  Build(kWall);
  Build(R"(Lamp: {VolumetricLight: {radius: 24, color: "#ffffff", tint: "#ffffff"}})");
  const Ref<VolumetricLight> lamp = World::Get("Lamp")->Get<VolumetricLight>();
  EXPECT_GT(ColorAt({8, 0}).r, AmbientLight::kNight.r + 0.1f);
  lamp->material = Material::Load("Light60Points_Default");
  EXPECT_THAT(ColorAt({8, 0}), Is(AmbientLight::kNight));
  EXPECT_GT(ColorAt({2, 0}).r, AmbientLight::kNight.r + 0.1f) << "near the lamp it still shines";
}

TEST_F(PictureTest, AmbientLightGoesWithTheSubroomInView) {
  Build(kCamera);
  Build(kWall);
  Build("Meadow: {position: [100, 0], ambient: daylight, /Tree: {}}");
  EXPECT_THAT(ColorAt({0, 0}), Is(AmbientLight::kNight));
  Build("Ambient: {ambient: dusk}");
  EXPECT_THAT(ColorAt({0, 0}), Is(AmbientLight::kDusk));
  World::Get("Camera")->SetX(103);
  EXPECT_THAT(ColorAt({103, 0}), Is(AmbientLight::kDaylight));
}

TEST_F(PictureTest, EffectsChangeTheColoursAndLeaveBlackAlone) {
  Build(kCamera);
  Build(R"(
    Card: {RectangleRenderer: {color: [.4, .25, .25], glow: true}}
    Fade: {position: [3, 0], RectangleRenderer: {color: "#000000", glow: true}}
  )");
  const Ref<HueSaturationValue> hsv = World::First<HueSaturationValue>();
  hsv->hue = 120;
  EXPECT_THAT(ColorAt({0, 0}), Is(Color{0.25f, 0.4f, 0.25f}));
  hsv->hue = 0;
  hsv->saturation = -50;
  const Ref<RectangleRenderer> card = World::Get("Card")->Get<RectangleRenderer>();
  card->color = {0.9f, 0.2f, 0.1f};
  EXPECT_THAT(ColorAt({0, 0}), Is(Color{0.65f, 0.3f, 0.25f}));
  card->color = {0.4f, 0.25f, 0.25f};
  hsv->SetEnabled(false);

  const Ref<BrightnessContrastGamma> effect = World::First<BrightnessContrastGamma>();
  effect->gamma = 2;
  effect->brightness = 100;
  EXPECT_THAT(ColorAt({0, 0}), Is(Color{0.89f, 0.71f, 0.71f}));
  EXPECT_THAT(ColorAt({3, 0}), Is(kBlack));

  effect->gamma = 1;
  effect->brightness = effect->redCoeff = 0;
  effect->contrast = 60;
  effect->greenCoeff = effect->blueCoeff = 0.925f;
  EXPECT_THAT(ColorAt({0, 0}), Is(Color{0.7f, 0, 0}));
  EXPECT_THAT(ColorAt({3, 0}), Is(kBlack));
}

TEST_F(PictureTest, TheGuiShowsForOneFrameAndTakesClicks) {
  Build(kCamera);
  Gui::Cover(kWhite);
  EXPECT_THAT(ColorAt({0, 0}), Is(kWhite));

  Input::Feed::MouseMoved({20, Screen::height - 20});
  Input::Feed::Button(MouseButton::Left, true);
  RunFrames(1);
  EXPECT_THAT(ColorAt({0, 0}), Is(kBlack));
  EXPECT_FALSE(Gui::Button({{0, 0}, {40, 40}}, "Go"));
  Input::Feed::Button(MouseButton::Left, false);
  RunFrames(1);
  EXPECT_TRUE(Gui::Button({{0, 0}, {40, 40}}, "Go"));
  EXPECT_FALSE(Gui::Button({{0, 40}, {40, 80}}, "Stop"));
}

// What lies behind an opaque piece is drawn only where it shows, and there once: a translucent piece comes out
// evenly around the hole, mirrored or not.
TEST_F(PictureTest, WhatAnOpaquePieceHidesIsLeftOutWithoutSeamsOrGaps) {
  Build(kCamera);
  Build(R"(
    Back: {z: 3, RectangleRenderer: {size: [16, 8], color: "#204060", glow: true}}
    Veil: {z: 2, scale: [-1, 1], RectangleRenderer: {size: [12, 6], color: "#c0804080", glow: true}}
    Door: {z: 1, position: [1, 0.5], RectangleRenderer: {size: [4, 3], color: "#10a010", glow: true}}
  )");
  picture.Draw();
  const Image drawn = picture.Read();
  const auto at = [&](Vec2 worldPoint) {
    const glm::ivec2 pixel = Camera::Main()->WorldToScreen(worldPoint);
    const std::uint8_t* texel = &drawn.pixels[((Screen::height - 1 - pixel.y) * Screen::width + pixel.x) * 4];
    return glm::ivec3(texel[0], texel[1], texel[2]);
  };
  const glm::ivec3 veil = at({-5, -2.5f}), door = at({1, 0.5f});
  EXPECT_THAT(Vec3(veil) / 255.f, Is(Color{0.44f, 0.375f, 0.31f}));
  EXPECT_THAT(Vec3(door) / 255.f, Is(Color{0.06f, 0.63f, 0.06f}));
  std::size_t uneven = 0;
  for (float y = -2.9f; y <= 2.9f; y += 0.05f) {
    for (float x = -5.9f; x <= 5.9f; x += 0.05f) {
      const bool underDoor = std::abs(x - 1) < 2.1f && std::abs(y - 0.5f) < 1.6f;
      const bool nearDoor = std::abs(x - 1) < 1.9f && std::abs(y - 0.5f) < 1.4f;
      if (underDoor && !nearDoor) continue;
      uneven += at({x, y}) != (nearDoor ? door : veil);
    }
  }
  EXPECT_EQ(uneven, 0u);
}

// What is drawn again by parts must come out as the whole picture would, but for a light that has changed too little to
// be seen.
TEST_F(PictureTest, APictureIsDrawnAgainOnlyWhereItChangedAndComesOutWhole) {
  Build(kCamera);
  Build(kWall);
  Build(R"(
    Lamp: {position: [-4, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff"}}
    Card: {position: [4, 2], RectangleRenderer: {size: [2, 2], color: "#c79a4b"}}
    Veil: {position: [5, 2.5], RectangleRenderer: {size: [2, 2], color: "#5f8a8480"}}
    Far: {position: [-9, -5], RectangleRenderer: {size: [1, 1], color: "#7d3540"}}
  )");
  EXPECT_TRUE(picture.Draw());
  EXPECT_FALSE(picture.Draw()) << "nothing changed";
  EXPECT_EQ(picture.DrawCalls(), 0);

  Picture wholly;
  const auto drawnWhole = [&] {
    wholly.DrawWholeNextTime();
    EXPECT_TRUE(wholly.Draw());
    return wholly.Read().pixels;
  };
  const Ref<Object> card = World::Get("Card"), lamp = World::Get("Lamp");
  const std::vector<std::function<void()>> changes{
      [&] { card->SetX(5.5f); },
      [&] { World::Get("Veil")->SetZ(1); },
      [&] { card->Get<RectangleRenderer>()->SetEnabled(false); },
      [&] { lamp->SetX(-2); },
      [&] { World::Get("Far")->Get<RectangleRenderer>()->color = kWhite; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    EXPECT_TRUE(picture.Draw()) << "change " << i;
    EXPECT_LT(picture.DrawCalls(), 40);
    const std::vector<std::uint8_t> drawn = picture.Read().pixels, whole = drawnWhole();
    int furthest = 0;
    for (std::size_t j = 0; j < drawn.size(); ++j) furthest = std::max(furthest, std::abs(drawn[j] - whole[j]));
    EXPECT_LE(furthest, kUnseenChange) << "change " << i;
  }
}

// Puts a picture into the context's framebuffer, as a swap would leave an older one there.
void PutInFramebuffer(const Image& image) {
  std::vector<std::uint8_t> bottomUp;
  const std::ptrdiff_t rowSize = std::ptrdiff_t{image.width} * 4;
  for (auto rowEnd = image.pixels.end(); rowEnd != image.pixels.begin(); rowEnd -= rowSize) {
    bottomUp.insert(bottomUp.end(), rowEnd - rowSize, rowEnd);
  }
  const GlTexture texture;
  texture.Fill(image.width, image.height, GL_RGBA, bottomUp.data());
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, image.width, image.height, 0, 0, image.width, image.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
}

// Into a framebuffer that holds the picture of some frames ago only what changed since is drawn, and one whose
// content is not known is filled whole.
TEST_F(PictureTest, APictureComesOutWholeInAFramebufferOfAnyAge) {
  Build(kCamera);
  Build(kWall);
  Build(R"(
    Lamp: {position: [-4, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff"}}
    Card: {position: [4, 2], RectangleRenderer: {size: [2, 2], color: "#c79a4b"}}
    Far: {position: [-9, -5], RectangleRenderer: {size: [1, 1], color: "#7d3540"}}
  )");
  const Ref<Object> card = World::Get("Card"), far = World::Get("Far"), lamp = World::Get("Lamp");
  const Color farColor = far->Get<RectangleRenderer>()->color;
  const std::vector<std::function<void()>> changes{
      [&] { card->SetX(5.5f); }, [&] { far->Get<RectangleRenderer>()->color = kWhite; },
      [&] { card->SetY(-3); },   [&] { lamp->SetX(-2); },
      [&] { far->SetX(-7); },
  };
  Picture wholly;
  for (const int age : {0, 1, 2, 3}) {
    card->SetPosition({4, 2});
    far->SetX(-9);
    far->Get<RectangleRenderer>()->color = farColor;
    lamp->SetX(-4);
    Picture kept;
    kept.DrawWholeNextTime();
    EXPECT_TRUE(kept.Draw(age));
    std::vector<Image> shown{kept.Read()};
    for (std::size_t i = 0; i < changes.size(); ++i) {
      changes[i]();
      // What a framebuffer of unknown content holds is anyone's guess.
      Image before = age == 0 ? Image{Screen::width, Screen::height}
                              : shown[shown.size() - std::min<std::size_t>(age, shown.size())];
      if (age == 0) before.pixels.assign(std::size_t(Screen::width) * Screen::height * 4, 0x99);
      PutInFramebuffer(before);
      EXPECT_TRUE(kept.Draw(age)) << "age " << age << ", change " << i;
      shown.push_back(kept.Read());

      wholly.DrawWholeNextTime();
      EXPECT_TRUE(wholly.Draw());
      const std::vector<std::uint8_t> whole = wholly.Read().pixels;
      int furthest = 0;
      for (std::size_t j = 0; j < whole.size(); ++j)
        furthest = std::max(furthest, std::abs(shown.back().pixels[j] - whole[j]));
      EXPECT_LE(furthest, kUnseenChange) << "age " << age << ", change " << i;
    }
  }
}

// So the picture can be drawn again by parts straight into it.
TEST_F(PictureTest, AHiddenWindowKeepsItsPictureThroughAPresent) {
  Build(kCamera);
  Build(kWall);
  EXPECT_EQ(window.BackBufferAge(), 1);
  picture.Draw();
  const Image drawn = picture.Read();
  window.Present();
  EXPECT_EQ(picture.Read().pixels, drawn.pixels);
}

TEST_F(PictureTest, ALampsSmallBobLeavesThePictureAlone) {
  Build(kCamera);
  Build(kWall);
  Build(R"(Lamp: {VolumetricLight: {color: "#ffe9a3", tint: "#ffffff"}})");
  const Ref<Object> lamp = World::Get("Lamp");
  EXPECT_TRUE(picture.Draw());
  lamp->SetY(0.003f);
  EXPECT_FALSE(picture.Draw());
  lamp->SetY(0.006f);
  EXPECT_FALSE(picture.Draw());
  lamp->SetY(0.5f);
  EXPECT_TRUE(picture.Draw() || picture.Draw()) << "at most a frame late";
}

// A light that changes in every frame, as a flicker does, is drawn again in every other one; a change after a still
// frame shows at once, and what waited shows in the next frame.
TEST_F(PictureTest, ALightThatChangesInEveryFrameIsDrawnAgainInEveryOther) {
  Build(kCamera);
  Build(kWall);
  Build(R"(
    Lamp: {position: [-4, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff"}}
    Card: {position: [4, 2], RectangleRenderer: {size: [2, 2], color: "#c79a4b"}}
  )");
  const Ref<Object> lamp = World::Get("Lamp"), card = World::Get("Card");
  EXPECT_TRUE(picture.Draw());
  EXPECT_FALSE(picture.Draw());
  Picture wholly;
  const auto isWhole = [&] {
    const std::vector<std::uint8_t> drawn = picture.Read().pixels;
    wholly.DrawWholeNextTime();
    wholly.Draw();
    const std::vector<std::uint8_t> whole = wholly.Read().pixels;
    int furthest = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) furthest = std::max(furthest, std::abs(drawn[i] - whole[i]));
    return furthest <= kUnseenChange;
  };

  lamp->SetX(-3);
  EXPECT_TRUE(picture.Draw());
  EXPECT_TRUE(isWhole());
  const std::vector<std::uint8_t> before = picture.Read().pixels;
  lamp->SetX(-2);
  EXPECT_FALSE(picture.Draw()) << "the light waits";
  EXPECT_EQ(picture.Read().pixels, before);
  EXPECT_TRUE(picture.Draw()) << "and shows in the next frame";
  EXPECT_TRUE(isWhole());

  EXPECT_FALSE(picture.Draw());
  lamp->SetX(-1);
  EXPECT_TRUE(picture.Draw());
  lamp->SetX(0);
  card->SetX(5);
  EXPECT_TRUE(picture.Draw()) << "the card moves while the light waits";
  EXPECT_TRUE(picture.Draw());
  EXPECT_TRUE(isWhole());
}

// A breathing puppet moves by a hundredth of a pixel in a frame: a piece is drawn where it was until it has moved by
// a quarter of a pixel, and then where it is, without a seam where the rest of the picture is drawn again by parts.
TEST_F(PictureTest, APieceThatMovesByLessThanCanBeSeenIsDrawnWhereItWas) {
  Build(kCamera);
  Build(kWall);
  Build(R"(
    Card: {position: [4, 2], RectangleRenderer: {size: [2, 2], color: "#c79a4b"}}
    Veil: {position: [5, 2.5], RectangleRenderer: {size: [2, 2], color: "#5f8a8480"}}
  )");
  const Ref<Object> card = World::Get("Card"), veil = World::Get("Veil");
  const float pixel = 1 / (Camera::Main()->WorldToScreen({1, 0}) - Camera::Main()->WorldToScreen({0, 0})).x;
  EXPECT_TRUE(picture.Draw());
  const std::vector<std::uint8_t> before = picture.Read().pixels;
  for (const float moved : {0.1f, 0.2f}) {
    card->SetX(4 + moved * pixel);
    EXPECT_FALSE(picture.Draw()) << moved;
  }
  EXPECT_EQ(picture.Read().pixels, before);

  card->SetX(4 + 0.3f * pixel);
  EXPECT_TRUE(picture.Draw());
  Picture wholly;
  wholly.Draw();
  EXPECT_EQ(picture.Read().pixels, wholly.Read().pixels) << "where it is";

  card->SetX(4 + 0.4f * pixel);
  veil->Get<RectangleRenderer>()->color = Color{0.5f, 0.2f, 0.2f, 0.5f};
  EXPECT_TRUE(picture.Draw());
  const std::vector<std::uint8_t> byParts = picture.Read().pixels;
  picture.DrawWholeNextTime();
  picture.Draw();
  EXPECT_EQ(byParts, picture.Read().pixels);
}

// Two lamps that move far apart are drawn again each in its own place, not in the box that holds both.
TEST_F(PictureTest, TheLightMapTellsTwoChangesFarApartEachByItself) {
  Build(kCamera);
  Build(R"(
    Left: {position: [-10, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff", radius: 4}}
    Right: {position: [10, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff", radius: 4}}
  )");
  const Affine worldToClip = Affine::From({-1, -1}, 0, 2.f / Screen::Size()) * Camera::Main()->ToScreen();
  LightMap lightMap;
  lightMap.Draw(worldToClip, false);
  lightMap.Shown(std::array{Rect{{-1, -1}, {1, 1}}});
  World::Get("Left")->SetY(0.5f);
  World::Get("Right")->SetY(0.5f);
  const std::vector<Rect> changed = lightMap.Draw(worldToClip, true);
  ASSERT_FALSE(changed.empty());
  for (const Rect& place : changed) {
    EXPECT_FALSE(place.Contains({0, 0})) << place.min.x << " " << place.max.x;
  }
}

// The camera follows his breath by a fraction of a pixel; only a slide that can be seen draws the picture again, and
// what hangs from the camera stays where it is on the screen.
TEST_F(PictureTest, ACameraThatSlidesByLessThanAPixelLeavesThePictureAlone) {
  Build(
      "Camera: {position: [3.3466673, 0.2674617, -10], Camera: {}, /Stripe: {position: [-12.1, 0, 1], "
      "RectangleRenderer: {size: [1, 20]}}}");
  Build(kWall);
  Build(R"(Card: {position: [4, 2], RectangleRenderer: {size: [2, 2], color: "#c79a4b"}})");
  const Ref<Object> camera = World::Get("Camera");
  EXPECT_TRUE(picture.Draw());
  const std::vector<std::uint8_t> before = picture.Read().pixels;
  for (const float y : {0.2673593f, 0.2658692f, 0.2707384f}) {
    camera->SetY(y);
    EXPECT_FALSE(picture.Draw()) << y;
  }
  camera->SetY(0.4f);
  EXPECT_TRUE(picture.Draw());
  const std::vector<std::uint8_t> slid = picture.Read().pixels;
  EXPECT_NE(slid, before);
  picture.DrawWholeNextTime();
  picture.Draw();
  EXPECT_EQ(picture.Read().pixels, slid) << "drawn where the camera is";
}

// The still pieces at the back are composed once and drawn as one picture, which must look as they would drawn one by
// one: while the view stands, while it slides by whole pixels, once it has come to rest between pixels, while only
// what moves in front is drawn again, and after one of them has changed.
TEST_F(PictureTest, AStillBackdropLooksAsItsPiecesWould) {
  Build(kCamera);
  Build(R"(Lamp: {position: [-4, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff"}})");
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 8; ++column) {
      Build(fmt::format(R"(Tile{}_{}: {{position: [{}, {}], z: 20, RectangleRenderer: {{size: [4, 3.6], )"
                        R"(color: "#{:02x}{:02x}{:02x}c0"}}}})",
                        row, column, column * 3.5f - 12.25f, row * 3.2f - 6.4f, 30 + row * 40, 40 + column * 25,
                        200 - row * 30));
    }
  }
  Build(R"(Boy: {position: [0, -2], RectangleRenderer: {size: [1, 2], color: "#e0c0a0"}})");
  const Ref<Object> camera = World::Get("Camera"), boy = World::Get("Boy");
  // Composed unlit and lit afterwards, translucent pieces round their colours a little differently.
  constexpr int kComposedRounding = 2;
  const auto furthestFromPieces = [&] {
    const std::vector<std::uint8_t> drawn = picture.Read().pixels;
    Picture direct;
    direct.Draw();
    const std::vector<std::uint8_t> pieces = direct.Read().pixels;
    int furthest = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) furthest = std::max(furthest, std::abs(drawn[i] - pieces[i]));
    return furthest;
  };
  const auto standStill = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      boy->SetX(boy->Position().x + 0.1f);
      picture.Draw();
    }
  };

  standStill(12);
  EXPECT_EQ(picture.Counted().composed, 40u);
  EXPECT_EQ(picture.Counted().pieces, 41u);
  EXPECT_EQ(picture.Counted().quads, 2u) << "the backdrop and the boy";
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "standing";
  boy->SetX(2);
  EXPECT_TRUE(picture.Draw());
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "the boy drawn again where he went";

  const float pixel = 1 / camera->Get<Camera>()->ToScreen().x.x;
  camera->SetX(camera->Position().x + 37 * pixel);
  picture.Draw();
  EXPECT_EQ(picture.Counted().composed, 40u);
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "slid by whole pixels";

  camera->SetX(camera->Position().x - 20.5f * pixel);
  picture.Draw();
  EXPECT_EQ(picture.Counted().composed, 40u) << "slid between pixels";
  for (int frame = 0; frame < 4; ++frame) picture.Draw();
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "come to rest between pixels";

  World::Get("Tile2_3")->Get<RectangleRenderer>()->color = Color{0.2f, 0.6f, 0.1f, 0.5f};
  picture.Draw();
  EXPECT_EQ(picture.Counted().composed, 0u);
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "a piece changed";
  standStill(12);
  EXPECT_EQ(picture.Counted().composed, 39u) << "the rest, in two runs about the piece that changed";
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "composed again";

  camera->SetX(camera->Position().x + 300 * pixel);
  picture.Draw();
  EXPECT_LE(furthestFromPieces(), kComposedRounding) << "slid out of what was composed";
}

// Where a run in front is drawn as its pieces again, because one of them has changed, the run behind it must show
// through where that piece no longer hides it.
TEST_F(PictureTest, ABackdropRunShowsWhereTheRunInFrontNoLongerHidesIt) {
  Build(kCamera);
  Build(R"(Lamp: {position: [-4, 0], VolumetricLight: {color: "#ffffff", tint: "#ffffff"}})");
  const auto grid = [](std::string_view name, float z, std::string_view color) {
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        Build(fmt::format(R"({}{}_{}: {{position: [{}, {}], z: {}, RectangleRenderer: {{size: [4, 3], color: "{}"}}}})",
                          name, row, column, column * 4.f - 6, row * 3.f - 4.5f, z, color));
      }
    }
  };
  grid("Back", 20, "#8040c0c0");
  // Moving over all of the back and under all of the front, it parts the two into runs of their own.
  Build(R"(Mist: {z: 15, RectangleRenderer: {size: [40, 20], color: "#20c02040", glow: true}})");
  grid("Front", 10, "#c08040");
  const Ref<Object> mist = World::Get("Mist");
  for (int frame = 0; frame < 15; ++frame) {
    mist->SetX(frame % 2 * 0.05f);
    picture.Draw();
  }
  ASSERT_EQ(picture.Counted().composed, 32u);

  World::Get("Front1_2")->Get<RectangleRenderer>()->color = Color{0.2f, 0.6f, 0.1f, 0.5f};
  picture.Draw();
  EXPECT_EQ(picture.Counted().composed, 16u) << "the back alone";
  const std::vector<std::uint8_t> drawn = picture.Read().pixels;
  Picture direct;
  direct.Draw();
  const std::vector<std::uint8_t> pieces = direct.Read().pixels;
  int furthest = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) furthest = std::max(furthest, std::abs(drawn[i] - pieces[i]));
  EXPECT_LE(furthest, 2);
}

// A grade without a turn of hue is drawn by its few sums, which must come to the whole matrix.
TEST_F(PictureTest, AGradeWithoutATurnOfHueIsEven) {
  Build(kCamera);
  const Ref<HueSaturationValue> hsv = World::First<HueSaturationValue>();
  const Ref<BrightnessContrastGamma> effect = World::First<BrightnessContrastGamma>();
  hsv->saturation = -12;
  effect->brightness = 4;
  effect->contrast = 20;
  const Grade grade = Grade::Of(World::Get("Camera"));
  const std::optional<Grade::Even> even = grade.AsEven();
  ASSERT_TRUE(even);
  for (const Vec3 color : {Vec3(0.4f, 0.25f, 0.25f), Vec3(0.1f, 0.9f, 0.3f), Vec3(1)}) {
    const Vec3 sums = even->scale * color + glm::dot(even->shares, color);
    EXPECT_LT(glm::distance(sums, grade.matrix * color), 1e-5f);
  }
  hsv->hue = 30;
  EXPECT_FALSE(Grade::Of(World::Get("Camera")).AsEven());
}

using CameraTest = WorldTest;

TEST_F(CameraTest, TheOuterCameraMapsTheScreenFromItsBottomLeft) {
  Build("Camera: {position: [10, 2, -10], Camera: {orthographicSize: 9}, /Inner: {Camera: {}}}");
  EXPECT_EQ(Camera::Main()->object->name, "Camera");
  EXPECT_LT(glm::distance(Camera::Main()->ScreenToWorld({0, 0}), Vec2(-6, -7)), 1e-3f);
}

}  // namespace
