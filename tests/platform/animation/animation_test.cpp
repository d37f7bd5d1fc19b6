// The clip player of weapon models: play, cross-fade, clip ends, speeds and clip events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/engine.h"

using namespace eng;

namespace {

// Drives an Animation component in frames of 0.1 s and checks what it reports. Each test builds a
// Rifle, which puts three clips and a PanelProbe on one object, starts clips through Play,
// CrossFade or the default clip, and runs frames to let time pass. Clip events travel by operation
// name from the component to the probe, which writes down what it heard. The tests of clip ends
// stop clearly before or after the end, so rounding of 0.1f does not decide them.
EngineOptions tenthSecondFrames() {
  EngineOptions options;
  options.frameTime = 0.1f;
  return options;
}

// The reward panel's receiver of the "close button appears" event.
class PanelProbe : public Component {
  ENG_COMPONENT(PanelProbe)
  ENG_OPERATIONS
 public:
  std::vector<std::string> heard;
  void ShowBtnClose() { heard.push_back("ShowBtnClose"); }
  void Shell(int n) { heard.push_back("Shell " + std::to_string(n)); }
};

// Events name their target by string, so only operations listed here can be reached. The static
// table is built on the first call and shared by all probes.
const OperationTable* PanelProbe::operations() const {
  static const OperationTable table =
      OperationTable::of<PanelProbe>({{"ShowBtnClose", &PanelProbe::ShowBtnClose}, {"Shell", &PanelProbe::Shell}});
  return &table;
}

// Build runs the callback before it returns, so tests may use both pointers right after
// construction. With an empty default clip nothing plays until a test asks for it.
struct Rifle {
  Engine engine{tenthSecondFrames()};
  Animation* clips = nullptr;
  PanelProbe* probe = nullptr;
  explicit Rifle(std::string defaultClip = "") {
    engine.Build([&](Engine& e) {
      GameObject* model = e.CreateObject("m4");
      clips = model->AddComponent<Animation>();
      probe = model->AddComponent<PanelProbe>();
      clips->addClip("idle", 2.0f, 1.0f, WrapMode::Loop);
      clips->addClip("shotSingle", 0.5f);
      clips->addClip("reload", 3.0f);
      clips->clip = defaultClip;
    });
  }
};

}  // namespace

TEST(AnimationTest, TheDefaultClipStartsWhenTheModelAppears) {
  Rifle withDefault("idle");
  EXPECT_TRUE(withDefault.clips->IsPlaying("idle"));
  EXPECT_EQ(withDefault.clips->currentClip(), "idle");
  Rifle without;
  EXPECT_FALSE(without.clips->isPlaying());
  EXPECT_EQ(without.clips->currentClip(), "");
}

TEST(AnimationTest, AOnceClipEndsAfterItsLengthOverItsSpeed) {
  struct Row {
    float speed;
    int framesStillPlaying;  // of 0.1 s each
  };
  // The 0.5 s clip lasts 0.5 / speed: 0.5, 0.25 and 1.0 s. The counts stop short of that (0.4,
  // 0.2, 0.9 s), and two more frames pass it (0.6, 0.4, 1.1 s).
  const Row rows[] = {{1.0f, 4}, {2.0f, 2}, {0.5f, 9}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.speed);
    Rifle rifle;
    rifle.clips->state("shotSingle")->speed = row.speed;
    ASSERT_TRUE(rifle.clips->Play("shotSingle"));
    rifle.engine.RunFrames(row.framesStillPlaying);
    EXPECT_TRUE(rifle.clips->IsPlaying("shotSingle"));
    rifle.engine.RunFrames(2);
    EXPECT_FALSE(rifle.clips->IsPlaying("shotSingle"));
    EXPECT_EQ(rifle.clips->currentClip(), "");
  }
}

TEST(AnimationTest, ALoopingClipKeepsPlaying) {
  Rifle rifle("idle");
  rifle.engine.RunFrames(45);
  EXPECT_TRUE(rifle.clips->IsPlaying("idle"));
  // 45 frames are 4.5 s; two rounds of 2 s come off and 0.5 s is left.
  EXPECT_NEAR(rifle.clips->state("idle")->time, 0.5f, 1e-3f);
}

TEST(AnimationTest, PlayStopsTheOtherClipsAtOnce) {
  Rifle rifle("idle");
  rifle.clips->Play("reload");
  EXPECT_FALSE(rifle.clips->IsPlaying("idle"));
  EXPECT_TRUE(rifle.clips->IsPlaying("reload"));
  rifle.engine.RunFrames(5);
  rifle.clips->Play("reload");
  EXPECT_FLOAT_EQ(rifle.clips->state("reload")->time, 0.0f) << "playing again starts from the top";
}

TEST(AnimationTest, ACrossFadeBlendsOverItsLength) {
  Rifle rifle;
  rifle.clips->Play("reload");
  rifle.clips->CrossFade("idle", 0.4f);
  EXPECT_EQ(rifle.clips->currentClip(), "idle");
  // 0.2 s of a 0.4 s fade puts both weights at one half. Three more frames make 0.5 s, past the
  // fade, and the old clip stops.
  rifle.engine.RunFrames(2);
  EXPECT_TRUE(rifle.clips->IsPlaying("reload")) << "still fading out";
  EXPECT_NEAR(rifle.clips->state("idle")->weight, 0.5f, 1e-4f);
  EXPECT_NEAR(rifle.clips->state("reload")->weight, 0.5f, 1e-4f);
  rifle.engine.RunFrames(3);
  EXPECT_FALSE(rifle.clips->IsPlaying("reload"));
  EXPECT_TRUE(rifle.clips->IsPlaying("idle"));
  EXPECT_FLOAT_EQ(rifle.clips->state("idle")->weight, 1.0f);
}

TEST(AnimationTest, AnUnknownClipIsReportedAndChangesNothing) {
  Rifle rifle("idle");
  Debug::clear();
  EXPECT_FALSE(rifle.clips->Play("objName"));
  EXPECT_FALSE(rifle.clips->CrossFade("aimIN", 1.0f));
  EXPECT_TRUE(Debug::contains("Animation: m4 cannot play the unknown clip \"objName\"", true));
  EXPECT_TRUE(Debug::contains("Animation: m4 cannot cross-fade to the unknown clip \"aimIN\"", true));
  EXPECT_TRUE(rifle.clips->IsPlaying("idle"));
  EXPECT_EQ(rifle.clips->currentClip(), "idle");
  EXPECT_EQ(rifle.clips->state("objName"), nullptr);
  EXPECT_EQ(rifle.clips->clipNames(), (std::vector<std::string>{"idle", "shotSingle", "reload"}));
}

TEST(AnimationTest, EventsReachTheObjectWhenTheClipPassesThem) {
  Rifle rifle;
  rifle.clips->addEvent("reload", 0.0f, "Shell", 0);
  rifle.clips->addEvent("reload", 1.5f, "ShowBtnClose");
  rifle.clips->addEvent("reload", 3.0f, "Shell", 3);
  rifle.clips->Play("reload");
  rifle.engine.Frame();
  EXPECT_EQ(rifle.probe->heard, std::vector<std::string>{"Shell 0"});
  // 15 frames in total reach 1.5 s, the second event's time. The 20 after them go past 3 s, so the
  // event placed exactly on the clip's end is heard too.
  rifle.engine.RunFrames(14);
  EXPECT_EQ(rifle.probe->heard, (std::vector<std::string>{"Shell 0", "ShowBtnClose"}));
  rifle.engine.RunFrames(20);
  EXPECT_EQ(rifle.probe->heard, (std::vector<std::string>{"Shell 0", "ShowBtnClose", "Shell 3"}));
}

TEST(AnimationTest, ALoopingClipPassesItsEventsEveryRound) {
  Rifle rifle;
  rifle.clips->addEvent("idle", 1.0f, "ShowBtnClose");
  rifle.clips->Play("idle");
  // 5.1 s of a 2 s loop pass the event at 1, 3 and 5 s, hence three calls.
  rifle.engine.RunFrames(51);
  EXPECT_EQ(rifle.probe->heard.size(), 3u);
}

TEST(AnimationTest, AnEventNobodyAnswersIsReported) {
  Rifle rifle;
  rifle.clips->addEvent("shotSingle", 0.2f, "Eject");
  rifle.clips->Play("shotSingle");
  Debug::clear();
  // The unanswered event at 0.2 s is logged as an error, yet the clip runs on to its end at 0.5 s.
  rifle.engine.RunFrames(10);
  EXPECT_TRUE(Debug::contains("SendMessage Eject has no receiver on 'm4'", true));
  EXPECT_FALSE(rifle.clips->isPlaying());
}
