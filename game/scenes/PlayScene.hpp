#pragma once
// The two fight scenes: "Play" (a story level in the ground arena) and "Play_PvB_Fly" (a boss
// challenge in the open sky).

namespace sky {

class Engine;

void buildPlayScene(Engine& engine);
void buildFlyScene(Engine& engine);

}  // namespace sky
