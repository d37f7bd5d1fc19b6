// Named material properties over the common fields.
#include "platform/render/Material.h"

namespace eng {

// Routes property names to storage: the well-known names read and write public fields, and other
// names go to a map for their kind of value. A setter and its getter must test the same names, or
// a value set by name would not be found again. Keywords are a plain set, where presence means
// enabled.
void Material::SetColor(std::string_view property, const Vec4& value) {
  if (property == "_Color")
    color = value;
  else if (property == "_EmissionColor")
    emissionColor = value;
  else
    colors_[std::string(property)] = value;
}

Vec4 Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emissionColor;
  auto it = colors_.find(property);
  // An unset colour reads as zero in all four parts, alpha included, and the lookup adds no entry.
  return it == colors_.end() ? Vec4(0.0f) : it->second;
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
  if (property == "_MainTex")
    mainTextureOffset = offset;
  else
    offsets_[std::string(property)] = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == "_MainTex") return mainTextureOffset;
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vec2(0.0f) : it->second;
}

void Material::SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  // Disabling a keyword that was never enabled leaves the set unchanged.
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

}  // namespace eng
