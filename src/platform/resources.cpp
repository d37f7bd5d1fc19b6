// Resources by name.
#include "platform/resources.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

// Fills and reads a store of named pictures, clips, texts and templates, each kind in its own map.
// A failed lookup logs an error and hands back an empty result, so callers must check for it. The
// static Resources calls forward to the current engine's store.
PictureRef makePicture(std::string name) { return std::make_shared<Picture>(Picture{std::move(name), Vec4(1.0f)}); }
AudioClipRef makeClip(std::string name, float length) {
  // A negative or NaN length fails the comparison and becomes 0.
  return std::make_shared<AudioClip>(AudioClip{std::move(name), length > 0 ? length : 0.0f});
}

void ResourceStore::addPicture(std::string name) {
  // The picture is made from name first, because the next line moves name into the key. Adding a
  // name again replaces the entry, while holders of the earlier picture keep theirs.
  auto p = makePicture(name);
  pictures_[std::move(name)] = p;
}

void ResourceStore::addClip(std::string name, float length) {
  auto c = makeClip(name, length);
  clips_[std::move(name)] = c;
}

std::optional<std::string> ResourceStore::text(std::string_view name) const {
  auto it = texts_.find(name);
  if (it == texts_.end()) {
    Debug::LogError("Text resource '" + std::string(name) + "' not found");
    return std::nullopt;
  }
  return it->second;
}

PictureRef ResourceStore::picture(std::string_view name) const {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    Debug::LogError("Picture '" + std::string(name) + "' not found");
    return nullptr;
  }
  return it->second;
}

AudioClipRef ResourceStore::clip(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Debug::LogError("Audio clip '" + std::string(name) + "' not found");
    return nullptr;
  }
  return it->second;
}

const Prefab* ResourceStore::objectTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Debug::LogError("Template '" + std::string(path) + "' not found");
    return nullptr;
  }
  // Points at the entry inside the map, not at a copy, so the pointer must not outlive that entry.
  return &it->second;
}

std::optional<std::string> Resources::LoadText(std::string_view name) { return Engine::current().resources().text(name); }
PictureRef Resources::LoadPicture(std::string_view name) { return Engine::current().resources().picture(name); }
AudioClipRef Resources::LoadClip(std::string_view name) { return Engine::current().resources().clip(name); }

GameObject* Resources::Instantiate(std::string_view path) {
  Engine& e = Engine::current();
  const Prefab* p = e.resources().objectTemplate(path);
  // objectTemplate has already logged a missing path, so null is passed on without a second
  // message.
  return p ? e.Instantiate(*p) : nullptr;
}

GameObject* Resources::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation) {
  Engine& e = Engine::current();
  const Prefab* p = e.resources().objectTemplate(path);
  return p ? e.Instantiate(*p, position, rotation) : nullptr;
}

}  // namespace eng
