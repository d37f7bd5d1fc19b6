// The animation controller: parameters, triggers, transitions and state behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine.h"

using namespace eng;

namespace {

// Runs a small state graph in frames of 0.1 s and checks which state is current, how far it has
// come and what its behaviours heard. A Character gives one Animator its parameters, four states
// and the transitions between them, whose conditions read the parameters or the normalised time.
// Tests set parameters, run frames and read the state back, or attach behaviours that react to
// enter, update and exit. The first state is entered by the first frame, not by Build, so several
// tests run one frame before they act.
EngineOptions tenthSecondFrames() {
  EngineOptions options;
  options.frameTime = 0.1f;
  return options;
}

// Shared by every Journal, so entries of different states line up in call order. Building a
// Character empties it, which keeps the tests apart.
std::vector<std::string> journal;

// Writes every call it gets, with the state's normalised time.
class Journal : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { journal.push_back("enter " + s.name); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
    // Adding 0.5 before the cut to int rounds to the nearest percent: 0.05 gives 5 even if the
    // float lies slightly under it.
    journal.push_back("update " + s.name + " " + std::to_string(static_cast<int>(s.normalizedTime * 100 + 0.5f)));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override { journal.push_back("exit " + s.name); }
};

// One hit check per pass through the attack, once its swing is past the given fraction.
class HitCheck : public StateMachineBehaviour {
 public:
  float colliderTestTime = 0.5f;
  bool collChecked = false;
  int hits = 0;
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
    // Updates come in steps, so this looks for the first one past the fraction, not for an exact
    // time. The flag then blocks later ones until the state is left: in a 1 s attack the update at
    // 0.6 is past 0.5, and those from 0.7 on add nothing.
    if (!collChecked && s.normalizedTime > colliderTestTime) {
      ++hits;
      collChecked = true;
    }
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&) override { collChecked = false; }
};

// Sets the flag to true on exit whatever it was on entry, which fits a Character, as it starts
// with true.
class RootMotionOff : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.applyRootMotion = false; }
  void OnStateExit(Animator& a, const AnimatorStateInfo&) override { a.applyRootMotion = true; }
};

struct Character {
  Engine engine{tenthSecondFrames()};
  Animator* animator = nullptr;
  Character() {
    journal.clear();
    engine.Build([&](Engine& e) {
      animator = e.CreateObject("Hero")->AddComponent<Animator>();
      Animator& a = *animator;
      a.applyRootMotion = true;
      a.addParameter("WeaponState", AnimatorParameterType::Int);
      // Starting values are given as floats; 1.0f reads back as true, so Idle holds until a test
      // clears Idling.
      a.addParameter("Idling", AnimatorParameterType::Bool, 1.0f);
      a.addParameter("Speed", AnimatorParameterType::Float);
      a.addParameter("Use", AnimatorParameterType::Trigger);
      a.addParameter("Pain", AnimatorParameterType::Trigger);
      a.addState("Idle", 2.0f);
      a.addState("Walk", 1.0f);
      a.addState("Attack", 1.0f, false);
      a.addState("Pain", 0.5f, false);
      a.addTransition("Idle", "Walk", [](Animator& x) { return !x.GetBool("Idling"); });
      a.addTransition("Walk", "Idle", [](Animator& x) { return x.GetBool("Idling"); });
      // Reading a trigger through GetBool does not use it up; the transition that fires does.
      a.addTransition("Idle", "Attack", [](Animator& x) { return x.GetBool("Use"); });
      a.addTransition("Attack", "Idle", [](Animator& x) { return x.normalizedTime() >= 1.0f; });
      a.addTransition(std::string(Animator::kAnyState), "Pain", [](Animator& x) { return x.GetBool("Pain"); });
      a.addTransition("Pain", "Idle", [](Animator& x) { return x.normalizedTime() >= 1.0f; });
    });
  }
};

}  // namespace

TEST(AnimatorTest, ParametersKeepTheirTypedValues) {
  Character c;
  c.animator->SetInteger("WeaponState", 7);
  c.animator->SetBool("Idling", false);
  c.animator->SetFloat("Speed", 2.5f);
  EXPECT_EQ(c.animator->GetInteger("WeaponState"), 7);
  EXPECT_FALSE(c.animator->GetBool("Idling"));
  EXPECT_FLOAT_EQ(c.animator->GetFloat("Speed"), 2.5f);
  c.animator->SetTrigger("Use");
  EXPECT_TRUE(c.animator->GetBool("Use"));
  c.animator->ResetTrigger("Use");
  EXPECT_FALSE(c.animator->GetBool("Use"));
}

TEST(AnimatorTest, AnUnknownOrMistypedParameterIsReportedAndIgnored) {
  Character c;
  Debug::clear();
  c.animator->SetBool("PlatformEngaged", true);
  EXPECT_FALSE(c.animator->GetBool("PlatformEngaged"));
  c.animator->SetInteger("Idling", 3);
  EXPECT_TRUE(c.animator->GetBool("Idling"));
  EXPECT_TRUE(Debug::contains("Animator: Hero cannot set the unknown parameter \"PlatformEngaged\"", true));
  EXPECT_TRUE(Debug::contains("Animator: Hero cannot set \"Idling\" as a int; it is a bool", true));
  EXPECT_FALSE(c.animator->HasParameter("PlatformEngaged"));
}

TEST(AnimatorTest, TheFirstStateRunsFromTheFirstFrame) {
  Character c;
  EXPECT_EQ(c.animator->currentState(), "");
  // The first frame enters Idle at time 0 and the other five add 0.5 s, a quarter of its 2 s.
  c.engine.RunFrames(6);
  EXPECT_EQ(c.animator->currentState(), "Idle");
  EXPECT_NEAR(c.animator->normalizedTime(), 0.25f, 1e-4f);
}

TEST(AnimatorTest, ATransitionFiresWhenItsConditionHolds) {
  Character c;
  c.engine.Frame();
  c.animator->SetBool("Idling", false);
  c.engine.Frame();
  EXPECT_EQ(c.animator->currentState(), "Walk");
  EXPECT_FLOAT_EQ(c.animator->normalizedTime(), 0.0f);
  c.animator->SetBool("Idling", true);
  c.engine.Frame();
  EXPECT_EQ(c.animator->currentState(), "Idle");
}

TEST(AnimatorTest, ATriggerIsUsedUpByTheTransitionItFires) {
  Character c;
  c.engine.Frame();
  c.animator->SetTrigger("Use");
  c.engine.Frame();
  EXPECT_EQ(c.animator->currentState(), "Attack");
  EXPECT_FALSE(c.animator->GetBool("Use"));
  // The frame that enters Attack leaves it at 0, so ten more make its 1 s. Time moves on before
  // the conditions are tested, which lets the tenth frame leave already.
  c.engine.RunFrames(10);
  EXPECT_EQ(c.animator->currentState(), "Idle") << "the attack ends after its length";
  c.engine.RunFrames(5);
  EXPECT_EQ(c.animator->currentState(), "Idle") << "no second attack without a second trigger";
}

TEST(AnimatorTest, ATriggerWaitsUntilATransitionCanUseIt) {
  Character c;
  c.engine.Frame();
  c.animator->SetBool("Idling", false);
  c.engine.Frame();
  c.animator->SetTrigger("Use");
  // No transition out of Walk reads Use, so the trigger stays set.
  c.engine.RunFrames(3);
  EXPECT_EQ(c.animator->currentState(), "Walk");
  EXPECT_TRUE(c.animator->GetBool("Use"));
  c.animator->SetBool("Idling", true);
  // Allows one frame for Walk to Idle and one for Idle to Attack, where the waiting trigger is
  // used.
  c.engine.RunFrames(2);
  EXPECT_EQ(c.animator->currentState(), "Attack");
}

TEST(AnimatorTest, AnAnyStateTransitionLeavesWhateverRuns) {
  Character c;
  c.engine.Frame();
  c.animator->SetTrigger("Use");
  c.engine.Frame();
  c.animator->SetTrigger("Pain");
  c.engine.Frame();
  EXPECT_EQ(c.animator->currentState(), "Pain");
  c.animator->SetTrigger("Pain");
  c.engine.Frame();
  // One frame of 0.1 s in a 0.5 s state is 0.2; a restart would have put the time back to 0.
  EXPECT_NEAR(c.animator->normalizedTime(), 0.2f, 1e-4f) << "pain does not restart pain";
}

TEST(AnimatorTest, BehavioursHearEnterThenUpdatesThenExit) {
  Character c;
  // Attached before any frame has run, so the entry into Idle is heard too.
  c.animator->addBehaviour<Journal>("Idle");
  c.animator->addBehaviour<Journal>("Attack");
  c.engine.RunFrames(2);
  c.animator->SetTrigger("Use");
  c.engine.RunFrames(2);
  // The third frame leaves Idle without a last update and gives Attack its first one, at 0, in the
  // same frame. 0.1 s of Idle's 2 s shows as 5, of Attack's 1 s as 10.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "update Idle 0", "update Idle 5", "exit Idle",
                                               "enter Attack", "update Attack 0", "update Attack 10"}));
}

TEST(AnimatorTest, EachPassThroughTheAttackRequestsOneHitCheck) {
  Character c;
  HitCheck* check = c.animator->addBehaviour<HitCheck>("Attack");
  c.animator->addBehaviour<RootMotionOff>("Attack");
  for (int attack = 1; attack <= 2; ++attack) {
    SCOPED_TRACE(attack);
    c.engine.Frame();
    c.animator->SetTrigger("Use");
    c.engine.Frame();
    EXPECT_FALSE(c.animator->applyRootMotion);
    // Ten frames end the attack and one is spare. The count of hits is not reset on exit, so it
    // equals the number of passes.
    c.engine.RunFrames(11);
    EXPECT_EQ(c.animator->currentState(), "Idle");
    EXPECT_TRUE(c.animator->applyRootMotion);
    EXPECT_EQ(check->hits, attack);
  }
  EXPECT_EQ(c.animator->GetBehaviour<HitCheck>(), check);
}

TEST(AnimatorTest, PlayJumpsToAStateAndRefusesUnknownOnes) {
  Character c;
  c.animator->addBehaviour<Journal>("Walk");
  c.engine.Frame();
  // Play switches inside the call, with no frame needed. The journal shows Walk's entry alone
  // because Idle has no Journal and no update has run since.
  c.animator->Play("Walk");
  EXPECT_EQ(c.animator->currentState(), "Walk");
  EXPECT_EQ(journal, std::vector<std::string>{"enter Walk"});
  Debug::clear();
  c.animator->Play("Fly");
  EXPECT_EQ(c.animator->currentState(), "Walk");
  EXPECT_TRUE(Debug::contains("Animator: Hero has no state \"Fly\"", true));
  EXPECT_EQ(c.animator->addBehaviour<Journal>("Fly"), nullptr);
}

TEST(AnimatorTest, AnAnimatorWithoutStatesOnlyHoldsParameters) {
  Engine engine;
  Animator* platform = nullptr;
  engine.Build([&](Engine& e) {
    platform = e.CreateObject("Platform")->AddComponent<Animator>();
    platform->addParameter("PlatformEngaged", AnimatorParameterType::Bool);
  });
  engine.RunFrames(3);
  platform->SetBool("PlatformEngaged", true);
  EXPECT_TRUE(platform->GetBool("PlatformEngaged"));
  // With no state to enter, the name stays empty and the time 0 however many frames run.
  EXPECT_EQ(platform->currentState(), "");
  EXPECT_FLOAT_EQ(platform->normalizedTime(), 0.0f);
}
