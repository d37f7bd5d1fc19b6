// Built-in resources by name: text tables, pictures, audio clips and object templates. A missing
// resource yields none and an error log line.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/transform.h"

namespace eng {

class Engine;
class GameObject;

// A picture is a named handle; the window front end turns the name into pixels.
struct Picture {
  std::string name;
  Vec4 tint{1.0f};
};
using PictureRef = std::shared_ptr<const Picture>;

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// An object template: builds a fresh object tree and returns its root.
using Prefab = std::function<GameObject*(Engine&)>;

class ResourceStore {
 public:
  void addText(std::string name, std::string content) { texts_[std::move(name)] = std::move(content); }
  void addPicture(std::string name);
  void addClip(std::string name, float length);
  void addTemplate(std::string path, Prefab prefab) { templates_[std::move(path)] = std::move(prefab); }

  std::optional<std::string> text(std::string_view name) const;
  PictureRef picture(std::string_view name) const;
  AudioClipRef clip(std::string_view name) const;
  const Prefab* objectTemplate(std::string_view path) const;
  bool hasPicture(std::string_view name) const { return pictures_.count(std::string(name)) > 0; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, PictureRef, std::less<>> pictures_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::map<std::string, Prefab, std::less<>> templates_;
};

// Pictures and clips made on the spot, for scene content that needs no registered resource.
PictureRef makePicture(std::string name);
AudioClipRef makeClip(std::string name, float length);

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view name);
  static PictureRef LoadPicture(std::string_view name);
  static AudioClipRef LoadClip(std::string_view name);
  // Builds the template at path; none (and an error line) when it does not exist.
  static GameObject* Instantiate(std::string_view path);
  static GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation);
};

}  // namespace eng
