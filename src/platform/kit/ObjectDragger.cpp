// Grabbing and dragging a rigid body with the drag key ("f").
#include "platform/kit/ObjectDragger.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/kit/GameHooks.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace eng::kit {

namespace {
// Lets the player grab a loose body and pull it along the view. Update casts a ray when the key
// goes down and starts DragObject, a coroutine that steers the body each frame until the key is up
// or the body is gone. The dragging_ flag keeps Update from starting a second drag meanwhile.
Ray viewRay(const Component& self) {
  if (Camera* view = Camera::main()) return view->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f));
  return Ray{self.transform().position(), self.transform().forward()};
}
}  // namespace

void ObjectDragger::Update() {
  if (dragging_ || !Input::GetKeyDown("f")) return;
  RaycastHit hit;
  if (!Physics::Raycast(viewRay(*this), hit, reach, grabMask)) return;
  if (!hit.rigidbody || hit.rigidbody->isKinematic()) return;
  StartCoroutine(DragObject(hit.rigidbody));
}

Routine ObjectDragger::DragObject(Rigidbody* grabbed) {
  Ref<Rigidbody> body(grabbed);
  dragging_ = true;
  reportMisTouch("ObjectDragger");
  while (body && Input::GetKey("f")) {
    Ray ray = viewRay(*this);
    Vec3 gap = ray.GetPoint(holdDistance) - body->transform().position();
    // The speed follows the gap: with a pull of 10, half a metre gives 5 metres per second,
    // slowing as the body gets near.
    body->setVelocity(gap * pull);
    co_await NextFrame();
  }
  dragging_ = false;
}

}  // namespace eng::kit
