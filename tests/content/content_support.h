// A run of the hunting game for the content tests: the whole game registered on an engine with an
// in-memory store, started at the health notice, with helpers to reach any scene the way the
// game does and to read what the scene holds.
#pragma once

#include <string>
#include <vector>

#include "content/play/PlaySession.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/terrain/Terrain.h"

namespace content_test {

inline play::PlayerOptions headlessOptions(play::HostKind host = play::HostKind::Desktop) {
  play::PlayerOptions options;
  options.headless = true;
  options.seed = 7;
  options.host = host;
  return options;
}

// Every error line logged since the last clear.
inline std::vector<std::string> errorLines() {
  std::vector<std::string> errors;
  for (const eng::LogLine& line : eng::Debug::lines())
    if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

// The point on the scene's ground (its terrain, else y = 0) under (x, z).
inline eng::Vec3 onGround(eng::Engine& engine, eng::Vec3 at) {
  const eng::Terrain* terrain = engine.FindObjectOfType<eng::Terrain>();
  at.y = terrain ? terrain->heightAt(at.x, at.z) : 0.0f;
  return at;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace content_test
