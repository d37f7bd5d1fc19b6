// The vehicle cameras: the chase camera's reverse swing, field of view, bank and highway line,
// the velocity camera's pull-in at a wall, and the orbit camera's clamps.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/interpolation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "vehicle/CamOrbit.h"
#include "vehicle/CarCamera.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle_fixture.h"

using namespace eng;

namespace {

// A vehicle coasting in empty space at a set velocity, and a chase camera on it.
struct Chase {
  // The raw pointers below refer to objects living in this engine, so they can be used only as
  // long as this Chase exists.
  Engine engine;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  VehicleCamera* rig = nullptr;
  Camera* camera = nullptr;

  // Build runs the lambda before it returns, which is why the pointers filled in there can be used
  // straight after it. The vehicle and the velocity are set before the first frame, so the camera
  // does not spend a frame without them.
  explicit Chase(Vec3 velocity, bool reverseCam = true, bool highwayCam = false, Vec3 carAt = Vec3(0.0f)) {
    engine.Build([&](Engine& e) {
      car = vehicletest::makeTestVehicle(e, "Travis");
      car->transform().setPosition(carAt);
      body = car->GetComponent<Rigidbody>();
      GameObject* holder = e.CreateObject("Camera Rig");
      // The rig starts 10 m behind the vehicle and 5 m above it, so a camera found in front has
      // really moved there.
      holder->transform().setPosition(carAt + Vec3(0.0f, 5.0f, -10.0f));
      rig = holder->AddComponent<VehicleCamera>();
      rig->reverseCam = reverseCam;
      rig->highwayCam = highwayCam;
      // The lens sits on a child of the rig: tests read position and roll from the rig, and the
      // field of view from this camera.
      camera = e.CreateObject("Eye", holder)->AddComponent<Camera>();
    });
    rig->playerCar = car;
    body->setVelocity(velocity);
  }
  // Where the camera stands along the vehicle's forward axis (negative: behind it).
  float along() { return glm::dot(rig->transform().position() - car->transform().position(), car->transform().forward()); }
};

TEST(ChaseCamera, SwingsToTheFrontOnlyWhenReallyReversing) {
  struct Case {
    float forwardSpeed;
    bool reverseCam;
    bool inFront;
  };
  // The swing needs both the option and enough reverse speed: -1 m/s is enough, -0.5 m/s is not.
  // The last case drives forward with the option on.
  for (Case c : {Case{-1.0f, true, true}, Case{-0.5f, true, false}, Case{-1.0f, false, false}, Case{5.0f, true, false}}) {
    Chase chase(Vec3(0.0f, 0.0f, c.forwardSpeed), c.reverseCam);
    // Long enough for the eased swing to carry the camera past the vehicle before its side is
    // read.
    chase.engine.RunSeconds(4.0);
    EXPECT_EQ(chase.along() > 0.0f, c.inFront) << c.forwardSpeed << " reverseCam " << c.reverseCam;
  }
}

TEST(ChaseCamera, WidensItsViewWithSpeed) {
  struct Case {
    float speed;
    float fov;
  };
  // The first three cases lie on 50 + 0.4 x speed, so 25 gives 60 and 50 gives 70. At 80 that line
  // would reach 82, and the view stays at its limit of 70.
  for (Case c : {Case{0.0f, 50.0f}, Case{25.0f, 60.0f}, Case{50.0f, 70.0f}, Case{80.0f, 70.0f}}) {
    Chase chase(Vec3(0.0f, 0.0f, c.speed));
    // One frame only: the view follows the speed directly, with no easing to wait for.
    chase.engine.Frame();
    EXPECT_NEAR(chase.camera->fieldOfView, c.fov, 0.05f) << c.speed;
  }
}

TEST(ChaseCamera, BanksWithDriftButRollsNoMoreThanTenDegrees) {
  // The vehicle faces along z and moves along x, so its whole speed is sideways drift.
  Chase chase(Vec3(20.0f, 0.0f, 0.0f));
  chase.engine.RunSeconds(6.0);
  EXPECT_NEAR(chase.rig->tiltAngle, -35.0f, 0.1f) << "the bank target stops at 35";
  // There are two separate limits: the angle kept in the rig runs to -35, while the roll applied
  // to the transform stops at -10. deltaAngle is needed because an Euler angle may be read back as
  // 350 instead of -10.
  EXPECT_NEAR(deltaAngle(0.0f, chase.rig->transform().eulerAngles().z), -10.0f, 1e-3f);
  // The opposite drift must give the mirrored roll.
  Chase other(Vec3(-20.0f, 0.0f, 0.0f));
  other.engine.RunSeconds(6.0);
  EXPECT_NEAR(deltaAngle(0.0f, other.rig->transform().eulerAngles().z), 10.0f, 1e-3f);
}

TEST(ChaseCamera, OnTheHighwayItHoldsTheCentreLine) {
  // The vehicle is 4 m off the centre, so a camera that followed it sideways would not end at x 0.
  Chase chase(Vec3(0.0f, 0.0f, 10.0f), false, true, Vec3(4.0f, 0.0f, 0.0f));
  // Taken before the first frame, so even a turn made in that frame would be noticed.
  const Quat before = chase.rig->transform().rotation();
  chase.engine.RunSeconds(2.0);
  EXPECT_EQ(chase.rig->transform().position().x, 0.0f);
  EXPECT_LT(chase.along(), 0.0f);
  EXPECT_EQ(chase.rig->transform().rotation(), before) << "no aiming, no bank";
}

TEST(ChaseCamera, SitsBehindAtItsDistanceAndClimbsToItsHeight) {
  Chase chase(Vec3(0.0f));
  // Both values are changed before the first frame, so the camera eases towards these and not
  // towards its defaults.
  chase.rig->distance = 6.5f;
  chase.rig->height = 7.5f;
  chase.engine.RunSeconds(5.0);
  // The distance is measured along the vehicle's forward axis, so the height of the camera does
  // not enter into it.
  EXPECT_NEAR(chase.along(), -6.5f, 0.01f);
  EXPECT_NEAR(chase.rig->transform().position().y, 7.5f, 0.05f);
}

// playerCar is never set here; the rig must neither fail nor move.
TEST(ChaseCamera, IsIdleWithoutAVehicle) {
  Engine engine;
  VehicleCamera* rig = nullptr;
  engine.Build([&](Engine& e) {
    rig = e.CreateObject("Camera Rig")->AddComponent<VehicleCamera>();
    rig->transform().setPosition(Vec3(1, 2, 3));
  });
  engine.RunFrames(5);
  EXPECT_EQ(rig->transform().position(), Vec3(1, 2, 3));
}

// Unlike in Chase, the camera component and the lens share one object here, and the target is a
// child of the vehicle, not its root.
struct Follow {
  Engine engine;
  GameObject* car = nullptr;
  CarCamera* follow = nullptr;
  Camera* camera = nullptr;
  explicit Follow(Vec3 velocity) {
    engine.Build([&](Engine& e) {
      car = vehicletest::makeTestVehicle(e, "Rebel");
      car->GetComponent<Rigidbody>()->setVelocity(velocity);
      GameObject* holder = e.CreateObject("Follow Camera");
      follow = holder->AddComponent<CarCamera>();
      follow->target = car->FindChild("Tail light");
      // Keeps the vehicle's own colliders out of the wall ray; the first test below checks that
      // the ray's mask is the exact complement of this one.
      follow->ignoreLayers = maskOf({"Player"});
      camera = holder->AddComponent<Camera>();
    });
  }
};

TEST(FollowCamera, AtFullSpeedItWidensAndPullsIn) {
  Follow fast(Vec3(0.0f, 0.0f, 80.0f));
  fast.engine.RunFrames(30);
  EXPECT_FLOAT_EQ(fast.camera->fieldOfView, 72.0f);
  // Distances are taken from a point 1 m above the vehicle's origin, not from the target lamp.
  const Vec3 look = fast.car->transform().position() + Vec3(0, 1, 0);
  // Half a metre less than the 17 m at which the camera otherwise follows.
  EXPECT_NEAR(glm::distance(fast.follow->transform().position(), look), 16.5f, 0.01f);
  EXPECT_LT(fast.follow->transform().position().z, look.z) << "it trails the direction of travel";
  EXPECT_EQ(fast.follow->raycastLayers, ~maskOf({"Player"}));
}

TEST(FollowCamera, AWallBetweenVehicleAndCameraBringsTheCameraToTheWall) {
  Follow follow(Vec3(0.0f, 0.0f, 10.0f));
  GameObject* wall = follow.engine.CreateObject("Wall");
  // The wall is 1 m thick, so with its centre 5 m behind the vehicle its near face is at 4.5 m,
  // the distance expected below.
  wall->AddComponent<BoxCollider>()->size = Vec3(20.0f, 20.0f, 1.0f);
  follow.engine.RunFrames(3);
  wall->transform().setPosition(follow.car->transform().position() + Vec3(0.0f, 0.0f, -5.0f));
  // A single frame, because the vehicle drives away from the wall at 10 m/s; the tolerance of 0.3
  // m leaves room for that movement.
  follow.engine.RunFrames(1);
  const float behind = follow.car->transform().position().z - follow.follow->transform().position().z;
  EXPECT_NEAR(behind, 4.5f, 0.3f) << "at the wall's near face, not 17 m back";
}

TEST(FollowCamera, AtRestItSitsAtTheLookPoint) {
  // Without speed there is no direction to trail, so the camera goes to the look point itself, and
  // the view is at its narrowest, 55 degrees.
  Follow still(Vec3(0.0f));
  still.engine.RunFrames(3);
  EXPECT_EQ(still.follow->transform().position(), still.car->transform().position() + Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(still.camera->fieldOfView, 55.0f);
}

struct Orbit {
  Engine engine;
  CamOrbit* orbit = nullptr;
  Slider* zoom = nullptr;
  GameObject* target = nullptr;
  Orbit() {
    engine.Build([&](Engine& e) {
      target = e.CreateObject("Dinosaur");
      target->transform().setPosition(Vec3(0, 1, 0));
      zoom = e.CreateObject("Zoom")->AddComponent<Slider>();
      // The range is set before the value, so that 10 lies inside it when it is assigned.
      zoom->minValue = 0.0f;
      zoom->maxValue = 100.0f;
      zoom->setValue(10.0f);
      GameObject* eye = e.CreateObject("Orbit Camera");
      // A pitch of -10 may be read back as 350, which would lie beyond the upper limit of 80; the
      // first orbit test checks that it is taken as -10.
      eye->transform().setEulerAngles(Vec3(-10.0f, 30.0f, 0.0f));
      orbit = eye->AddComponent<CamOrbit>();
      orbit->target = target;
      orbit->ZoomSlider = zoom;
    });
  }
};

TEST(OrbitCamera, StartsFromItsOwnAnglesAndStopsAtTheVerticalLimits) {
  Orbit scene;
  // No frame has run yet, so the starting angles are already taken over during Build.
  EXPECT_NEAR(scene.orbit->m_orbitX, 30.0f, 1e-3f);
  EXPECT_NEAR(scene.orbit->m_orbitY, -10.0f, 1e-3f) << "a slight downward tilt stays a small angle";
  // The angle moves against the axis: -100 drives it up to 80, and +100 then brings it down to
  // -20. Both moves overshoot, so the limits decide the result.
  scene.engine.input().setAxis("Mouse Y", -100.0f);
  scene.engine.Frame();
  EXPECT_FLOAT_EQ(scene.orbit->m_orbitY, 80.0f);
  scene.engine.input().setAxis("Mouse Y", 100.0f);
  scene.engine.Frame();
  EXPECT_FLOAT_EQ(scene.orbit->m_orbitY, -20.0f);
}

TEST(OrbitCamera, TheZoomSliderIsHeldBetweenFiveAndFifty) {
  struct Case {
    float slider, distance;
  };
  for (Case c : {Case{2.0f, 5.0f}, Case{20.0f, 20.0f}, Case{80.0f, 50.0f}}) {
    Orbit scene;
    // The slider's own range is 0 to 100, so 2 and 80 reach the camera unchanged and it is the
    // camera that holds them to 5 and 50.
    scene.zoom->setValue(c.slider);
    scene.engine.Frame();
    EXPECT_FLOAT_EQ(scene.orbit->orbitSettings.distance, c.distance) << c.slider;
    EXPECT_NEAR(glm::distance(scene.orbit->transform().position(), scene.target->transform().position()), c.distance, 1e-3f)
        << "the default damping of 4 follows at once";
  }
}

}  // namespace
