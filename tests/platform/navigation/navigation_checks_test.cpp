// The navigation layer's behaviour checks on the desktop's crowd (Detour); the browser build runs
// the same checks on the page's (navigation_checks_main.cpp).
#include <gtest/gtest.h>

#include <string>

#include "navigation_checks.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

class NavigationCheck : public ::testing::TestWithParam<navcheck::Check> {};

TEST_P(NavigationCheck, HoldsOnTheDesktopsCrowd) {
  eng::Debug::clear();
  eng::Engine engine;
  EXPECT_EQ(GetParam().run(engine), "");
}

INSTANTIATE_TEST_SUITE_P(Detour, NavigationCheck, ::testing::ValuesIn(navcheck::checks()),
                         [](const ::testing::TestParamInfo<navcheck::Check>& info) { return info.param.name; });

}  // namespace

namespace navcheck {
void PrintTo(const Check& check, std::ostream* os) { *os << check.name; }
}  // namespace navcheck
