// The engine's lists of live components of a kind: what joins and leaves them as components are
// added, switched on and off, destroyed and carried across scene loads, and the order they keep.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.h"

using namespace eng;

namespace {

class Lamp : public Component {
  ENG_COMPONENT(Lamp)
};

// A kind of lamp: it is in the lamps' list as well as its own.
class Torch : public Lamp {
  ENG_COMPONENT(Torch)
};

// Switches itself off as it wakes, as a panel hidden at start does.
class ShyLamp : public Lamp {
  ENG_COMPONENT(ShyLamp)
 public:
  void Awake() override { setEnabled(false); }
};

std::vector<std::string> namesOf(const std::vector<Lamp*>& lamps) {
  std::vector<std::string> out;
  for (Lamp* lamp : lamps) out.push_back(lamp->gameObject()->name());
  return out;
}

// Three lamps made in this order: "a" on its own, "b" under the object "shelf", "c" a torch.
struct Room {
  Engine& engine;
  Lamp* a = nullptr;
  GameObject* shelf = nullptr;
  Lamp* b = nullptr;
  Torch* c = nullptr;
  explicit Room(Engine& e) : engine(e) {
    a = e.CreateObject("a")->AddComponent<Lamp>();
    shelf = e.CreateObject("shelf");
    b = e.CreateObject("b", shelf)->AddComponent<Lamp>();
    c = e.CreateObject("c")->AddComponent<Torch>();
  }
};

struct LiveCase {
  const char* what;
  std::function<void(Room&)> act;
  std::vector<std::string> lamps;  // the live lamps afterwards, in order
};

void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.what; }

class LiveListTest : public ::testing::TestWithParam<LiveCase> {};

TEST_P(LiveListTest, FollowsTheLifeOfTheComponents) {
  Engine engine;
  // The list is asked for before and after the changes: it must follow them, not be gathered anew.
  engine.live<Lamp>();
  Room room(engine);
  GetParam().act(room);
  EXPECT_EQ(namesOf(engine.live<Lamp>()), GetParam().lamps);
  // A frame (removals, starts) changes nothing of it.
  engine.Frame();
  EXPECT_EQ(namesOf(engine.live<Lamp>()), GetParam().lamps) << "after a frame";
}

const LiveCase kLiveCases[] = {
    {"added one by one", [](Room&) {}, {"a", "b", "c"}},
    {"a component switched off", [](Room& r) { r.b->setEnabled(false); }, {"a", "c"}},
    {"switched off and on again keeps its place",
     [](Room& r) {
       r.a->setEnabled(false);
       r.a->setEnabled(true);
     },
     {"a", "b", "c"}},
    {"its object switched off", [](Room& r) { r.c->gameObject()->SetActive(false); }, {"a", "b"}},
    {"its parent switched off", [](Room& r) { r.shelf->SetActive(false); }, {"a", "c"}},
    {"its parent switched off and on",
     [](Room& r) {
       r.shelf->SetActive(false);
       r.shelf->SetActive(true);
     },
     {"a", "b", "c"}},
    {"destroyed", [](Room& r) { r.engine.Destroy(r.a); }, {"b", "c"}},
    {"its object destroyed", [](Room& r) { r.engine.Destroy(r.c->gameObject()); }, {"a", "b"}},
    {"its parent destroyed", [](Room& r) { r.engine.Destroy(r.shelf); }, {"a", "c"}},
    {"destroyed later: still lit until then", [](Room& r) { r.engine.Destroy(r.a, 5.0f); }, {"a", "b", "c"}},
    {"moved under a switched-off object", [](Room& r) {
       r.shelf->SetActive(false);
       r.a->gameObject()->SetParent(r.shelf);
     },
     {"c"}},
    {"switched off while being built",
     [](Room& r) {
       r.engine.Build([](Engine& e) { e.CreateObject("d")->AddComponent<Lamp>()->setEnabled(false); });
     },
     {"a", "b", "c"}},
    {"built in a batch",
     [](Room& r) {
       r.engine.Build([](Engine& e) {
         e.CreateObject("d")->AddComponent<Lamp>();
         e.CreateObject("e")->AddComponent<Torch>();
       });
     },
     {"a", "b", "c", "d", "e"}},
    {"switches itself off as it wakes", [](Room& r) { r.engine.CreateObject("d")->AddComponent<ShyLamp>(); },
     {"a", "b", "c"}},
    {"added to an object that is off", [](Room& r) {
       r.shelf->SetActive(false);
       r.engine.CreateObject("d", r.shelf)->AddComponent<Lamp>();
     },
     {"a", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Lamps, LiveListTest, ::testing::ValuesIn(kLiveCases),
                         [](const ::testing::TestParamInfo<LiveCase>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(LiveList, AKindAskedForLateGathersWhatIsAlreadyLit) {
  Engine engine;
  Room room(engine);
  room.b->setEnabled(false);
  EXPECT_EQ(namesOf(engine.live<Lamp>()), (std::vector<std::string>{"a", "c"}));
  ASSERT_EQ(engine.live<Torch>().size(), 1u);
  EXPECT_EQ(engine.live<Torch>()[0], room.c);
  room.b->setEnabled(true);
  EXPECT_EQ(namesOf(engine.live<Lamp>()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(LiveList, ASceneLoadEmptiesItButForWhatSurvivesLoads) {
  Engine engine;
  engine.scenes().addScene("hall", [](Engine& e) {
    e.CreateObject("hall lamp")->AddComponent<Lamp>();
    GameObject* kept = e.CreateObject("lantern");
    kept->AddComponent<Torch>();
    e.DontDestroyOnLoad(kept);
  });
  engine.scenes().addScene("cellar", [](Engine& e) { e.CreateObject("cellar lamp")->AddComponent<Lamp>(); });
  engine.StartFirstScene();
  EXPECT_EQ(namesOf(engine.live<Lamp>()), (std::vector<std::string>{"hall lamp", "lantern"}));
  engine.scenes().LoadScene("cellar");
  engine.Frame();
  EXPECT_EQ(namesOf(engine.live<Lamp>()), (std::vector<std::string>{"lantern", "cellar lamp"}));
  EXPECT_EQ(engine.live<Torch>().size(), 1u);
}

TEST(LiveList, EngineEndDisablesEverythingWithoutTouchingFreedLists) {
  auto engine = std::make_unique<Engine>();
  Room room(*engine);
  EXPECT_EQ(engine->live<Lamp>().size(), 3u);
  engine.reset();  // under the sanitizer: no use of a freed list or component
  SUCCEED();
}

}  // namespace

namespace {

// Steps a class fills in run every frame, whichever of its siblings it leaves empty, and a step
// filled in by a base class counts for its subclasses.
class LateOnly : public Component {
  ENG_COMPONENT(LateOnly)
 public:
  int lates = 0;
  void LateUpdate() override { ++lates; }
};

class Walker : public Component {
  ENG_COMPONENT(Walker)
 public:
  int steps = 0;
  void Update() override { ++steps; }
};

class Runner : public Walker {
  ENG_COMPONENT(Runner)
 public:
  int guis = 0;
  void OnGUI() override { ++guis; }
};

TEST(EmptySteps, TheStepsAClassFillsInRunEveryFrameAndTheEmptyOnesAreSkipped) {
  Engine engine;
  LateOnly* late = nullptr;
  Runner* runner = nullptr;
  engine.Build([&](Engine& e) {
    late = e.CreateObject("late")->AddComponent<LateOnly>();
    runner = e.CreateObject("runner")->AddComponent<Runner>();
  });
  engine.RunFrames(5);
  EXPECT_EQ(late->lates, 5);
  EXPECT_EQ(runner->steps, 5) << "the base class's step";
  EXPECT_EQ(runner->guis, 5);
  late->setEnabled(false);
  engine.RunFrames(2);
  late->setEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(late->lates, 8) << "switched off for two frames";
}

}  // namespace
