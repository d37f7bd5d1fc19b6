// The vehicle gadgets: siren and flash timings, the horn, the helicopter's runners, the range
// indicator, the centre of mass, the spinning and heading-following props.
#include <gtest/gtest.h>

#include "platform/interpolation.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "vehicle/ButtonSiren.h"
#include "vehicle/ChopperSledge.h"
#include "vehicle/LightsSiren.h"
#include "vehicle/ProjectorRotation.h"
#include "vehicle/RadialAngler.h"
#include "vehicle/SetCOM.h"
#include "vehicle/rotator.h"
#include "vehicle_fixture.h"

using namespace eng;

namespace {

// One lamp per group at a known intensity; the siren's step is run at a chosen game time.
struct Siren {
  Engine engine;
  LightsSiren* siren = nullptr;
  Light *group1 = nullptr, *group2 = nullptr, *head = nullptr;
  // The two switches are independent: the first test turns on only the siren, the second only the
  // flash lights. No frame is run here, so the lamps change only through stepAt.
  Siren(bool sirenOn, bool flashOn) {
    engine.Build([&](Engine& e) {
      GameObject* car = e.CreateObject("Medic");
      siren = car->AddComponent<LightsSiren>();
      siren->sirenOn = sirenOn;
      siren->flashLightsOn = flashOn;
      group1 = e.CreateObject("Red", car)->AddComponent<Light>();
      group2 = e.CreateObject("Blue", car)->AddComponent<Light>();
      head = e.CreateObject("Head", car)->AddComponent<Light>();
      siren->lightGroup1 = {group1};
      siren->lightGroup2 = {group2};
      siren->headLights = {head};
    });
  }
  // Lamps start at 1: easing on (factor 0.01 x 50) gives 2, easing off (0.01 x 10) gives 0.9.
  void stepAt(double t) {
    // Reset before the step, so the result depends on this one step. From 1, a factor of 0.5
    // towards 3 gives 2, and a factor of 0.1 towards 0 gives 0.9.
    for (Light* l : {group1, group2, head}) l->intensity = 1.0f;
    engine.time().time = t;
    engine.time().deltaTime = 0.01f;
    // Called directly, because running a frame would move the clock away from the chosen time.
    siren->Update();
  }
};

// kSame stands for a lamp the step does not touch, which is different from one that is being eased
// off.
constexpr float kOn = 2.0f, kOff = 0.9f, kSame = 1.0f;

TEST(Siren, StrobesGroupOneInEvenSecondsAndGroupTwoInOddOnes) {
  struct Case {
    double t;
    float group1, group2, head;
  };
  // 2.25 falls in an even second and lights group one, 3.15 in an odd one and lights group two.
  // While group one is lit, group two is left as it was and not eased off. The head lamps have a
  // rhythm of their own: on at 4.0 and 4.06, off at 4.11.
  for (Case c : {Case{2.0, kOff, kOff, kOff}, Case{2.25, kOn, kSame, kOff}, Case{3.15, kOff, kOn, kOff},
                 Case{4.0, kOff, kOff, kOn}, Case{4.06, kOn, kSame, kOn}, Case{4.11, kOff, kOff, kOff}}) {
    Siren s(true, false);
    s.stepAt(c.t);
    EXPECT_NEAR(s.group1->intensity, c.group1, 1e-4f) << "t = " << c.t;
    EXPECT_NEAR(s.group2->intensity, c.group2, 1e-4f) << "t = " << c.t;
    EXPECT_NEAR(s.head->intensity, c.head, 1e-4f) << "t = " << c.t;
  }
}

TEST(Siren, FlashLightsGiveGroupOneAShortFlashEachSecond) {
  struct Case {
    double t;
    float group1;
  };
  // Three phases of one second: lit at its start, eased off a sixteenth later, untouched from an
  // eighth on. These fractions are exact in binary, so rounding cannot push a time over a
  // boundary.
  for (Case c : {Case{3.0, kOn}, Case{3.0625, kOff}, Case{3.125, kSame}}) {
    Siren s(false, true);
    s.stepAt(c.t);
    EXPECT_NEAR(s.group1->intensity, c.group1, 1e-4f) << "t = " << c.t;
    EXPECT_FLOAT_EQ(s.group2->intensity, 1.0f);
    EXPECT_FLOAT_EQ(s.head->intensity, 1.0f);
  }
}

TEST(Siren, SwitchedOffItLeavesTheLampsAlone) {
  Siren s(false, false);
  // At this time the strobe would light group one, as the first test shows, so an unchanged lamp
  // is due to the switches.
  s.stepAt(2.25);
  EXPECT_FLOAT_EQ(s.group1->intensity, 1.0f);
}

TEST(Horn, NoVehicleMeansNoHornAndTheVehicleIsLookedUpOnce) {
  Engine engine;
  ButtonSiren* button = nullptr;
  engine.Build([&](Engine& e) { button = e.CreateObject("Horn Button")->AddComponent<ButtonSiren>(); });
  engine.Frame();
  // With nothing tagged as the player the press must do nothing, and the reference stays empty so
  // that a later press searches again.
  button->Horn();
  EXPECT_FALSE(button->playerCar);
  GameObject* car = engine.CreateObject("Truck");
  car->setTag("Player");
  auto* probe = car->AddComponent<vehicletest::MessageProbe>();
  button->Horn();
  EXPECT_EQ(button->playerCar.get(), car);
  EXPECT_EQ(probe->horns, 1);
  // Without the tag a new search would find nothing, so the second horn can only come through the
  // stored reference.
  car->setTag("Untagged");
  button->Horn();
  EXPECT_EQ(probe->horns, 2) << "kept, not searched again";
}

struct Helicopter {
  Engine engine;
  ChopperSledge* runners = nullptr;
  WheelCollider* wheel = nullptr;
  GameObject* runner = nullptr;
  explicit Helicopter(bool overGround) {
    engine.Build([&](Engine& e) {
      if (overGround) {
        GameObject* ground = e.CreateObject("Ground");
        ground->AddComponent<BoxCollider>()->size = Vec3(20.0f, 1.0f, 20.0f);
        ground->transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));  // top face at y 0
      }
      GameObject* chopper = e.CreateObject("Chopper");
      chopper->transform().setPosition(Vec3(0.0f, 0.6f, 0.0f));
      GameObject* wheelObject = e.CreateObject("Skid Wheel", chopper);
      wheel = wheelObject->AddComponent<WheelCollider>();
      // Radius and suspension together reach 0.7 m down from the wheel at 0.6 m, so the ground at
      // 0 is within reach.
      wheel->radius = 0.3f;
      wheel->suspensionDistance = 0.4f;
      // A second wheel that is not assigned to the runners, to show that they collect the wheels
      // from the children themselves.
      e.CreateObject("Back Wheel", chopper)->AddComponent<WheelCollider>();
      runner = e.CreateObject("Runner", chopper);
      runners = chopper->AddComponent<ChopperSledge>();
      runners->col = wheel;
      runners->sledge = runner;
    });
    // Lets the component start before a test calls its Update directly.
    engine.Frame();
  }
};

TEST(HelicopterRunners, RestOnTheGroundAsAWheelWould) {
  Helicopter h(true);
  h.runners->Update();
  EXPECT_NEAR(h.runner->transform().position().y, 0.3f, 1e-3f) << "one wheel radius above the contact";
  for (const auto& w : h.runners->allColliders) EXPECT_FLOAT_EQ(w->brakeTorque, 100.0f);
  // Also keeps the loop above from passing on an empty list.
  EXPECT_EQ(h.runners->allColliders.size(), 2u);
}

TEST(HelicopterRunners, HangAtFullSuspensionOverALedge) {
  Helicopter h(false);
  h.runners->Update();
  // With no contact the runner hangs the full 0.4 m below the wheel, at 0.2 m and not at the 0.3 m
  // of the test above.
  EXPECT_NEAR(h.runner->transform().position().y, 0.6f - 0.4f, 1e-4f);
}

TEST(RangeIndicator, SlidesItsPictureByTheAngleAndScalesItsRing) {
  struct Case {
    float angle, offset;
  };
  // The three cases lie on 0.5 - angle / 720: a half turn takes off 0.25 and a quarter turn 0.125.
  for (Case c : {Case{180.0f, 0.25f}, Case{0.0f, 0.5f}, Case{90.0f, 0.375f}}) {
    Engine engine;
    RadialAngler* angler = nullptr;
    SkinnedMeshRenderer* picture = nullptr;
    GameObject* ring = nullptr;
    engine.Build([&](Engine& e) {
      GameObject* o = e.CreateObject("Range");
      angler = o->AddComponent<RadialAngler>();
      ring = e.CreateObject("Ring", o);
      picture = o->AddComponent<SkinnedMeshRenderer>();
      angler->diameter = ring;
      angler->helper = picture;
      angler->range = 3.0f;
    });
    engine.Frame();
    // The ring is scaled to twice the range, 2 x 3 = 6.
    EXPECT_EQ(ring->transform().localScale(), Vec3(6.0f)) << "set at the first frame";
    angler->angle = c.angle;
    // Changed after the first frame, so the ring passes only if its scale is renewed while running
    // and not just at the start.
    angler->range = 4.0f;
    engine.Frame();
    EXPECT_NEAR(picture->material().GetTextureOffset("_MainTex").y, c.offset, 1e-6f) << c.angle;
    EXPECT_EQ(ring->transform().localScale(), Vec3(8.0f));
  }
}

TEST(CentreOfMass, IsTheMarkerScaledByTheObject) {
  Engine engine;
  Rigidbody* body = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* car = e.CreateObject("Monster");
    car->transform().setLocalScale(Vec3(2.0f, 1.0f, 0.5f));
    body = car->AddComponent<Rigidbody>();
    GameObject* marker = e.CreateObject("COM", car);
    // Multiplied by the scale axis by axis: 1 x 2 = 2, -0.5 x 1 = -0.5 and 2 x 0.5 = 1.
    marker->transform().setLocalPosition(Vec3(1.0f, -0.5f, 2.0f));
    car->AddComponent<SetCOM>()->COM = marker;
  });
  engine.Frame();
  EXPECT_EQ(body->centerOfMass(), Vec3(2.0f, -0.5f, 1.0f));
}

TEST(Props, SpinInWorldSpaceAndProjectorsFollowTheHeadingOnly) {
  Engine engine;
  rotator* spin = nullptr;
  GameObject *car = nullptr, *spot = nullptr;
  engine.Build([&](Engine& e) {
    spin = e.CreateObject("Fan")->AddComponent<rotator>();
    spin->speed = 2.0f;
    spin->direction = Vec3(0.0f, 30.0f, 0.0f);
    car = e.CreateObject("Bull");
    // The pitch of 10 and the roll of 20 are there to be ignored; only the heading of 45 may reach
    // the child, which would otherwise inherit all three.
    car->transform().setEulerAngles(Vec3(10.0f, 45.0f, 20.0f));
    spot = e.CreateObject("Shadow", car);
    spot->AddComponent<ProjectorRotation>();
  });
  engine.Frame(0.5f);
  // Direction, speed and frame time are multiplied: 30 x 2 x 0.5 = 30 degrees.
  EXPECT_NEAR(spin->transform().eulerAngles().y, 30.0f, 1e-3f);
  const Vec3 angles = spot->transform().eulerAngles();
  EXPECT_NEAR(angles.x, 90.0f, 1e-2f);
  EXPECT_NEAR(deltaAngle(angles.y, 45.0f), 0.0f, 1e-2f);
}

}  // namespace
