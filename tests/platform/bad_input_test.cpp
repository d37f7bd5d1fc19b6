// Faulty scene data and misuse never stop the game: each logs an error line and play goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine.h"

using namespace eng;

namespace {

// Makes wrong calls on the engine and checks that frames still run afterwards. Counter is the
// probe: its Awake, Start and Update all add to one number, which tells a test whether scripts
// ran, while errorCount tallies the error lines in the log. The table expects at least one error
// from each misuse and a bystander that keeps running; the later tests cover a component that must
// never run, misuse that must stay silent, and the one misuse that ends the process.
class Counter : public Component {
  ENG_COMPONENT(Counter)
 public:
  // Shared by all Counters in the process, so a test resets it before relying on it, and the sum
  // can include Counters that a misuse adds.
  static inline int steps = 0;
  void Awake() override { ++steps; }
  void Start() override { ++steps; }
  void Update() override { ++steps; }
};

int errorCount() {
  int n = 0;
  for (auto& l : Debug::lines())
    if (l.level == LogLevel::Error) ++n;
  return n;
}

// The co_await is what makes this function a coroutine and gives StartCoroutine a routine that
// still has a frame to wait for.
Routine never() { co_await NextFrame(); }

}  // namespace

TEST(BadInputTest, EveryMisuseIsLoggedAndTheFrameGoesOn) {
  struct Row {
    const char* name;
    std::function<void(Engine&)> misuse;
  };
  const Row rows[] = {
      {"an operation that does not exist",
       [](Engine& e) { e.CreateObject("GameManager")->AddComponent<Counter>()->call("LoadLevel99"); }},
      {"a message nobody answers", [](Engine& e) { e.CreateObject("menu")->SendMessage("RewardSuccess", {}, true); }},
      {"a component added to a destroyed object",
       [](Engine& e) {
         // The pointer is used again after Destroy, which works because the object stays in memory
         // for the rest of the frame.
         GameObject* o = e.CreateObject("dead dino");
         e.Destroy(o);
         o->AddComponent<Counter>();
       }},
      {"a child made under a destroyed parent",
       [](Engine& e) {
         GameObject* o = e.CreateObject("dead herd");
         e.Destroy(o);
         GameObject* calf = e.CreateObject("calf", o);
         // The child is still created, but at the top level instead of under an object that is
         // about to go.
         EXPECT_EQ(calf->parent(), nullptr);
       }},
      {"an object made the child of its own child",
       [](Engine& e) {
         GameObject* a = e.CreateObject("a");
         GameObject* b = e.CreateObject("b", a);
         // Accepting this would close a loop of parents, so the call is refused and a keeps having
         // no parent.
         a->SetParent(b);
         EXPECT_EQ(a->parent(), nullptr);
       }},
      {"a routine started on a switched-off object",
       [](Engine& e) {
         auto* c = e.CreateObject("panel")->AddComponent<Counter>();
         c->gameObject()->SetActive(false);
         c->StartCoroutine(never());
       }},
      {"an empty template", [](Engine& e) { EXPECT_EQ(e.Instantiate(Prefab{}), nullptr); }},
      {"a template that does not exist", [](Engine&) { EXPECT_EQ(Resources::Instantiate("PlayerVehicles/Nope"), nullptr); }},
      {"a text table that does not exist", [](Engine&) { EXPECT_FALSE(Resources::LoadText("fr").has_value()); }},
      {"a picture that does not exist", [](Engine&) { EXPECT_EQ(Resources::LoadPicture("My/Textrues/99"), nullptr); }},
      {"a clip that does not exist", [](Engine&) { EXPECT_EQ(Resources::LoadClip("roar"), nullptr); }},
      {"a layer past 31", [](Engine& e) { e.CreateObject("x")->setLayer(40); }},
      {"a layer name that does not exist", [](Engine&) { EXPECT_EQ(maskOf({"NoSuchLayer"}), 0u); }},
      {"a negative time scale",
       [](Engine& e) {
         Time::setTimeScale(-1.0f);
         EXPECT_EQ(e.time().timeScale, 1.0f);
       }},
      {"a time scale that is not a number",
       [](Engine& e) {
         // NaN compares false with everything, so a test for values below 0 would let it through;
         // the old scale of 1 must survive.
         Time::setTimeScale(std::numeric_limits<float>::quiet_NaN());
         EXPECT_EQ(e.time().timeScale, 1.0f);
       }},
      {"a quality level that does not exist", [](Engine& e) { e.app().setQualityLevel(17); }},
      {"a build list with no scenes", [](Engine& e) { e.StartFirstScene(); }},
      {"a build index past the end", [](Engine& e) { e.scenes().LoadScene(5); }},
  };
  for (const Row& r : rows) {
    // A new engine for each row keeps the damage of one misuse from hiding or causing that of the
    // next.
    Engine engine;
    Counter::steps = 0;
    auto* bystander = engine.CreateObject("bystander")->AddComponent<Counter>();
    // Cleared after the bystander is made, so errorCount sees only lines from the misuse onwards.
    Debug::clear();
    r.misuse(engine);
    EXPECT_GE(errorCount(), 1) << r.name;
    // Read after the misuse, which may itself have stepped a Counter through Awake.
    int before = Counter::steps;
    engine.RunFrames(3);
    // Three frames give the bystander at least three Updates. Its Start or other Counters may add
    // more, hence no exact number.
    EXPECT_GE(Counter::steps, before + 3) << "the scene plays on: " << r.name;
    EXPECT_TRUE(bystander->alive()) << r.name;
  }
}

TEST(BadInputTest, AComponentAddedToADestroyedObjectNeverRuns) {
  Engine engine;
  GameObject* o = engine.CreateObject("dead dino");
  engine.Destroy(o);
  Counter::steps = 0;
  Ref<Counter> late(o->AddComponent<Counter>());
  // AddComponent on a destroyed object can be called without harm, but the Ref made from its
  // result is empty, so callers can test for it.
  EXPECT_FALSE(late);
  engine.RunFrames(3);
  EXPECT_EQ(Counter::steps, 0);
  EXPECT_TRUE(engine.allObjects().empty());
}

TEST(BadInputTest, HarmlessMisuseIsQuietlyIgnored) {
  Engine engine;
  Debug::clear();
  auto* c = engine.CreateObject("deer")->AddComponent<Counter>();
  // The casts choose the overload; a bare nullptr would fit both pointer types.
  engine.Destroy(static_cast<GameObject*>(nullptr));
  engine.Destroy(static_cast<Component*>(nullptr));
  engine.Destroy(c->gameObject());
  engine.Destroy(c->gameObject());  // twice in one frame
  // No frame has run since the object was destroyed, so c can still be passed in; the delayed
  // destroy and the Invoke both have to be ignored without an error line.
  engine.Destroy(c, 1.0f);
  c->Invoke("Update", 0.0f);
  c->gameObject()->SetActive(true);
  engine.DontDestroyOnLoad(nullptr);
  EXPECT_EQ(engine.Find("deer"), nullptr);
  EXPECT_EQ(engine.FindWithTag("NoSuchTag"), nullptr);
  EXPECT_TRUE(engine.FindGameObjectsWithTag("").empty());
  EXPECT_EQ(engine.FindComponentByTypeName("NoSuchClass"), nullptr);
  // NaN and -1 each count as 0 s, so after the two good frames the clock reads exactly twice the
  // frame time.
  engine.Frame(std::numeric_limits<float>::quiet_NaN());
  engine.Frame(-1.0f);
  engine.RunFrames(2);
  EXPECT_EQ(engine.time().time, 2.0 * engine.options().frameTime) << "bad frame times count as no time";
  EXPECT_EQ(Arg("abc").asInt(), 0);
  EXPECT_EQ(Arg("12").asInt(), 12);
  // 3e9 is above the largest int, 2147483647, and a plain cast from such a float is undefined in
  // C++.
  EXPECT_EQ(Arg(3e9f).asInt(), std::numeric_limits<int>::max()) << "a huge float saturates instead of overflowing";
  EXPECT_EQ(Arg(-3e9f).asInt(), std::numeric_limits<int>::min());
  EXPECT_EQ(Arg(std::numeric_limits<float>::quiet_NaN()).asInt(), 0);
  EXPECT_EQ(Arg().asObject(), nullptr);
  EXPECT_EQ(errorCount(), 0);
}

TEST(BadInputDeathTest, AFacadeUsedWithNoEngineStopsWithAClearMessage) {
  // With an engine still current the call below would succeed and the death test would fail for
  // the wrong reason.
  ASSERT_EQ(Engine::currentOrNull(), nullptr);
  // The call runs in a child process, so its end does not stop the test run; the text is matched
  // against the child's error output.
  EXPECT_DEATH(PlayerPrefs::GetInt("HightScore"), "no engine is running");
}
