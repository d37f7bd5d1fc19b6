// Keeping the marker over the vehicle.
#include "vehicle/Viewport.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/MenuHandlerGameplay.h"
#include "vehicle/VehicleSupport.h"

void Viewport::Start() {
  if (eng::GameObject* eye = engine().FindWithTag("MainCamera")) mainCamera = eye->GetComponentInChildren<eng::Camera>();
  player = vehicle::findPlayerVehicle();
  MenuHandlerGameplay* menu = MenuHandlerGameplay::Instance();
  if (menu && menu->gameplayCanvas) wsRT = menu->gameplayCanvas->GetComponent<eng::RectTransform>();
  if (!mainCamera) vehicle::logUnset("Viewport", "mainCamera");
  if (!wsRT) vehicle::logUnset("Viewport", "wsRT");
}

// The marker's position is relative to the canvas centre, in canvas pixels.
void Viewport::LateUpdate() {
  eng::Camera* camera = mainCamera.get();
  eng::GameObject* car = player.get();
  eng::RectTransform* canvas = wsRT.get();
  if (!camera || !car || !canvas) return;
  const eng::Vec3 v = camera->WorldToViewportPoint(car->transform().position());
  const eng::Vec2 size = canvas->sizeDelta;
  const eng::Vec2 offset(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f);
  transform().setLocalPosition(eng::Vec3(offset, 0.0f));
  // Widgets are laid out by their rectangle: a marker anchored at the canvas centre moves with it.
  if (auto* rect = gameObject()->GetComponent<eng::RectTransform>()) rect->anchoredPosition = offset;
}
