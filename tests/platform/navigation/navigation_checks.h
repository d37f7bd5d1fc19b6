// Behaviour checks of the navigation layer that hold for every crowd backend: the desktop's test
// binary runs them under GoogleTest on Detour, the browser build's check program under node on the
// page's navigation module. Each check builds its own scene in the engine it is given and answers
// what went wrong, or nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace navcheck {

struct Check {
  const char* name;
  std::function<std::string(eng::Engine&)> run;
};

const std::vector<Check>& checks();

}  // namespace navcheck
