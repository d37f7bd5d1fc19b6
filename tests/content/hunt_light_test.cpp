// The light and the music of each hunting ground: sun or moon, sky, fog, the night's flashlight on
// the weapon, and the tune that plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "content/hunting/HuntMusic.h"
#include "content/hunting/HuntSky.h"
#include "content/play/PlaySession.h"
#include "content_support.h"
#include "platform/assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

using content_test::headlessOptions;

namespace {

// One run of the game per instance: launch, main menu, then the scene under test. The member order
// matters, because members initialise in declaration order and session's initialiser already
// passes out on.
struct Ground {
  std::FILE* out = std::tmpfile();
  play::PlaySession session{headlessOptions(), "", out};

  // Uses EXPECT because gtest's ASSERT macros return a value-less return, which a constructor does
  // not allow. A scene that never loads therefore marks the test failed, yet the body still runs
  // on whatever scene is there.
  explicit Ground(const std::string& scene) {
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
    engine().scenes().LoadScene(scene);
    EXPECT_TRUE(session.untilScene(scene, 5.0));
    session.frames(10);
  }
  ~Ground() { std::fclose(out); }
  eng::Engine& engine() { return session.engine(); }
  eng::RenderSettings& look() { return eng::RenderSettings::of(engine()); }

  // Counts enabled lights only, so a light of the right type that is switched off is absent from
  // the sizes the tests compare.
  std::vector<eng::Light*> lights(eng::LightType type) {
    std::vector<eng::Light*> found;
    for (eng::Light* l : engine().FindObjectsOfType<eng::Light>())
      if (l->type == type && l->enabled()) found.push_back(l);
    return found;
  }
  std::string tune() {
    eng::GameObject* manager = engine().Find("GameManager");
    auto* music = manager ? manager->GetComponent<eng::AudioSource>() : nullptr;
    return music && music->clip ? music->clip->name : "<none>";
  }
};

float meanOf(const eng::Vec4& c) { return (c.x + c.y + c.z) / 3.0f; }

// The walk starts at o itself, so an object counts as under itself. A null o or a null ancestor
// gives false, since the loop ends before it could compare null.
bool isUnder(const eng::GameObject* o, const eng::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

TEST(HuntLight, EachGroundHasItsSkyItsLightAndItsTune) {
  struct Row {
    const char* scene;
    const char* light;
    bool moon;
    bool flashlight;
    const char* tune;
  };
  // Tune and light are separate columns because they do not go together everywhere: the Arena has
  // a sun that casts shadows but plays the night tune.
  const Row rows[] = {
      {"Jungle", "Sun", false, false, content::kDayHuntTune.clip},       {"Jungle1", "Moon", true, true, content::kNightHuntTune.clip},
      {"Mountain", "Sun", false, false, content::kDayHuntTune.clip},     {"Arena", "Sun", false, false, content::kNightHuntTune.clip},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    Ground g(row.scene);
    const std::vector<eng::Light*> suns = g.lights(eng::LightType::Directional);
    // Exactly one directional light may be enabled. The check must stop the test here, as the next
    // lines index suns[0].
    ASSERT_EQ(suns.size(), 1u);
    EXPECT_EQ(suns[0]->gameObject()->name(), row.light);
    EXPECT_EQ(suns[0]->castShadows, !row.moon) << "the sun casts the shadows, the moon none";
    EXPECT_TRUE(g.look().sky.enabled);
    EXPECT_EQ(g.look().sky.moon, row.moon);
    EXPECT_EQ(g.look().sky.stars > 0.0f, row.moon);
    EXPECT_TRUE(g.look().fog);
    EXPECT_EQ(g.lights(eng::LightType::Spot).size(), row.flashlight ? 1u : 0u);
    EXPECT_EQ(g.tune(), row.tune);
  }
}

TEST(HuntLight, TheNightIsMoonlitBlueAtAboutAnEighthToAQuarterOfTheDaysAmbient) {
  float day = 0.0f;
  {
    // The inner scope ends the day's run before the night's begins, so the two games never exist
    // side by side; only the mean brightness is carried over.
    Ground g("Jungle");
    day = meanOf(g.look().ambientLight);
  }
  Ground night("Jungle1");
  const eng::Vec4 ambient = night.look().ambientLight;
  // The bounds are relative to the day. With a day mean of 0.4, the night's mean would have to lie
  // between 0.048 and 0.1.
  EXPECT_GT(meanOf(ambient), 0.12f * day);
  EXPECT_LT(meanOf(ambient), 0.25f * day);
  EXPECT_GT(ambient.z, ambient.x) << "blue-grey";
  const eng::Vec4 fog = night.look().fogColor;
  EXPECT_GT(fog.z, fog.x);
  EXPECT_LT(meanOf(fog), 0.15f) << "dark blue fog";
  // The fog fades the ground into the sky's own colour at the horizon.
  EXPECT_LT(glm::length(eng::Vec3(fog) - eng::Vec3(night.look().sky.horizon)), 0.1f);
}

TEST(HuntLight, TheNightsFlashlightSitsOnTheWeaponAndReachesAbout35Metres) {
  Ground g("Jungle1");
  const std::vector<eng::Light*> spots = g.lights(eng::LightType::Spot);
  ASSERT_EQ(spots.size(), 1u);
  eng::Light* torch = spots[0];
  eng::GameObject* view = g.engine().FindWithTag("MainCamera");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(isUnder(torch->gameObject(), view)) << "it turns with the view, as the weapon does";
  // A band rather than one value: the range can be tuned from 35 to 45 without touching the test,
  // but not below the promised reach.
  EXPECT_GE(torch->range, 35.0f);
  EXPECT_LE(torch->range, 45.0f);
  EXPECT_GT(torch->color.x, torch->color.z) << "warm";
  // Below and to the right of the eye, where the weapon is held, and shining along the view.
  const eng::Vec3 local = view->transform().InverseTransformPoint(torch->transform().position());
  EXPECT_GT(local.x, 0.0f);
  EXPECT_LT(local.y, 0.0f);
  // For unit vectors a dot product of 0.98 is an angle of about 11 degrees, so the beam may be
  // tilted slightly against the view but no more.
  EXPECT_GT(glm::dot(torch->transform().forward(), view->transform().forward()), 0.98f);
}

TEST(HuntMusic, EveryTuneHasItsMusicFileSmallEnoughToShip) {
  for (const content::Tune& tune : {content::kMenuTune, content::kMenuTuneTwo, content::kDayHuntTune, content::kNightHuntTune}) {
    SCOPED_TRACE(tune.clip);
    const std::filesystem::path file = eng::assetPath(std::string("music/") + tune.clip + ".ogg");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // The limit is 409600 bytes for each file. The length checked below is the figure stored in
    // the tune's entry, not one measured from the file.
    EXPECT_LT(std::filesystem::file_size(file), 400u * 1024u);
    EXPECT_GE(tune.seconds, 30.0f);
    EXPECT_LE(tune.seconds, 60.0f);
  }
}

TEST(HuntLight, ADescriptionsLightSkyAndFogTakeOverAndAMalformedFieldIsNamed) {
  eng::Engine engine;
  content::DescribedLight d;
  d.file = "jungle_night.json";
  // Two faults are planted among good fields: a word for the moon's intensity here, and a sky top
  // with two numbers instead of three below. Their neighbours in the same groups are valid, which
  // shows that one bad field does not discard the rest of its group.
  d.light = nlohmann::json::parse(R"({"moon": {"color": [0.5, 0.6, 0.9], "intensity": "bright", "angles": [30, 90]},
                                      "ambient": [0.1, 0.12, 0.2]})");
  d.sky = nlohmann::json::parse(R"({"horizon": [0.05, 0.08, 0.16], "top": [0.01, 0.02], "stars": false})");
  d.fog = nlohmann::json::parse(R"({"color": [0.04, 0.06, 0.12], "density": 0.02})");
  // Cleared just before the build, so the error lines read at the end come from this description
  // alone.
  eng::Debug::clear();
  eng::Light* moon = nullptr;
  engine.Build([&](eng::Engine& e) { moon = content::lightHuntingGround(e, content::HuntLook::Night, d); });
  ASSERT_NE(moon, nullptr);
  const eng::RenderSettings& look = eng::RenderSettings::of(engine);
  // The description gives three numbers and the colour gets 1 as its fourth component; the other
  // colours below follow the same rule.
  EXPECT_EQ(look.ambientLight, eng::Vec4(0.1f, 0.12f, 0.2f, 1.0f));
  EXPECT_EQ(moon->color, eng::Vec4(0.5f, 0.6f, 0.9f, 1.0f));
  EXPECT_FLOAT_EQ(moon->transform().localEulerAngles().x, 30.0f);
  EXPECT_EQ(look.sky.horizon, eng::Vec4(0.05f, 0.08f, 0.16f, 1.0f));
  // The description's false for stars must arrive as an amount of zero, while the moon stays on
  // because the look is still Night.
  EXPECT_FLOAT_EQ(look.sky.stars, 0.0f);
  EXPECT_TRUE(look.sky.moon);
  EXPECT_EQ(look.fogColor, eng::Vec4(0.04f, 0.06f, 0.12f, 1.0f));
  EXPECT_FLOAT_EQ(look.fogDensity, 0.02f);
  // The malformed ones keep the night's own values and say where they are.
  EXPECT_GT(moon->intensity, 0.0f);
  EXPECT_LT(look.sky.zenith.z, 0.1f);
  const std::string errors = content_test::joined(content_test::errorLines());
  // The message has to lead to the fault: the file, the dotted path of the field and the form
  // expected there.
  EXPECT_NE(errors.find("Scene jungle_night.json: light.moon.intensity should be a number"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Scene jungle_night.json: sky.top should be three numbers"), std::string::npos) << errors;
}
