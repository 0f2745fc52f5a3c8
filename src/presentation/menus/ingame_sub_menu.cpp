/*
 * Fades a confirmation layer in and out and hands a press of its delete button on to the saves.
 * Being shown means enabled sprites plus enabled pick colliders: Open turns both on before the
 * fades begin, while dismissal turns the colliders off first and the sprites only when the
 * background's fade has ended. That last callback also tells whoever listens to onHidden.
 */
#include "presentation/menus/ingame_sub_menu.h"

#include "core/scenes/fade_object.h"
#include "core/scenes/game_scene_manager.h"
#include "core/state/globals.h"
#include "engine/physics/pick_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/describe.h"
#include "engine/world/levels.h"
#include "presentation/menus/main_menu_button.h"

namespace {

constexpr float kStagger = 0.1f;

bool IsBackground(Ref<FadeObject> fade) { return fade->object->name == "bg"; }

void DeleteSaves() {
  // After a long hold all that happens here is DeleteSaveGames; after a short press the level is
  // also entered anew, by an exit to the current level's own name.
  if (MainMenu_Button::holdingButton) return Globals::DeleteSaveGames();
  Globals::DeleteSaveGamesFromLevel();
  GameSceneManager::StartExitToLevel(Levels::Name());
}

}  // namespace

void IngameSubMenu::OnCreate() {
  backButton->onClicked.Add(this, &IngameSubMenu::OnBackButtonClicked);
  deleteButton->onClicked.Add(this, DeleteSaves);
}

void IngameSubMenu::OnStart() {
  // The tint is multiplied into the colour that is already there, so a second run would tint
  // twice.
  for (const Ref<Renderer>& renderer : object->GetAllBelow<Renderer>()) renderer->color = renderer->color * menuColor;
  SetVisible(false);
}

void IngameSubMenu::Open() {
  SetVisible(true);
  for (const Ref<FadeObject>& fade : object->GetAllBelow<FadeObject>()) {
    fade->FadeInTime = IsBackground(fade) ? showingTime : showingTime + kStagger;
    fade->FadeIn();
  }
}

void IngameSubMenu::OnBackButtonClicked() {
  // A button whose box collider is off no longer counts as under the pointer, so nothing can be
  // pressed during the fade.
  SetCollidersEnabled(false);
  for (const Ref<FadeObject>& fade : object->GetAllBelow<FadeObject>()) {
    if (IsBackground(fade)) {
      // With hidingTime 0.2 the other children are gone after 0.2 seconds and the background after
      // 0.3, so its callback cannot cut their fades short.
      fade->FadeOutTime = hidingTime + kStagger;
      fade->FadeOut([this] {
        SetVisible(false);
        onHidden();
      });
    } else {
      fade->FadeOutTime = hidingTime;
      fade->FadeOut();
    }
  }
}

void IngameSubMenu::SetVisible(bool visible) {
  isVisible = visible;
  for (const Ref<SpriteRenderer>& renderer : object->GetAllBelow<SpriteRenderer>()) renderer->SetEnabled(visible);
  SetCollidersEnabled(visible);
}

void IngameSubMenu::SetCollidersEnabled(bool enabled) {
  for (const Ref<PickCollider>& collider : object->GetAllBelow<PickCollider>()) collider->SetEnabled(enabled);
}

DESCRIBE(IngameSubMenu, Component) {
  FIELD(menuColor);
  FIELD(showingTime);
  FIELD(hidingTime);
  FIELD(backButton);
  FIELD(deleteButton);
  type.Shown("isVisible", &IngameSubMenu::isVisible);
}
