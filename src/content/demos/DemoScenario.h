// Scripted runs of the art demos, for the headless program and its checks. A scenario is text,
// one command a line ('#' starts a comment line):
//   scene NAME            load a demo scene and play its first frame
//   frames N              play N frames
//   seconds S             play S seconds
//   press CAPTION         press the GUI button with this caption (the rest of the line, trailing
//                         spaces included) in the next frame
//   mouse X Y             pointer at pixel (X, Y), origin bottom left
//   hold KEY / release KEY / tap KEY   keys by name ("space", "left alt", "mouse 1")
//   type TEXT             text typed in the next frame
//   axis NAME VALUE       an input axis ("Mouse ScrollWheel 0.1")
//   expect-gui TEXT       the last GUI pass drew a label, box or button with exactly this text
//   expect-scene NAME     the running scene is NAME
#pragma once

#include <istream>
#include <string>

namespace eng {
class Engine;
}

namespace artdemos {

struct ScenarioOutcome {
  bool ok = true;
  bool malformed = false;  // the script itself is wrong (exit status 2), not the game
  std::string message;     // what failed, with its line number
};

ScenarioOutcome runScenario(eng::Engine& engine, std::istream& script);

}  // namespace artdemos
