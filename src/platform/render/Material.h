// How a surface looks: colour, glow and its main picture. Several renderers may share one material
// (the showroom's glowing strip lights share theirs), so a change to it shows on all of them.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {

class Material {
 public:
  explicit Material(std::string name = "Default-Material") : name(std::move(name)) {}

  std::string name;
  Vec4 color{1.0f};                            // "_Color"
  Vec4 emissionColor{0.0f, 0.0f, 0.0f, 1.0f};  // "_EmissionColor"
  PictureRef mainTexture;                      // "_MainTex"
  Vec2 mainTextureOffset{0.0f};
  Vec2 mainTextureScale{1.0f};

  // Properties by the names the shaders give them; the well-known names above map to the fields.
  void SetColor(std::string_view property, const Vec4& value);
  Vec4 GetColor(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vec2& offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when never set
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

 private:
  std::map<std::string, Vec4, std::less<>> colors_;
  std::map<std::string, Vec2, std::less<>> offsets_;
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> keywords_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace eng
