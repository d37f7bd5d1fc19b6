// The publisher bridge as the shell's components reach it: none, with an error line naming the
// asking component, while no bridge has been created in this run.
#pragma once

#include <string_view>

class Constant;

Constant* shellBridge(std::string_view component);
