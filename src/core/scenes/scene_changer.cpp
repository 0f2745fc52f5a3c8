/*
 * Starts loading the level named in changeScene, which must be set beforehand.
 */
#include "core/scenes/scene_changer.h"

#include "engine/world/describe.h"
#include "engine/world/levels.h"

void SceneChanger::OnStart() { Run(Levels::LoadInBackground(changeScene)); }

REGISTER(SceneChanger, Component);
