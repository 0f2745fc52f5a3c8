/*
 * Runs the light on the player's head in a loaded cellar and checks where it and its shadow go,
 * what it does to slime nearby and which look it shows. The fixture enters the cellar before it
 * fetches the light from the global player. A test then changes one thing, lets frames or seconds
 * pass so that the updates run, and compares positions, radii or material paths.
 */
#include <optional>

#include "core/player/glimkin.h"
#include "engine/render/material.h"
#include "presentation/lights/light_manager.h"
#include "support/cellar_test.h"

namespace {

class HeadLightTest : public CellarTest {
 protected:
  HeadLightTest() {
    EnterCellar();
    light = Globals::glimkin->lightManager;
  }

  static Vec2 Head() { return Globals::glimkin->GetHeadHelper()->Position(); }
  // Depth is dropped and 0.1 is allowed, so only the place on the picture counts.
  static bool IsAt(Ref<Component> part, Vec2 place) {
    return glm::distance(Vec2(part->object->Position()), place) < 0.1f;
  }

  Ref<LightManager> light;
};

TEST_F(HeadLightTest, ItGoesWithHisHeadAndItsShadowsStartBelowIt) {
  // Head() reads the live position, so the starting place has to be kept before he walks off.
  const Vec2 start = Head();
  Globals::glimkin->OrderTo(Vec2(Globals::glimkin->object->Position()) + Vec2(2, 0));
  RunSeconds(2);
  EXPECT_GT(Head().x, start.x + 1);
  EXPECT_TRUE(IsAt(light->vLight, Head()));
  EXPECT_TRUE(IsAt(light->vShadow, Head() - Vec2(0, 1.5f)));

  light->StartFade(0.5f, 0);
  // The material is set on the sprite alone; a frame later the volumetric light has to have taken
  // it over.
  light->lightSprite->material = Material::Load("Light60Points");
  RunFrames(1);
  EXPECT_FLOAT_EQ(light->vShadow->radius, light->vLight->radius / 4);
  EXPECT_EQ(light->vLight->material->path, "Light60Points");
}

TEST_F(HeadLightTest, InACloseUpItFollowsTheHelperAndStaysPutWhenToldTo) {
  const Ref<Object> helper = World::Create("Helper");
  Main()->movingScene = false;
  light->SetHelperToFollow(helper);
  helper->SetPosition(Vec2(40, 7));
  RunFrames(1);
  EXPECT_TRUE(IsAt(light->vLight, {40, 7}));
  // On foot the shadow starts 1.5 below the light, but here both sit exactly on the helper.
  EXPECT_TRUE(IsAt(light->vShadow, {40, 7}));

  light->enabledVoxlit = false;
  helper->SetX(0);
  RunFrames(1);
  EXPECT_TRUE(IsAt(light->vLight, {40, 7}));
}

TEST_F(HeadLightTest, SlimeGlowsOnlyNearIt) {
  Build("Slime: {/Glow: {LightSprite: {}, snottyLight: {}}}");
  const Ref<Object> slime = World::Get("Slime");
  const Ref<LightSprite> glow = slime->Child("Glow")->Get<LightSprite>();
  slime->SetPosition(Head() + Vec2(1.5f, 0));
  RunFrames(1);
  EXPECT_NEAR(glow->color.a, 0.35f, 0.02f);
  EXPECT_NEAR(slime->Rotation(), 10, 0.5f);
  // At a distance of 1.5 the alpha was about 0.35; at 3.5 the glow has to be switched off, not
  // just faint.
  slime->SetX(Head().x + 3.5f);
  RunFrames(1);
  EXPECT_FALSE(glow->IsEnabled());
}

TEST_F(HeadLightTest, AfterACloseUpItAndTheListenerAreBackOnHisHead) {
  for (const char* subroom : {"Subroom_Painting", "Subroom_Main"}) {
    GameSceneManager::StartSceneWithName(subroom);
    RunSeconds(3);
  }
  EXPECT_TRUE(IsAt(light, Head()));
  EXPECT_LT(glm::distance(Vec2(Globals::musicObject->Position()), Head()), 0.1f);
}

TEST_F(HeadLightTest, AWornLookShowsUntilGivenBackAndOutlastsACloseUp) {
  const auto shown = [&] { return light->lightSprite->material->path; };
  const std::string own = shown();
  // Kept in an optional so that its lifetime can be ended at a chosen moment further down.
  std::optional<LightLook> held = light->Wear("Light60Points");
  {
    const LightLook thrown = light->Wear("Light60Points_GK_Throwing1_02");
    EXPECT_EQ(shown(), "Light60Points_GK_Throwing1_02");
    // This look lies beneath the thrown one, so giving it back changes nothing on show. It must
    // not come up again later either: once the upper look ends with its scope, the light's own is
    // next.
    held->GiveBack();
    EXPECT_EQ(shown(), "Light60Points_GK_Throwing1_02");
  }
  EXPECT_EQ(shown(), own);

  LightLook onTable = light->Wear("Light60Points_GK_WalkOnTable");
  GameSceneManager::StartSceneWithName("Subroom_Painting");
  RunSeconds(3);
  // The close-up shows its default look although onTable is still worn; that look returns with the
  // main subroom.
  EXPECT_EQ(shown(), "Light60Points_Default");
  GameSceneManager::StartSceneWithName("Subroom_Main");
  RunSeconds(3);
  EXPECT_EQ(shown(), "Light60Points_GK_WalkOnTable");
  // A second give-back, and one after the light is gone, do nothing.
  onTable.GiveBack();
  onTable.GiveBack();
  EXPECT_EQ(shown(), own);
  held = light->Wear("Light60Points");
  Globals::glimkin->object->DestroyNow();
  held.reset();
}

TEST_F(HeadLightTest, ABodyThatIsHandedItCarriesNoSecondOne) {
  Build("Awake: {use: Glimkin}\nAsleep: {use: Glimkin, active: false}");
  for (const Ref<Object>& body : World::Roots()) {
    if (body->name != "Awake" && body->name != "Asleep") continue;
    const Ref<LightManager> other = body->GetAllBelow<LightManager>().front();
    // The light must be noted before SetVLight replaces it. A body that has not woken may hold
    // none yet, so its own is then taken from the child object.
    const Ref<VolumetricLight> own =
        other->vLight ? other->vLight : other->object->Child("LightVoxlit")->Get<VolumetricLight>();
    other->SetVLight(light->vLight, light->vShadow);
    // For Asleep this is the first waking, after the handover, and it must not bring its own light
    // back into use.
    body->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(other->vLight, light->vLight) << body->name;
    EXPECT_FALSE(own->IsEnabled()) << body->name;
    EXPECT_TRUE(light->vLight->IsEnabled());
  }
}

}  // namespace
