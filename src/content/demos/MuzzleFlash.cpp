// A short flash at the muzzle per shot.
#include "content/demos/MuzzleFlash.h"

#include "platform/game_object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time.h"

namespace artdemos {

const eng::OperationTable* MuzzleFlash::operations() const {
  // Clip events find the method by this text, so it has to match the name addMuzzleFlash() passes
  // to addEvent().
  static const eng::OperationTable table = eng::OperationTable::of<MuzzleFlash>({{"Flash", &MuzzleFlash::Flash}});
  return &table;
}

void MuzzleFlash::Start() { show(false); }

void MuzzleFlash::Update() {
  if (left_ <= 0.0f) return;
  left_ -= eng::Time::deltaTime();
  if (left_ <= 0.0f) show(false);
}

void MuzzleFlash::Flash() {
  // A shot during a flash sets the time back to the full span rather than adding to it.
  left_ = shownFor;
  show(true);
}

void MuzzleFlash::show(bool shown) {
  // Only the renderer is switched; the flash object itself stays active.
  if (eng::GameObject* o = flash.get())
    if (auto* r = o->GetComponent<eng::MeshRenderer>()) r->setEnabled(shown);
}

}  // namespace artdemos
