// The art demos' build list.
#include "content/demos/ArtDemos.h"

#include <string>

#include "platform/engine.h"

namespace artdemos {

// Builders and scene names pair up by position, so the first builder gets "CreatureViewer". Change
// both lists together: a ninth builder without a ninth name would index past the end of
// `kDemoScenes`.
void registerArtDemos(eng::Engine& engine) {
  const eng::SceneBuilder builders[] = {buildCreatureViewer, buildGunPreview,          buildShotgunPreview,
                                        buildRiflePreview,   buildMeleePreview,        buildCharacterDemo,
                                        buildCharacterDemoSimple, buildAbilityDemo};
  std::size_t i = 0;
  for (const eng::SceneBuilder& build : builders) engine.scenes().addScene(std::string(kDemoScenes[i++]), build);
}

}  // namespace artdemos
