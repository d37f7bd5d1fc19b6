// Cameras: the view centre, projections there and back, pixel sizes and which camera is the main one.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/render/Screen.h"

using namespace eng;

namespace {

// The default tag makes the new camera a candidate for Camera::main(); pass another tag, such as
// "Untagged", to keep it out of that search.
Camera* addCamera(Engine& e, Vec3 at, Vec3 pitchYawRoll, std::string tag = "MainCamera") {
  GameObject* o = e.CreateObject("Camera");
  o->setTag(std::move(tag));
  o->transform().setPosition(at);
  o->transform().setEulerAngles(pitchYawRoll);
  return o->AddComponent<Camera>();
}

void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Takes away the part of the offset that runs along the ray and measures what is left, which needs
// a direction of unit length. With the ray along z from the origin, (3, 4, 10) leaves (3, 4, 0),
// so 5. Points behind the origin are measured against the same endless line.
float distanceToRay(const Ray& ray, Vec3 p) {
  Vec3 d = p - ray.origin;
  return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

}  // namespace

TEST(CameraTest, TheViewCentreRayIsTheCameraForward) {
  Engine engine;
  Camera* cam = nullptr;
  engine.Build([&](Engine& e) { cam = addCamera(e, Vec3(3, 2, -5), Vec3(20, 45, 0)); });
  Ray centre = cam->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f));
  Vec3 forward = cam->transform().forward();
  expectNear(centre.direction, forward, 1e-5f, "direction");
  // The ray starts on the near plane, not at the camera's own position.
  expectNear(centre.origin, Vec3(3, 2, -5) + forward * cam->nearClipPlane, 1e-5f, "origin on the near plane");
}

TEST(CameraTest, APointStraightAheadIsInTheMiddleOfTheView) {
  Engine engine;
  Camera* cam = nullptr;
  engine.Build([&](Engine& e) { cam = addCamera(e, Vec3(0, 1.7f, 0), Vec3(-10, 120, 0)); });
  // The z that comes back is the distance along forward in world units, here 25, for viewport and
  // screen points alike. The middle of the default 1280 by 720 screen is (640, 360).
  Vec3 ahead = cam->transform().position() + cam->transform().forward() * 25.0f;
  expectNear(cam->WorldToViewportPoint(ahead), Vec3(0.5f, 0.5f, 25.0f), 1e-4f, "viewport");
  expectNear(cam->WorldToScreenPoint(ahead), Vec3(640, 360, 25.0f), 1e-2f, "screen");
}

TEST(CameraTest, WorldToViewportAndBackToARayPassesThroughThePoint) {
  struct Case {
    const char* name;
    float fov;
    ViewportRect rect;
    Vec3 world;
  };
  // The last point lies about 84 degrees off the forward axis, so its viewport coordinates fall
  // well beyond 0 to 1. Clamping them would break the way back.
  const Case cases[] = {
      {"a deer ahead and to the right", 60.0f, {}, Vec3(4, 0, 20)},
      {"a dinosaur low on the left", 45.0f, {}, Vec3(-8, -3, 12)},
      {"wide view, far away", 90.0f, {}, Vec3(30, 10, 200)},
      {"split screen, right half", 60.0f, {0.5f, 0.0f, 0.5f, 1.0f}, Vec3(2, 1, 10)},
      {"outside the view", 30.0f, {}, Vec3(50, 0, 5)},
  };
  for (const Case& c : cases) {
    Engine engine;
    Camera* cam = nullptr;
    engine.Build([&](Engine& e) {
      cam = addCamera(e, Vec3(1, 2, 3), Vec3(5, 30, 0));
      cam->fieldOfView = c.fov;
      cam->rect = c.rect;
    });
    // The cases give points in the camera's own space, so their z is the depth the viewport point
    // must report.
    Vec3 world = cam->transform().TransformPoint(c.world);
    Vec3 viewport = cam->WorldToViewportPoint(world);
    EXPECT_NEAR(viewport.z, c.world.z, 1e-3f) << c.name;
    EXPECT_LT(distanceToRay(cam->ViewportPointToRay(viewport), world), 1e-3f) << c.name;
    EXPECT_LT(distanceToRay(cam->ScreenPointToRay(cam->WorldToScreenPoint(world)), world), 1e-3f) << c.name;
    // Here viewport.z is read as the depth, which makes this the full inverse and not just a
    // direction.
    expectNear(cam->ViewportToWorldPoint(viewport), world, 1e-3f, c.name);
  }
}

TEST(CameraTest, TheViewSizeFollowsTheScreenAndTheCameraRect) {
  Engine engine;
  Camera* cam = nullptr;
  engine.Build([&](Engine& e) { cam = addCamera(e, Vec3(0), Vec3(0)); });
  EXPECT_EQ(cam->pixelWidth(), 1280.0f);
  EXPECT_EQ(cam->pixelHeight(), 720.0f);
  EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-6f);

  Screen::SetResolution(800, 0, false);  // a zero height is taken as one pixel
  EXPECT_EQ(Screen::height(), 1);
  Screen::SetResolution(800, 600, false);
  cam->rect = {0.5f, 0.25f, 0.75f, 0.5f};  // runs off the right edge: clipped
  // From 0.5 the rect would reach 1.25; cut at 1 it keeps half of 800, so 400 pixels. The height
  // is 0.5 of 600.
  EXPECT_EQ(cam->pixelWidth(), 400.0f);
  EXPECT_EQ(cam->pixelHeight(), 300.0f);
  // Screen points count from the bottom left: the view begins at 0.5 * 800 = 400 and 0.25 * 600 =
  // 150. Going back, (600 - 400) / 400 and (300 - 150) / 300 both give 0.5.
  expectNear(cam->ViewportToScreenPoint(Vec3(0, 0, 1)), Vec3(400, 150, 1), 1e-4f, "bottom left of the view");
  expectNear(cam->ScreenToViewportPoint(Vec3(600, 300, 0)), Vec3(0.5f, 0.5f, 0), 1e-4f, "its middle");

  // The screen size is static state, and making an Engine resets it even while another is alive.
  // Set a size after the engine is made, not before.
  Engine fresh;
  EXPECT_EQ(Screen::width(), 1280);  // every run starts at the default size
}

TEST(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSoOnAnActiveObject) {
  Engine engine;
  Camera* overview = nullptr;
  Camera* first = nullptr;
  Camera* second = nullptr;
  engine.Build([&](Engine& e) {
    overview = addCamera(e, Vec3(0), Vec3(0), "Untagged");
    first = addCamera(e, Vec3(0), Vec3(0));
    second = addCamera(e, Vec3(0), Vec3(0));
  });
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras().size(), 3u);

  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
  // The destroyed camera is gone from the lookups at once, with no frame in between.
  engine.Destroy(first->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  // The second camera still exists but is disabled, so the list leaves it out; the untagged one
  // stays in.
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{overview});
}

namespace {
// Asks for the main camera as it wakes, as a look-at script does.
class CameraSeeker : public Component {
  ENG_COMPONENT(CameraSeeker)
 public:
  Camera* found = nullptr;
  void Awake() override { found = Camera::main(); }
};
}  // namespace

// The main camera built in the same batch, after the asker, is not switched on yet when the asker
// wakes; it is found all the same.
TEST(CameraTest, AnAwakeFindsTheMainCameraBuiltBesideItInTheSameBatch) {
  Engine engine;
  CameraSeeker* seeker = nullptr;
  Camera* camera = nullptr;
  engine.Build([&](Engine& e) {
    // The seeker has to be created before the camera, or the case of a camera that is not yet
    // switched on would not be reached.
    seeker = e.CreateObject("Seeker")->AddComponent<CameraSeeker>();
    camera = addCamera(e, Vec3(0), Vec3(0));
  });
  EXPECT_EQ(seeker->found, camera);
  EXPECT_EQ(Camera::main(), camera);
}

TEST(CameraTest, ALensFlareLayerSwitchesLikeAnyComponent) {
  Engine engine;
  LensFlareLayer* flares = nullptr;
  engine.Build([&](Engine& e) {
    Camera* cam = addCamera(e, Vec3(0), Vec3(0));
    flares = cam->gameObject()->AddComponent<LensFlareLayer>();
  });
  EXPECT_TRUE(flares->enabled());
  flares->setEnabled(false);
  EXPECT_FALSE(flares->isActiveAndEnabled());
  // Disabling a component does not take it off its object, so GetComponent still finds it.
  EXPECT_EQ(flares->gameObject()->GetComponent<LensFlareLayer>(), flares);
}
