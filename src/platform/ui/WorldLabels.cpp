// Texts and bars standing in the world (name tags, price labels, the health bar over a creature)
// and lens flares, projected through the main camera into screen items.
#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/render/Light.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace eng::ui {

namespace {

// A text mesh line is its font size times its character size (metres per unit of font size) tall;
// a mesh without a font size of its own uses the font's, taken as 10.
constexpr float kDefaultFontSize = 10.0f;
// The sun sits this far away along its beam, so its flare stays put as the player walks.
constexpr float kSunDistance = 1000.0f;
// Anything fainter than this is not drawn at all.
constexpr float kFaintest = 0.01f;

bool inView(const Vec3& viewport) {
  return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

float pixelsPerMetreAt(const Camera& camera, float distance) {
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return camera.pixelHeight() * 0.5f / (std::max(distance, 0.01f) * std::max(tanHalf, 1e-4f));
}

void addTextMeshes(const Camera& camera, const UiScreen& screen, Engine& engine, std::vector<UiItem>& out) {
  for (TextMesh* mesh : engine.live<TextMesh>()) {
    if (!mesh->enabled() || mesh->text.empty() || mesh->color.w < kFaintest) continue;
    const Vec3 at = mesh->transform().position();
    const Vec3 viewport = camera.WorldToViewportPoint(at);
    if (viewport.z <= camera.nearClipPlane) continue;
    const Vec3 pixel = camera.WorldToScreenPoint(at);
    const float fontSize = mesh->fontSize > 0 ? static_cast<float>(mesh->fontSize) : kDefaultFontSize;
    const float metres = mesh->characterSize * fontSize * std::abs(mesh->transform().lossyScale().y);
    UiItem item = makeItem(UiKind::WorldLabel, {pixel.x, static_cast<float>(screen.height) - pixel.y, 0.0f, 0.0f}, mesh->color,
                mesh->text);
    item.fontSize = std::clamp(metres * pixelsPerMetreAt(camera, viewport.z), 6.0f, 160.0f);
    item.placement = TextPlacement::fromAnchorIndex(static_cast<int>(mesh->anchor));
    out.push_back(std::move(item));
  }
}

// An image outside every canvas stands in the world: its rect's size in pixels whatever the
// distance (a bar over a creature stays readable and never grows huge), its pivot on the point
// where its object is seen; a bar fills from the left.
void addWorldImages(const Camera& camera, const UiScreen& screen, Engine& engine, std::vector<UiItem>& out) {
  for (Image* image : engine.live<Image>()) {
    if (!image->enabled() || image->color.w < kFaintest) continue;
    if (image->gameObject()->GetComponentInParent<Canvas>()) continue;
    const Vec3 at = image->transform().position();
    const Vec3 viewport = camera.WorldToViewportPoint(at);
    if (viewport.z <= camera.nearClipPlane) continue;
    const Vec3 pixel = camera.WorldToScreenPoint(at);
    Vec2 size(100.0f), pivot(0.5f);
    if (const auto* rect = image->gameObject()->GetComponent<RectTransform>()) {
      size = glm::max(rect->sizeDelta, Vec2(0.0f));
      pivot = rect->pivot;
    }
    const float top = static_cast<float>(screen.height) - pixel.y - size.y * (1.0f - pivot.y);
    UiItem item = makeItem(UiKind::Panel, {pixel.x - size.x * pivot.x, top, size.x, size.y}, image->color);
    item.fraction = image->fillAmount;
    out.push_back(std::move(item));
  }
}

void addFlares(const Camera& camera, const UiScreen& screen, Engine& engine, std::vector<UiItem>& out) {
  auto* layer = camera.gameObject()->GetComponent<LensFlareLayer>();
  if (!layer || !layer->enabled()) return;
  for (Light* light : engine.live<Light>()) {
    if (!light->enabled() || !light->hasFlare()) continue;
    const Vec3 at = light->type == LightType::Directional
                        ? camera.transform().position() - light->transform().forward() * kSunDistance
                        : light->transform().position();
    const Vec3 viewport = camera.WorldToViewportPoint(at);
    if (!inView(viewport)) continue;
    const Vec3 pixel = camera.WorldToScreenPoint(at);
    const float radius = std::clamp(40.0f * light->intensity, 10.0f, 120.0f);
    Vec4 color = light->color * light->flare->tint;
    color.w = 0.35f;
    out.push_back(makeItem(UiKind::Flare,
                         {pixel.x - radius, static_cast<float>(screen.height) - pixel.y - radius, radius * 2, radius * 2},
                         color));
  }
}

}  // namespace

void layoutWorldLabels(Engine& engine, const UiScreen& screen, std::vector<UiItem>& out) {
  Camera* camera = Camera::main();
  if (!camera) return;
  addWorldImages(*camera, screen, engine, out);
  addTextMeshes(*camera, screen, engine, out);
  addFlares(*camera, screen, engine, out);
}

}  // namespace eng::ui
