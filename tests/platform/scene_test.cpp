// Scene loads (at once and in the background with held activation), objects kept across loads,
// refused loads, and the statics that live for one run of the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/singleton.h"
#include "platform/statics.h"

using namespace eng;

namespace {

// Probe put into scenes to tell whether an object lives and is updated: each Update adds one, so
// comparing two readings gives the number of frames it ran.
class Marker : public Component {
  ENG_COMPONENT(Marker)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// The sound manager's static reference, as the game keeps it across scenes.
struct SoundManagerStatics {
  // A plain static handle that nothing here resets, so after a load it still refers to the old
  // scene's component and has to notice by itself that this one ended.
  static inline Ref<Marker> Indity;
};

// A wallet-like singleton and a level number that last for one run.
struct RunState {
  // The value in braces is the one a new run goes back to: a test sets 7, and building the next
  // Engine brings back 1.
  static inline RunStatic<int> LevelNumberMMD{1};
  static inline RunStatic<bool> watchVideo{true};
  // get() searches the running engine for a Marker when none is held, while peek() only shows what
  // is held. Tests that care about the held value must therefore call peek() first.
  static inline SingletonSlot<Marker> _Instance;
};

// Requests the next scene and writes the store later in the same step.
class LevelEnd : public Component {
  ENG_COMPONENT(LevelEnd)
 public:
  // Static so that it can still be read once the component has ended with its scene. It also lasts
  // from test to test, so a test must set it to false before using it.
  static inline bool lateRan = false;
  void Update() override {
    // The load is requested before the store is written, so a load that switched at once would cut
    // this step short and show up in the test.
    SceneManagement::LoadScene("MainMenu");
    PlayerPrefs::SetInt("MMLD2", 1);
  }
  void LateUpdate() override { lateRan = true; }
};

// Gives each test a fresh engine with three scenes and the first already running. The order of the
// addScene calls sets the build indices the tests rely on: health is 0, LoadingScene 1 and
// MainMenu 2.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::clear();
    auto scene = [](const char* name) {
      // The lambda keeps only the pointer, which is enough for the string literals passed below; a
      // temporary string's characters would be gone when the scene loads. The name of the root
      // object shows which scene was built.
      return [name](Engine& e) { e.CreateObject(std::string(name) + " root")->AddComponent<Marker>(); };
    };
    engine.scenes().addScene("health", scene("health"));
    engine.scenes().addScene("LoadingScene", scene("LoadingScene"));
    engine.scenes().addScene("MainMenu", scene("MainMenu"));
    // This counts as a load too, so loadsDone() is already 1 when a test begins.
    engine.StartFirstScene();
  }
  Engine engine;
};

// Looks through the whole log, so a caller must clear it first or an earlier error will count as
// its own.
bool hasError() {
  for (auto& l : Debug::lines())
    if (l.level == LogLevel::Error) return true;
  return false;
}

}  // namespace

TEST_F(SceneTest, ALoadAskedForInAStepSwitchesAfterTheFrameAndKeepsTheStoreWritesOfThatStep) {
  LevelEnd::lateRan = false;
  // Held by a Ref, not a raw pointer, because the object ends inside the next Frame() and the test
  // asks about it afterwards.
  Ref<LevelEnd> handle(engine.CreateObject("GameManager")->AddComponent<LevelEnd>());
  engine.Frame();
  EXPECT_TRUE(LevelEnd::lateRan) << "the old scene finishes its frame";
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 2);
  EXPECT_NE(engine.Find("MainMenu root"), nullptr);
  EXPECT_EQ(engine.Find("health root"), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD2"), 1);
}

TEST_F(SceneTest, ABackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto op = SceneManagement::LoadSceneAsync("MainMenu");
  ASSERT_NE(op, nullptr);
  // Set before the first frame runs; left until later, the load could finish and switch scenes on
  // its own.
  op->allowSceneActivation = false;
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "health");

  // Switched on and off again within one frame: still held.
  op->allowSceneActivation = true;
  op->allowSceneActivation = false;
  engine.RunFrames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "health");

  op->allowSceneActivation = true;
  engine.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_EQ(engine.Find("health root"), nullptr);
}

TEST_F(SceneTest, ABackgroundLoadIsNotDoneBeforeItsSceneIsShown) {
  auto op = SceneManagement::LoadSceneAsync(2);
  ASSERT_NE(op, nullptr);
  int frames = 0;
  // The limit of 100 turns a load that never ends into a failed check below instead of a hang. The
  // scene name is read before each Frame(), while the operation still says it is not done.
  while (!op->isDone() && frames < 100) {
    EXPECT_EQ(engine.scenes().activeSceneName(), "health");
    engine.Frame();
    ++frames;
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_GT(frames, 1) << "the load takes some frames";
}

// The operation is taken by value, so the coroutine shares ownership of it while suspended. The
// bool is a bare pointer and must outlive the wait, which is why the test runs enough frames for
// the load to finish before it returns.
Routine waitForMenu(std::shared_ptr<AsyncOperation> op, bool* seen) {
  co_await WaitForLoad(op);
  *seen = SceneManagement::activeSceneName() == "MainMenu";
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsLiveOnWithTheirChildrenAndRoutines) {
  GameObject* receiver = engine.CreateObject("RewardNode");
  Marker* kept = receiver->AddComponent<Marker>();
  GameObject* child = engine.CreateObject("child", receiver);
  engine.DontDestroyOnLoad(child);  // marks the whole tree from its root
  bool seen = false;
  auto op = SceneManagement::LoadSceneAsync("MainMenu");
  // Started on the kept component, so the wait begins in the old scene and has to resume in the
  // new one.
  kept->StartCoroutine(waitForMenu(op, &seen));
  engine.RunFrames(10);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(seen);
  EXPECT_EQ(engine.Find("RewardNode"), receiver);
  EXPECT_EQ(engine.Find("RewardNode")->FindChild("child"), child);
  // Read afresh, since the frames above already raised it. Exactly one more after one frame means
  // the kept object was neither dropped from the update list nor entered twice.
  int before = kept->updates;
  engine.Frame();
  EXPECT_EQ(kept->updates, before + 1);
}

TEST_F(SceneTest, AStaticReferenceToAComponentOfAnEndedSceneReadsAbsent) {
  SoundManagerStatics::Indity = engine.Find("health root")->GetComponent<Marker>();
  ASSERT_TRUE(SoundManagerStatics::Indity);
  SceneManagement::LoadScene("LoadingScene");
  engine.Frame();
  EXPECT_FALSE(SoundManagerStatics::Indity);
  EXPECT_EQ(SoundManagerStatics::Indity.get(), nullptr);
  engine.Frame();  // the memory is gone now; the handle still reads absent
  EXPECT_EQ(SoundManagerStatics::Indity.operator->(), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithAnErrorAndTheCurrentSceneStays) {
  struct Case {
    const char* name;
    // True means the load was accepted. The background calls return a pointer, so the cases
    // compare it with null to give the same answer.
    std::function<bool(SceneManager&)> load;
  };
  // With three scenes the valid indices are 0 to 2, so 3 is the first one past the end.
  const Case cases[] = {
      {"unknown name", [](SceneManager& s) { return s.LoadScene("Jungle9"); }},
      {"empty name", [](SceneManager& s) { return s.LoadScene(""); }},
      {"index past the end", [](SceneManager& s) { return s.LoadScene(3); }},
      {"negative index", [](SceneManager& s) { return s.LoadScene(-1); }},
      {"unknown name, background", [](SceneManager& s) { return s.LoadSceneAsync("Jungle9") != nullptr; }},
      {"index past the end, background", [](SceneManager& s) { return s.LoadSceneAsync(99) != nullptr; }},
  };
  Ref<GameObject> root(engine.Find("health root"));
  for (const Case& c : cases) {
    // Without this the error of the previous case would satisfy the check for this one.
    Debug::clear();
    EXPECT_FALSE(c.load(engine.scenes())) << c.name;
    EXPECT_TRUE(hasError()) << c.name;
    // Several frames, because a background load that was queued in spite of the refusal would not
    // show after just one.
    engine.RunFrames(5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "health") << c.name;
    // The name alone would not reveal that health had been reloaded; the handle to its first root
    // would.
    EXPECT_TRUE(root) << c.name;
    EXPECT_FALSE(engine.scenes().loadPending()) << c.name;
  }
}

TEST_F(SceneTest, TheActiveSceneReloadsByItsBuildIndex) {
  Ref<GameObject> old(engine.Find("health root"));
  SceneManagement::LoadScene(SceneManagement::activeSceneIndex());
  engine.Frame();
  EXPECT_FALSE(old);
  EXPECT_NE(engine.Find("health root"), nullptr);
  // One for the start of the first scene in SetUp and one for the reload.
  EXPECT_EQ(engine.scenes().loadsDone(), 2);
}

TEST_F(SceneTest, TheTimeScaleLeftByAPausedLevelHoldsInTheNextSceneUntilSetBack) {
  Time::setTimeScale(0.0f);
  SceneManagement::LoadScene("LoadingScene");
  engine.Frame();
  ASSERT_EQ(SceneManagement::activeSceneName(), "LoadingScene");
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a loading screen must set it back itself";
  double before = engine.time().time;
  engine.RunFrames(5);
  EXPECT_EQ(engine.time().time, before);
  Time::setTimeScale(1.0f);
  engine.RunFrames(6);
  // Six frames at normal speed add 0.1 seconds, a sixtieth each; the five frames at scale zero
  // added nothing.
  EXPECT_NEAR(engine.time().time - before, 0.1, 1e-4);
}

TEST_F(SceneTest, BuildIndexZeroIsTheFirstSceneOfTheBuild) {
  // Leaves health first, so that going to index 0 is a real change of scene.
  SceneManagement::LoadScene("MainMenu");
  engine.Frame();
  ASSERT_EQ(SceneManagement::activeSceneIndex(), 2);
  SceneManagement::LoadScene(0);
  engine.Frame();
  EXPECT_EQ(SceneManagement::activeSceneName(), "health");
  EXPECT_EQ(SceneManagement::activeSceneIndex(), 0);
  EXPECT_NE(engine.Find("health root"), nullptr);
  EXPECT_EQ(engine.Find("MainMenu root"), nullptr);
}

TEST_F(SceneTest, ALoadingBarSeesProgressRiseToNinetyPercentAndStopThere) {
  auto op = SceneManagement::LoadSceneAsync("MainMenu");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  float last = op->progress();
  for (int frame = 0; frame < 20; ++frame) {
    engine.Frame();
    EXPECT_GE(op->progress(), last) << "frame " << frame;
    EXPECT_LE(op->progress(), 0.9f) << "frame " << frame;
    last = op->progress();
  }
  // 0.9f lies slightly under nine tenths, but the float product with 100 rounds to exactly 90, so
  // the text shows no fraction.
  EXPECT_EQ(toText(op->progress() * 100.0f), "90");
  EXPECT_FALSE(op->isDone());
}

TEST(RunStaticsTest, EveryNewRunStartsTheStaticsAndSingletonsAfresh) {
  {
    Engine first;
    RunState::LevelNumberMMD = 7;
    RunState::watchVideo = false;
    first.CreateObject("wallet")->AddComponent<Marker>();
    // Fills the slot, so the next run has a held singleton to drop.
    ASSERT_NE(RunState::_Instance.get(), nullptr);
    EXPECT_NE(RunState::_Instance.peek(), nullptr);
  }
  // Building this engine is what resets the statics; the end of the first one is not checked.
  Engine second;
  EXPECT_EQ(RunState::LevelNumberMMD, 1);
  EXPECT_TRUE(RunState::watchVideo);
  EXPECT_EQ(RunState::_Instance.peek(), nullptr);
  EXPECT_EQ(RunState::_Instance.get(), nullptr) << "this run's scene has no wallet";
}

TEST(RunStaticsTest, ASingletonIsSearchedAgainOnceTheHeldOneEndedWithItsScene) {
  Engine engine;
  engine.scenes().addScene("Jungle", [](Engine& e) { e.CreateObject("GameManager")->AddComponent<Marker>(); });
  engine.StartFirstScene();
  Marker* first = RunState::_Instance.get();
  ASSERT_NE(first, nullptr);
  SceneManagement::LoadScene("Jungle");
  engine.Frame();
  Marker* second = RunState::_Instance.get();
  ASSERT_NE(second, nullptr);
  // Compared with what the new scene holds and not with the first pointer, because the new
  // component may be given the same memory as the old.
  EXPECT_EQ(second, engine.Find("GameManager")->GetComponent<Marker>());
}

TEST(RunStaticsTest, AStaticThatWentAwayIsNoLongerReset) {
  int goneResets = 0, keptResets = 0;
  // Both callbacks capture locals of this test by reference, so neither may stay registered after
  // it ends.
  const RunStatics::Id gone = RunStatics::onReset([&] { ++goneResets; });
  const RunStatics::Id kept = RunStatics::onReset([&] { ++keptResets; });
  RunStatics::forget(gone);
  { RunStatic<int> shortLived{3}; }
  { SingletonSlot<Marker> shortLivedSlot; }
  RunStatic<int> living{5};
  living = 9;
  Engine engine;  // resets every static still registered; the ones gone must not be touched
  EXPECT_EQ(goneResets, 0);
  EXPECT_EQ(keptResets, 1);
  EXPECT_EQ(living.get(), 5) << "a static still living starts afresh with the engine";
  // Otherwise the next Engine built in this process would call it and write to a counter that no
  // longer exists.
  RunStatics::forget(kept);
}

TEST(EngineCurrentTest, WhenASecondEngineEndsTheFirstIsCurrentAgain) {
  Engine outer;
  {
    Engine inner;
    EXPECT_EQ(Engine::currentOrNull(), &inner);
  }
  EXPECT_EQ(Engine::currentOrNull(), &outer);
  // Written through the static interface and read back from the outer engine's own store, which
  // shows where the static calls now go.
  PlayerPrefs::SetInt("HightScore", 40);
  EXPECT_EQ(outer.prefs().GetInt("HightScore"), 40);

  auto other = std::make_unique<Engine>();
  // The other engine is newer and was current until this call, so running a frame is enough to
  // take over.
  outer.Frame();  // the outer engine runs, so it is current again
  other.reset();
  EXPECT_EQ(Engine::currentOrNull(), &outer) << "ending an engine that is not current changes nothing";
}
