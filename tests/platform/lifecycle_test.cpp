// The engine's lifecycle order, time, delayed calls, routines, removals and stale handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

using namespace eng;

namespace {

// The tests drive an engine by hand, one frame or a span of seconds at a time, and compare what
// its components recorded with what should have happened. Many of those components append
// "label.Step" strings to this shared list in the order the engine calls them, so comparing the
// whole list proves the order of steps and also that nothing extra ran. The list is global and
// outlives any one engine: the fixture empties it before its tests, and the table-driven tests
// that read it empty it themselves. Tests often clear it again after setup, so that only the steps
// under test remain.
std::vector<std::string> journal;

class Probe : public Component {
  ENG_COMPONENT(Probe)
  ENG_OPERATIONS
 public:
  std::string label;
  int fixedSteps = 0;
  int pings = 0;
  // -1 means PingWith has not run. It must differ from 0, because a delayed call that carries no
  // argument delivers 0.
  int pinged = -1;
  void Awake() override { journal.push_back(label + ".Awake"); }
  void OnEnable() override { journal.push_back(label + ".OnEnable"); }
  void Start() override { journal.push_back(label + ".Start"); }
  void Update() override { journal.push_back(label + ".Update"); }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void FixedUpdate() override { ++fixedSteps; }
  void OnDisable() override { journal.push_back(label + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
  void Ping() { ++pings; }
  void PingWith(int v) { pinged = v; }
};

// Links the strings used by Invoke, SendMessage and call to member functions. The table is a
// function-local static, built on first use and shared by all probes. A new method that tests want
// to reach by name has to be listed here as well.
const OperationTable* Probe::operations() const {
  static const OperationTable table = OperationTable::of<Probe>({{"Ping", &Probe::Ping}, {"PingWith", &Probe::PingWith}});
  return &table;
}

// The label is set only after AddComponent returns. Inside a Build or a scene builder waking is
// held back, so Awake already sees the label; elsewhere the probe may wake first and journal an
// empty one. Tests that check Awake entries therefore create their probes inside a builder.
Probe* addProbe(Engine& e, const std::string& label, GameObject* parent = nullptr) {
  auto* p = e.CreateObject(label, parent)->AddComponent<Probe>();
  p->label = label;
  return p;
}

// GoogleTest constructs a new fixture for each test, so the engine starts fresh without any reset,
// while the global journal has to be emptied in SetUp.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

// Keeps the journal entries that end in the suffix, in order: ".Start" keeps "a.Start" and drops
// "a.Awake". The length check must come first, since the unsigned subtraction would wrap for an
// entry shorter than the suffix and compare would throw.
std::vector<std::string> only(const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& j : journal)
    if (j.size() >= suffix.size() && j.compare(j.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(j);
  return out;
}

}  // namespace

TEST_F(LifecycleTest, SceneWakesEveryObjectBeforeAnyStartAndStartsBeforeFirstFrame) {
  engine.scenes().addScene("A", [](Engine& e) {
    addProbe(e, "a");
    addProbe(e, "b");
  });
  engine.StartFirstScene();
  // Awake and OnEnable run as a pair for one object before the next object wakes; they are not two
  // passes over the scene. No Start appears, because starting waits for a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  journal.clear();
  engine.Frame();
  // Within a frame the steps are passes: both Starts come before either Update, and both Updates
  // before either LateUpdate, in creation order.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivatedAndEnableRunsEveryTime) {
  Probe* p = nullptr;
  engine.Build([&](Engine& e) {
    p = addProbe(e, "panel");
    // This has to happen inside the build, while waking is still held back. After the build the
    // probe would already have woken.
    p->gameObject()->SetActive(false);
  });
  engine.Frame();
  EXPECT_TRUE(journal.empty());
  p->gameObject()->SetActive(true);
  p->gameObject()->SetActive(false);
  p->gameObject()->SetActive(true);
  // Three switches give one Awake but two OnEnables, and they run inside SetActive itself, with no
  // frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "panel.OnDisable", "panel.OnEnable"}));
  journal.clear();
  engine.Frame();
  // The probe was enabled twice before this frame, yet it starts once.
  EXPECT_EQ(only(".Start").size(), 1u);
}

TEST_F(LifecycleTest, ChildOfInactiveParentGetsNoSteps) {
  Probe* parent = addProbe(engine, "parent");
  Probe* child = addProbe(engine, "child", parent->gameObject());
  parent->gameObject()->SetActive(false);
  // Drops the entries from waking and from switching the parent off, so that only the frame's own
  // steps could show up below.
  journal.clear();
  engine.Frame();
  EXPECT_TRUE(journal.empty());
  // An object's own flag and its effective state are separate. The parent's switch changes only
  // the effective one, so the child comes back by itself once the parent is on again.
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_EQ(engine.Find("child"), nullptr);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
  struct Row {
    float scale;
    int stepsPerSecond;
  };
  // Normal play, half speed, the vehicle scenes' 1.2, the mountain level's pause at 0.2, a pause.
  for (Row row : {Row{1.0f, 50}, Row{0.5f, 25}, Row{1.2f, 60}, Row{0.2f, 10}, Row{0.0f, 0}}) {
    Engine e;
    Probe* p = addProbe(e, "p");
    e.time().timeScale = row.scale;
    // Sixty default frames make one real second, so the expected count is the scale divided by the
    // 0.02 second step: 1.2 / 0.02 = 60, and 0.2 / 0.02 = 10. The tolerance of one step allows for
    // rounding in the added-up time.
    e.RunFrames(60);
    EXPECT_NEAR(p->fixedSteps, row.stepsPerSecond, 1) << "time scale " << row.scale;
  }
}

TEST_F(LifecycleTest, DelayedCallsRunInScaledTimeAndStopAtScaleZero) {
  Probe* p = addProbe(engine, "p");
  p->Invoke("Ping", 1.0f);
  // 59 frames are about 0.983 seconds, just short of the delay. The two frames that follow bring
  // it to about 1.017, which leaves a frame to spare for rounding.
  engine.RunFrames(59);
  EXPECT_EQ(p->pings, 0);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  engine.RunFrames(2);
  EXPECT_EQ(p->pings, 1);
  EXPECT_FALSE(p->IsInvoking("Ping"));

  p->InvokeRepeating("Ping", 0.5f, 0.5f);
  engine.time().timeScale = 0.0f;
  // Two real seconds would be enough for several repeats if the schedule followed real time.
  engine.RunFrames(120);
  EXPECT_EQ(p->pings, 1);
  engine.time().timeScale = 1.0f;
  // 61 frames give about 1.017 scaled seconds, so the repeats due at 0.5 and 1.0 both fire and
  // raise the count from 1 to 3.
  engine.RunFrames(61);
  EXPECT_EQ(p->pings, 3);
  p->CancelInvoke("Ping");
  engine.RunFrames(60);
  EXPECT_EQ(p->pings, 3);
}

// Pings once when the wait is over and once more a frame later, so the count shows which wait the
// routine has passed. It holds a bare pointer to the probe, which works because the engine ends
// the routine along with the probe's object.
Routine countAfter(Probe* p, double seconds) {
  co_await WaitSeconds(seconds);
  p->Ping();
  co_await NextFrame();
  p->Ping();
}

TEST_F(LifecycleTest, RoutinesWaitScaledSecondsAndEndWithTheirObject) {
  Probe* p = addProbe(engine, "p");
  p->StartCoroutine(countAfter(p, 0.5));
  // 29 frames reach about 0.483 seconds and the 30th reaches 0.5, so the routine has to resume on
  // exactly that frame.
  engine.RunFrames(29);
  EXPECT_EQ(p->pings, 0);
  engine.Frame();
  EXPECT_EQ(p->pings, 1);
  engine.Frame();
  EXPECT_EQ(p->pings, 2);
  // A routine that runs to its end is dropped from the count without being stopped.
  EXPECT_EQ(engine.routineCount(), 0u);

  Probe* q = addProbe(engine, "q");
  q->StartCoroutine(countAfter(q, 0.0));
  EXPECT_EQ(q->pings, 0) << "a wait of 0 seconds resumes on the next frame";
  // Destroyed before any frame has run, so the pending wait has nothing to resume and the routine
  // must leave the count.
  engine.Destroy(q->gameObject());
  engine.RunFrames(3);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedObjectsReadAbsentAtOnceAndHandlesNeverDangle) {
  Probe* p = addProbe(engine, "p");
  Probe* child = addProbe(engine, "child", p->gameObject());
  Ref<GameObject> handle(p->gameObject());
  Ref<Probe> childHandle(child);
  // Destroying the parent takes the child along. Both handles read as empty straight away,
  // although the memory is released only during the next frame.
  engine.Destroy(p->gameObject());
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(engine.Find("p"), nullptr);
  engine.Frame();  // memory freed here
  // After the frame the bare pointers p and child must not be used any more; the handles can still
  // be asked and answer null.
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(childHandle.get(), nullptr);
  // Both the parent's probe and the child's get their OnDestroy.
  EXPECT_EQ(only(".OnDestroy").size(), 2u);
}

TEST_F(LifecycleTest, ADelayedRemovalKeepsTheEarliestDueTime) {
  struct Row {
    const char* name;
    bool component;  // remove the component rather than its object
    float first, second;
    float gone;  // scaled seconds after which it has been removed
  };
  // The first two rows rule out both simple policies: letting the last request win would fail
  // "sooner, then later", and letting the first win would fail "later, then sooner".
  const Row rows[] = {
      {"sooner, then later", false, 1.0f, 5.0f, 1.0f},
      {"later, then sooner", false, 5.0f, 1.0f, 1.0f},
      {"later, then at once", false, 5.0f, 0.0f, 0.0f},
      {"the same delay twice", false, 2.0f, 2.0f, 2.0f},
      {"a component, later then sooner", true, 5.0f, 1.0f, 1.0f},
  };
  for (const Row& r : rows) {
    Engine e;
    Probe* p = addProbe(e, "carcass");
    // Ref<Object> serves as a common handle, so the same checks cover the removal of a component
    // and of a whole object.
    Ref<Object> handle = r.component ? Ref<Object>(p) : Ref<Object>(p->gameObject());
    auto remove = [&](float delay) {
      if (r.component) e.Destroy(p, delay);
      else e.Destroy(p->gameObject(), delay);
    };
    remove(r.first);
    remove(r.second);
    if (r.gone > 0.0f) {
      // Looks 0.05 seconds before the due time and, after the next run, 0.05 seconds past it. For
      // a removal due at 1.0 that is 0.95 and then 1.05, about three default frames to either
      // side, so frame rounding cannot flip the result.
      e.RunSeconds(r.gone - 0.05);
      EXPECT_TRUE(handle) << r.name;
    } else {
      // A delay of zero needs no frame: the handle is already empty when Destroy returns, even
      // though a 5 second removal was pending.
      EXPECT_FALSE(handle) << r.name;
    }
    e.RunSeconds(0.1);
    EXPECT_FALSE(handle) << r.name;
    if (r.component) {
      EXPECT_TRUE(e.Find("carcass")) << "the object stays: " << r.name;
    }
  }
}

TEST_F(LifecycleTest, ADelayedRemovalWaitsWhileTimeIsStopped) {
  Probe* p = addProbe(engine, "carcass");
  Ref<GameObject> handle(p->gameObject());
  engine.Destroy(p->gameObject(), 1.0f);
  engine.time().timeScale = 0.0f;
  // Ten real seconds add no scaled time, so the full 1.0 second is still to run when the scale is
  // restored, and the 1.05 seconds below cover it.
  engine.RunSeconds(10.0);
  EXPECT_TRUE(handle);
  engine.time().timeScale = 1.0f;
  engine.RunSeconds(1.05);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ADestroyedComponentIsAbsentForEveryReaderAtOnce) {
  Probe* p = addProbe(engine, "deer");
  p->gameObject()->setTag("Flesh");
  Ref<Probe> handle(p);
  engine.Frame();
  engine.Destroy(p);
  EXPECT_FALSE(handle);
  // The bare pointer can still be read here because no frame has run since Destroy. The lookups
  // below must skip the component although its memory is still there.
  EXPECT_FALSE(p->isActiveAndEnabled());
  EXPECT_EQ(p->gameObject()->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(p->gameObject()->GetComponentByName("Probe"), nullptr);
  // Passing true includes inactive components, but a destroyed one counts as absent, not as
  // inactive.
  EXPECT_EQ(engine.FindObjectOfType<Probe>(true), nullptr);
  EXPECT_EQ(engine.FindComponentByTypeName("Probe", true), nullptr);
  EXPECT_EQ(engine.FindWithTag("Flesh"), p->gameObject()) << "its object lives on";
}

TEST_F(LifecycleTest, AMessageReachesItsOperationWithItsArgumentAndAnUnknownOneIsLogged) {
  Probe* p = addProbe(engine, "p");
  // The return value tells whether an operation of that name was found, and the argument arrives
  // as the method's int.
  EXPECT_TRUE(p->gameObject()->SendMessage("PingWith", Arg(7)));
  EXPECT_EQ(p->pinged, 7);
  // The debug log is shared, so it is emptied first; otherwise an earlier line could satisfy the
  // check below.
  Debug::clear();
  EXPECT_FALSE(p->gameObject()->SendMessage("Nope", {}, true));
  EXPECT_FALSE(Debug::lines().empty());
  EXPECT_FALSE(p->call("Nope"));
}

TEST_F(LifecycleTest, FindingByNameTagAndClassSeesOnlyActiveObjects) {
  for (int i = 0; i < 3; ++i) {
    Probe* p = addProbe(engine, "flesh" + std::to_string(i));
    p->gameObject()->setTag("Flesh");
  }
  // The middle one is switched off, so a search that simply stopped at the first inactive object
  // would find one match instead of two.
  engine.Find("flesh1")->SetActive(false);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Flesh").size(), 2u);
  // With several matches, the single lookup returns the first active one in creation order.
  EXPECT_EQ(engine.FindWithTag("Flesh")->name(), "flesh0");
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 2u);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 3u);
  EXPECT_NE(engine.FindComponentByTypeName("Probe"), nullptr);
}

// Runs seven ways of finding against three states of a child and its parent. All seven must agree,
// so a lookup that tests only the object's own flag fails the last row.
TEST(FindingTest, AnObjectSwitchedOffOrUnderASwitchedOffParentIsNotFound) {
  struct Row {
    const char* name;
    bool parentActive, selfActive;
    bool found;
  };
  const Row rows[] = {
      {"active under an active parent", true, true, true},
      {"switched off itself", true, false, false},
      {"under a switched-off parent", false, true, false},
  };
  // Reduces each lookup to yes or no, so that one expected value per row fits both those that
  // return a single result and those that return a list.
  struct Finder {
    const char* name;
    std::function<bool(Engine&, GameObject*)> finds;
  };
  const Finder finders[] = {
      {"by name", [](Engine& e, GameObject* o) { return e.Find("Waypoint3") == o; }},
      {"by tag", [](Engine& e, GameObject* o) { return e.FindWithTag("Flesh") == o; }},
      {"all by tag", [](Engine& e, GameObject*) { return e.FindGameObjectsWithTag("Flesh").size() == 1; }},
      {"by class", [](Engine& e, GameObject*) { return e.FindObjectOfType<Probe>() != nullptr; }},
      {"all by class", [](Engine& e, GameObject*) { return e.FindObjectsOfType<Probe>().size() == 1; }},
      {"by class name", [](Engine& e, GameObject*) { return e.FindComponentByTypeName("Probe") != nullptr; }},
      {"in the parent's children",
       [](Engine&, GameObject* o) { return o->parent()->GetComponentInChildren<Probe>() != nullptr; }},
  };
  for (const Row& r : rows) {
    Engine e;
    // The group has no tag and no probe, so the child is the only possible match and the list
    // lookups can compare with exactly 1.
    GameObject* group = e.CreateObject("Waypoints");
    Probe* p = addProbe(e, "Waypoint3", group);
    p->gameObject()->setTag("Flesh");
    p->gameObject()->SetActive(r.selfActive);
    group->SetActive(r.parentActive);
    for (const Finder& f : finders) EXPECT_EQ(f.finds(e, p->gameObject()), r.found) << r.name << ", " << f.name;
    EXPECT_EQ(e.FindObjectOfType<Probe>(true), p) << "asked to include the inactive: " << r.name;
    EXPECT_EQ(e.FindComponentByTypeName("Probe", true), p) << r.name;
    EXPECT_EQ(group->FindChild("Waypoint3"), p->gameObject()) << "a child is reached by name even when off: " << r.name;
  }
}

namespace {

// Journals every step of one frame under its own label, physics steps included.
class Stepper : public Component {
  ENG_COMPONENT(Stepper)
  ENG_OPERATIONS
 public:
  std::string label;
  void Start() override { journal.push_back(label + ".Start"); }
  void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
  void Update() override { journal.push_back(label + ".Update"); }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnGUI() override { journal.push_back(label + ".OnGUI"); }
  void Called() { journal.push_back(label + ".Called"); }
};

const OperationTable* Stepper::operations() const {
  static const OperationTable table = OperationTable::of<Stepper>({{"Called", &Stepper::Called}});
  return &table;
}

// Creates its stepper on its first Update only, in the middle of a running frame. Setting the
// label afterwards is soon enough, because Stepper journals no Awake and its Start waits for the
// next frame.
class Spawner : public Component {
  ENG_COMPONENT(Spawner)
 public:
  Stepper* spawned = nullptr;
  void Update() override {
    if (spawned) return;
    spawned = engine().CreateObject("late")->AddComponent<Stepper>();
    spawned->label = "late";
  }
};

// Closing the panel cancels whatever it still had scheduled.
class Panel : public Component {
  ENG_COMPONENT(Panel)
  ENG_OPERATIONS
 public:
  int shown = 0;
  // CancelInvoke without a name drops all pending calls of this component, including ones due in
  // the same frame as Close itself.
  void Close() { CancelInvoke(); }
  void ShowBackBtn() { ++shown; }
};

const OperationTable* Panel::operations() const {
  static const OperationTable table =
      OperationTable::of<Panel>({{"Close", &Panel::Close}, {"ShowBackBtn", &Panel::ShowBackBtn}});
  return &table;
}

class Leaver : public Component {
  ENG_COMPONENT(Leaver)
 public:
  // These handles are static so that the test can still ask them after the Leaver has been freed.
  static inline Ref<GameObject> debris;
  static inline Ref<Probe> lateProbe;
  void OnDestroy() override {
    // A parting effect, built under the object that is going away.
    debris = engine().CreateObject("debris", gameObject());
    lateProbe = gameObject()->AddComponent<Probe>();
  }
};

// The label is taken by value because the coroutine keeps its own copy across the wait. A
// reference would point at the caller's temporary string, which is gone by the time the routine
// resumes.
Routine journalNextFrame(std::string label) {
  co_await NextFrame();
  journal.push_back(label + ".Resumed");
}

}  // namespace

TEST_F(LifecycleTest, OneFrameRunsPhysicsThenFrameStepsThenCallsAndRoutinesThenLateThenGui) {
  Stepper* s = nullptr;
  engine.Build([&](Engine& e) {
    s = e.CreateObject("s")->AddComponent<Stepper>();
    s->label = "s";
  });
  s->Invoke("Called", 0.0f);
  s->StartCoroutine(journalNextFrame("s"));
  // One frame of 0.02 seconds holds exactly one physics step. A default frame of 1/60 second is
  // shorter than a step, so FixedUpdate would be missing from this first frame.
  engine.Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.Start", "s.FixedUpdate", "s.Update", "s.Called", "s.Resumed",
                                               "s.LateUpdate", "s.OnGUI"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringAFrameStartsOnlyBeforeItsOwnFirstFrame) {
  auto* spawner = engine.CreateObject("spawner")->AddComponent<Spawner>();
  engine.Frame();
  EXPECT_TRUE(journal.empty()) << "no step of the new component runs in the frame that made it";
  engine.Frame();
  // Ends the test here if nothing was spawned, before the journal is read by position.
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(journal.front(), "late.Start");
  // Two default frames add up to about 0.033 seconds, enough for one physics step, and Start must
  // come before even that one.
  EXPECT_EQ(journal[1], "late.FixedUpdate");
}

TEST_F(LifecycleTest, ACallCancelledByAnEarlierCallOfTheSameFrameNeverRuns) {
  auto* panel = engine.CreateObject("panel")->AddComponent<Panel>();
  // All three calls fall due at 1.0 and run in the order they were scheduled, so Close has to be
  // scheduled first. Its cancelling must also reach calls already due in that frame, not just
  // later ones.
  panel->Invoke("Close", 1.0f);
  panel->Invoke("ShowBackBtn", 1.0f);
  panel->InvokeRepeating("ShowBackBtn", 1.0f, 1.0f);
  // Long enough for the repeating call to have fired several times had it survived.
  engine.RunSeconds(3.0);
  EXPECT_EQ(panel->shown, 0);
  EXPECT_FALSE(panel->IsInvoking("ShowBackBtn"));
}

// The flag is written through a pointer to a local of the test, so that local has to outlive the
// frames that run the routine.
Routine stopAllAndGoOn(Probe* p, bool* reachedAfterStop) {
  co_await NextFrame();
  p->StopAllCoroutines();
  *reachedAfterStop = true;  // the rest of this stretch still runs; the next wait never resumes
  co_await NextFrame();
  p->Ping();
}

// Stops itself before its first wait, so the engine must cope with a stop that arrives before the
// routine has ever been suspended.
Routine stopInFirstStretch(Probe* p) {
  p->StopAllCoroutines();
  co_await NextFrame();
  p->Ping();
}

TEST_F(LifecycleTest, ARoutineThatStopsItselfEndsSafely) {
  Probe* p = addProbe(engine, "p");
  Probe* q = addProbe(engine, "q");
  bool reached = false;
  p->StartCoroutine(stopAllAndGoOn(p, &reached));
  q->StartCoroutine(stopInFirstStretch(q));
  // Two frames would be enough for both routines to reach their Ping, so four show that the waits
  // are really gone and not just late.
  engine.RunFrames(4);
  EXPECT_TRUE(reached);
  EXPECT_EQ(p->pings, 0);
  EXPECT_EQ(q->pings, 0);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(LifecycleTest, RoutinesAndDelayedCallsWaitWhileTimeIsStopped) {
  Probe* p = addProbe(engine, "p");
  p->StartCoroutine(countAfter(p, 1.0));
  // Scheduled without an argument for an operation that takes an int. When it fires, pinged
  // changes from -1 to 0.
  p->Invoke("PingWith", 2.0f);
  engine.time().timeScale = 0.0f;
  engine.RunSeconds(10.0);
  EXPECT_EQ(p->pings, 0);
  EXPECT_EQ(p->pinged, -1);
  engine.time().timeScale = 0.5f;
  // 2.1 real seconds at half speed are 1.05 scaled ones: past the routine's 1.0 second wait and
  // the frame after it, hence two pings, but short of the delayed call's 2.0. The next 2.0 real
  // seconds bring the total to 2.05.
  engine.RunSeconds(2.1);
  EXPECT_EQ(p->pings, 2) << "one scaled second is two real ones at half speed";
  EXPECT_EQ(p->pinged, -1);
  engine.RunSeconds(2.0);
  EXPECT_EQ(p->pinged, 0) << "a delayed call takes no argument";
}

TEST_F(LifecycleTest, ARoutineEndsWhenItsObjectIsSwitchedOff) {
  Probe* p = addProbe(engine, "p");
  p->StartCoroutine(countAfter(p, 0.1));
  p->gameObject()->SetActive(false);
  engine.RunSeconds(1.0);
  // Switching the object back on must not revive the old routine, whose 0.1 second wait would have
  // ended long before the check.
  p->gameObject()->SetActive(true);
  engine.RunSeconds(1.0);
  EXPECT_EQ(p->pings, 0);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(LifecycleTest, WhatAnOnDestroyStepAttachesToItsDyingObjectGoesWithIt) {
  auto* leaver = engine.CreateObject("dino")->AddComponent<Leaver>();
  Ref<Leaver> handle(leaver);
  engine.Destroy(leaver->gameObject());
  // Gives the engine time to run OnDestroy and to free what that step created, which did not exist
  // yet when Destroy was asked for.
  engine.RunFrames(2);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(Leaver::debris);
  EXPECT_FALSE(Leaver::lateProbe);
  EXPECT_EQ(engine.Find("debris"), nullptr);
  // Nothing is left at all: the debris child has not survived as a parentless object.
  EXPECT_TRUE(engine.allObjects().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectRunning) {
  Probe* a = addProbe(engine, "a");
  // A second Probe on the same object is a component of its own, which makes it possible to remove
  // one and keep the other.
  Probe* b = a->gameObject()->AddComponent<Probe>();
  b->label = "b";
  engine.Frame();
  journal.clear();
  engine.Destroy(b);
  EXPECT_EQ(a->gameObject()->GetComponents<Probe>().size(), 1u);
  engine.Frame();
  // The removed component gets its closing steps before the frame's Update and takes no part in
  // that frame, while its sibling runs as usual.
  EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, APanelSwitchedOnWhileATemplateIsBuiltWakesWhenTheBuildEnds) {
  Probe* panel = addProbe(engine, "panel");
  panel->gameObject()->SetActive(false);
  journal.clear();
  engine.Build([&](Engine& e) {
    addProbe(e, "button");
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(journal.empty()) << "nothing wakes inside the build";
  });
  // The panel had already woken outside the build, so it gets only OnEnable. Objects made in the
  // build wake first, then older ones switched on during it.
  EXPECT_EQ(journal, (std::vector<std::string>{"button.Awake", "button.OnEnable", "panel.OnEnable"}));
  EXPECT_TRUE(panel->isActiveAndEnabled());
}

namespace {

// Picks its weapon at start from what the loadout set in its own start.
class WeaponManager : public Component {
  ENG_COMPONENT(WeaponManager)
 public:
  int startWeaponIndex = 1;
  int picked = -1;
  // Components with a higher number start later within a frame. Loadout keeps the default, so its
  // Start has already changed the index when this one reads it.
  int startOrder() const override { return 100; }
  void Start() override { picked = startWeaponIndex; }
};

class Loadout : public Component {
  ENG_COMPONENT(Loadout)
 public:
  Ref<WeaponManager> manager;
  void Start() override {
    if (manager) manager->startWeaponIndex = 4;
  }
};

}  // namespace

// The manager is created first, so creation order alone would let it pick the default 1. Picking 4
// proves that the start order outranks creation order.
TEST_F(LifecycleTest, AComponentWithAHigherStartOrderStartsAfterTheOthersOfItsFrame) {
  WeaponManager* manager = nullptr;
  engine.Build([&](Engine& e) {
    manager = e.CreateObject("kit")->AddComponent<WeaponManager>();  // created first
    e.CreateObject("GunLock")->AddComponent<Loadout>()->manager = manager;
  });
  engine.Frame();
  EXPECT_EQ(manager->picked, 4);
}

namespace {

// Samples the same Time::deltaTime from two kinds of step, since its value depends on which step
// is asking.
class Clock : public Component {
  ENG_COMPONENT(Clock)
 public:
  std::vector<float> fixedDeltas, frameDeltas, unscaledDeltas;
  void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
  void Update() override {
    frameDeltas.push_back(Time::deltaTime());
    unscaledDeltas.push_back(Time::unscaledDeltaTime());
  }
};

}  // namespace

TEST_F(LifecycleTest, TimeReadsScaledInFrameStepsAndFixedInPhysicsSteps) {
  Clock* clock = engine.CreateObject("clock")->AddComponent<Clock>();
  Time::setTimeScale(0.5f);
  engine.RunFrames(30);
  // Half speed halves the delta that frame steps see, to 0.5 / 60, while physics steps below still
  // read the full 0.02. A slower game gets fewer physics steps, not shorter ones.
  EXPECT_FLOAT_EQ(clock->frameDeltas.back(), 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(clock->unscaledDeltas.back(), 1.0f / 60.0f);
  ASSERT_FALSE(clock->fixedDeltas.empty());
  for (float d : clock->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
  EXPECT_NEAR(Time::time(), 0.25f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-4f);
  // 0.25 scaled seconds hold twelve whole steps of 0.02, which is 0.24. The tolerance is a little
  // over one step.
  EXPECT_NEAR(Time::fixedTime(), 0.24f, 0.021f);
  EXPECT_EQ(Time::frameCount(), 30);

  Time::setTimeScale(0.0f);
  std::size_t fixedBefore = clock->fixedDeltas.size();
  // Update keeps running during a pause, with a delta of 0, but no physics step does. Real time
  // moves on by another half second to 1.0.
  engine.RunFrames(30);
  EXPECT_EQ(clock->frameDeltas.back(), 0.0f);
  EXPECT_EQ(clock->fixedDeltas.size(), fixedBefore);
  EXPECT_NEAR(Time::time(), 0.25f, 1e-4f) << "game time stands still";
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
}

namespace {

class Waiter : public Component {
  ENG_COMPONENT(Waiter)
 public:
  std::vector<int> resumedAt;
  bool started = false;
  void Update() override {
    if (started) return;
    started = true;
    StartCoroutine(waitForAlreadyTrue());
  }
  // Neither wait has anything to wait for: the condition is already true and there is no load.
  // Each must still cost one frame.
  Routine waitForAlreadyTrue() {
    co_await WaitUntil([] { return true; });
    resumedAt.push_back(Time::frameCount());
    co_await WaitForLoad(nullptr);
    resumedAt.push_back(Time::frameCount());
  }
};

}  // namespace

TEST_F(LifecycleTest, AConditionAlreadyTrueStillResumesOnTheNextFrame) {
  Waiter* w = engine.CreateObject("waiter")->AddComponent<Waiter>();
  engine.RunFrames(4);
  // The routine begins in the Update of frame 1, which comes before that frame's routines are
  // resumed. Resuming on 2 and 3 shows that a wait already satisfied is not cut short within the
  // same frame.
  EXPECT_EQ(w->resumedAt, (std::vector<int>{2, 3}));
}

// Each row is checked at four moments: after loading, after one frame, right after the missing
// switch is turned on, and after another frame. The two kinds of switch differ: an inactive object
// or parent holds back Awake, while a disabled component still wakes and lacks only OnEnable and
// Start.
TEST(SceneLifecycleTest, EachComponentWakesEnablesAndStartsWhenItsObjectFirstLives) {
  struct Row {
    const char* name;
    bool parentActive, selfActive, enabled;
    std::vector<std::string> atLoad, firstFrame;
    std::function<void(Probe*)> switchOn;
    std::vector<std::string> atSwitch, nextFrame;
  };
  const std::vector<std::string> none;
  const std::vector<std::string> woken{"x.Awake", "x.OnEnable"};
  const std::vector<std::string> running{"x.Start", "x.Update", "x.LateUpdate"};
  const Row rows[] = {
      {"an active object", true, true, true, woken, running, [](Probe*) {}, none,
       {"x.Update", "x.LateUpdate"}},
      {"an object switched off in the scene", true, false, true, none, none,
       [](Probe* p) { p->gameObject()->SetActive(true); }, woken, running},
      {"a child of a switched-off panel", false, true, true, none, none,
       [](Probe* p) { p->gameObject()->parent()->SetActive(true); }, woken, running},
      {"a switched-off component", true, true, false, {"x.Awake"}, none, [](Probe* p) { p->setEnabled(true); },
       {"x.OnEnable"}, running},
  };
  for (const Row& r : rows) {
    journal.clear();
    Engine e;
    Probe* probe = nullptr;
    e.scenes().addScene("MainMenu", [&](Engine& s) {
      GameObject* panel = s.CreateObject("LevelSelect");
      panel->SetActive(r.parentActive);
      probe = addProbe(s, "x", panel);
      probe->gameObject()->SetActive(r.selfActive);
      probe->setEnabled(r.enabled);
    });
    e.StartFirstScene();
    EXPECT_EQ(journal, r.atLoad) << r.name;
    journal.clear();
    e.Frame();
    EXPECT_EQ(journal, r.firstFrame) << r.name;
    journal.clear();
    r.switchOn(probe);
    EXPECT_EQ(journal, r.atSwitch) << r.name;
    journal.clear();
    e.Frame();
    EXPECT_EQ(journal, r.nextFrame) << r.name;
    journal.clear();
    // Three more frames catch a Start that is repeated after the switch.
    e.RunFrames(3);
    EXPECT_TRUE(only(".Start").empty()) << "start runs once: " << r.name;
  }
}

namespace {

// A result panel that hides itself as it wakes, to be opened later by the level manager.
class SelfHidingPanel : public Component {
  ENG_COMPONENT(SelfHidingPanel)
 public:
  int awakes = 0, enables = 0, starts = 0, updates = 0;
  void Awake() override {
    ++awakes;
    // Switches the object off between Awake and OnEnable, so the engine has to look at the active
    // state again after Awake and not decide on enabling beforehand.
    gameObject()->SetActive(false);
  }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

}  // namespace

TEST(SceneLifecycleTest, APanelThatHidesItselfOnWakingIsNeitherEnabledNorSteppedUntilShown) {
  Engine engine;
  SelfHidingPanel* panel = nullptr;
  engine.scenes().addScene("Jungle", [&](Engine& e) { panel = e.CreateObject("LevelCompletPanel")->AddComponent<SelfHidingPanel>(); });
  engine.StartFirstScene();
  engine.RunFrames(3);
  EXPECT_EQ(panel->awakes, 1);
  EXPECT_EQ(panel->enables, 0);
  EXPECT_EQ(panel->starts, 0);
  EXPECT_EQ(panel->updates, 0);
  EXPECT_FALSE(panel->isActiveAndEnabled());

  // Showing the panel must not wake it again, since Awake would hide it once more. It is enabled
  // here and then started and updated within a single frame.
  panel->gameObject()->SetActive(true);
  engine.Frame();
  EXPECT_EQ(panel->awakes, 1);
  EXPECT_EQ(panel->enables, 1);
  EXPECT_EQ(panel->starts, 1);
  EXPECT_EQ(panel->updates, 1);
}

namespace {

// Journals the engine parts' own steps beside the components'.
class JournalModule : public EngineModule {
 public:
  explicit JournalModule(Engine&) {}
  void fixedStep(float) override { journal.push_back("module.fixedStep"); }
  void update(float) override { journal.push_back("module.update"); }
  void lateUpdate() override { journal.push_back("module.lateUpdate"); }
  void render() override { journal.push_back("module.render"); }
  void sceneUnloading() override { journal.push_back("module.sceneUnloading"); }
  void sceneLoaded() override { journal.push_back("module.sceneLoaded"); }
};

class FullStepper : public Component {
  ENG_COMPONENT(FullStepper)
 public:
  std::string label;
  bool leaveScene = false;
  void Awake() override { journal.push_back(label + ".Awake"); }
  void FixedUpdate() override { journal.push_back(label + ".FixedUpdate"); }
  void Update() override {
    journal.push_back(label + ".Update");
    // The request comes in the middle of a frame, but the switch waits for the frame's end, so
    // this component still gets its late, rendering and GUI steps.
    if (leaveScene) SceneManagement::LoadScene("MainMenu");
  }
  void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
  void OnPreRender() override { journal.push_back(label + ".OnPreRender"); }
  void OnGUI() override { journal.push_back(label + ".OnGUI"); }
  void OnPostRender() override { journal.push_back(label + ".OnPostRender"); }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Used inside scene builders, where waking is held back until the label is set; that is how
// "menu.Awake" gets its name.
FullStepper* addStepper(Engine& e, const std::string& label) {
  auto* s = e.CreateObject(label)->AddComponent<FullStepper>();
  s->label = label;
  return s;
}

}  // namespace

TEST(FrameOrderTest, AFrameEndsWithRenderingThenRemovalsThenTheSceneSwitch) {
  journal.clear();
  Engine engine;
  engine.module<JournalModule>();
  FullStepper* hunter = nullptr;
  FullStepper* carcass = nullptr;
  engine.scenes().addScene("Jungle", [&](Engine& e) {
    hunter = addStepper(e, "hunter");
    carcass = addStepper(e, "carcass");
  });
  engine.scenes().addScene("MainMenu", [&](Engine& e) { addStepper(e, "menu"); });
  engine.StartFirstScene();
  // Gets the first frame out of the way, so that the journal below holds one settled frame. At
  // 0.02 seconds each frame has exactly one physics step.
  engine.Frame(0.02f);
  journal.clear();

  hunter->leaveScene = true;
  engine.Destroy(carcass->gameObject(), 0.01f);  // due within the next frame
  engine.Frame(0.02f);
  // The carcass falls due halfway through the frame yet takes part in all its steps, and goes only
  // after rendering. The scene switch follows: modules hear of the unloading before the old
  // objects are destroyed, and of the loading after the new ones have woken.
  const std::vector<std::string> expected{
      "hunter.FixedUpdate", "carcass.FixedUpdate", "module.fixedStep",
      "hunter.Update", "carcass.Update", "module.update",
      "hunter.LateUpdate", "carcass.LateUpdate", "module.lateUpdate",
      "hunter.OnPreRender", "carcass.OnPreRender", "hunter.OnGUI", "carcass.OnGUI",
      "hunter.OnPostRender", "carcass.OnPostRender", "module.render",
      "carcass.OnDestroy",
      "module.sceneUnloading", "hunter.OnDestroy", "menu.Awake", "module.sceneLoaded"};
  EXPECT_EQ(journal, expected);
}

namespace {

// Starts a short wait from one chosen step and notes the frames it began and resumed on.
class Sleeper : public Component {
  ENG_COMPONENT(Sleeper)
  ENG_OPERATIONS
 public:
  enum class From { Start, Update, LateUpdate, DelayedCall, Gui };
  From from = From::Update;
  bool nextFrame = false;  // a one-frame wait instead of a wait of 0 seconds
  int begun = -1, resumed = -1;
  void Start() override { startHere(From::Start); }
  void Update() override { startHere(From::Update); }
  void LateUpdate() override { startHere(From::LateUpdate); }
  void OnGUI() override { startHere(From::Gui); }
  void Nap() { startHere(From::DelayedCall); }

 private:
  // Called from all the steps, but acts only in the chosen one and only once. begun doubles as the
  // latch, so later frames cannot start a second routine and overwrite resumed.
  void startHere(From step) {
    if (step != from || begun >= 0) return;
    begun = Time::frameCount();
    StartCoroutine(nap());
  }
  Routine nap() {
    if (nextFrame) co_await NextFrame();
    else co_await WaitSeconds(0);
    resumed = Time::frameCount();
  }
};

const OperationTable* Sleeper::operations() const {
  static const OperationTable table = OperationTable::of<Sleeper>({{"Nap", &Sleeper::Nap}});
  return &table;
}

}  // namespace

// Update runs before the frame's routines are resumed and the GUI pass after, so a plain queue
// could resume some of these waits in the same frame. The result has to be begun + 1 wherever the
// wait starts.
TEST(RoutineWaitTest, AWaitOfZeroSecondsOrOneFrameResumesOnTheNextFrame) {
  using From = Sleeper::From;
  struct Row {
    const char* name;
    From from;
    float timeScale;
  };
  const Row rows[] = {
      {"started in start", From::Start, 1.0f},
      {"started in a frame step", From::Update, 1.0f},
      {"started in a late step", From::LateUpdate, 1.0f},
      {"started in a delayed call", From::DelayedCall, 1.0f},
      {"started in the GUI pass", From::Gui, 1.0f},
      {"started while the game is paused", From::Update, 0.0f},
  };
  for (const Row& r : rows)
    for (bool nextFrame : {false, true}) {
      Engine e;
      Sleeper* s = nullptr;
      e.Build([&](Engine& b) {
        s = b.CreateObject("sleeper")->AddComponent<Sleeper>();
        s->from = r.from;
        s->nextFrame = nextFrame;
      });
      // In the paused row scaled time stands still, and a wait of 0 seconds must still end on the
      // next frame.
      e.time().timeScale = r.timeScale;
      if (r.from == From::DelayedCall) s->Invoke("Nap", 0.0f);
      e.RunFrames(4);
      const char* wait = nextFrame ? "one frame" : "0 seconds";
      // A step that was never reached would leave begun at -1, so this separates a missing step
      // from a wrong wait.
      ASSERT_GE(s->begun, 1) << r.name << ", " << wait;
      EXPECT_EQ(s->resumed, s->begun + 1) << r.name << ", " << wait;
    }
}

namespace {

// Shows a blinking hint while it is open: one routine per opening.
class BlinkingHint : public Component {
  ENG_COMPONENT(BlinkingHint)
 public:
  int blinks = 0;
  void OnEnable() override { StartCoroutine(blink()); }
  Routine blink() {
    for (;;) {
      co_await NextFrame();
      ++blinks;
    }
  }
};

}  // namespace

TEST(RoutineWaitTest, APanelSwitchedOffAndOnInOneFrameRunsOnlyItsNewRoutine) {
  Engine engine;
  auto* hint = engine.CreateObject("hint")->AddComponent<BlinkingHint>();
  engine.RunFrames(2);
  EXPECT_EQ(engine.routineCount(), 1u);
  hint->gameObject()->SetActive(false);
  EXPECT_EQ(engine.routineCount(), 0u) << "switching off ends the routine there and then";
  hint->gameObject()->SetActive(true);
  int before = hint->blinks;
  engine.RunFrames(3);
  EXPECT_EQ(engine.routineCount(), 1u);
  // Had the old routine survived the switch, two would be blinking and the count would rise by 6
  // in three frames.
  EXPECT_EQ(hint->blinks, before + 3) << "one blink a frame, not two";

  // Disabling the component is weaker than switching its object off: the routine keeps running and
  // adds two more blinks.
  hint->setEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(hint->blinks, before + 5) << "switching the component off alone leaves its routine running";
  engine.Destroy(hint);
  EXPECT_EQ(engine.routineCount(), 0u) << "a destroyed component's routines end at once";
}

namespace {

class Metronome : public Component {
  ENG_COMPONENT(Metronome)
  ENG_OPERATIONS
 public:
  std::vector<double> ticks;
  // Notes the engine's scaled time at the moment of the call, so the test can check when the ticks
  // came and not just how many there were.
  void Tick() { ticks.push_back(engine().time().time); }
};

const OperationTable* Metronome::operations() const {
  static const OperationTable table = OperationTable::of<Metronome>({{"Tick", &Metronome::Tick}});
  return &table;
}

}  // namespace

TEST(DelayedCallTest, ARepeatingCallWaitsItsFirstDelayThenRepeatsAtItsPeriod) {
  EngineOptions options;
  // Shorter frames than the default place the ticks more exactly: a call runs in the first frame
  // that reaches its due time, so it can be late by up to one frame. The 0.011 tolerance below is
  // that frame plus rounding.
  options.frameTime = 0.01f;
  Engine engine(options);
  auto* m = engine.CreateObject("siren")->AddComponent<Metronome>();
  m->InvokeRepeating("Tick", 1.0f, 0.25f);
  // Stops between the tick at 1.75 and the one due at 2.0, so exactly four are expected.
  engine.RunSeconds(1.8);
  const std::vector<double> expected{1.0, 1.25, 1.5, 1.75};
  // Must hold before the loop, which reads both lists by the same index.
  ASSERT_EQ(m->ticks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(m->ticks[i], expected[i], 0.011) << "tick " << i;
}
