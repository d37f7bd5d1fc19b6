// Number and flag texts as the game shows and stores them: ints in plain decimal, bools as "True"
// and "False", floats in their shortest form with at most 7 significant digits and no trailing
// zeros (0.9 * 100 prints "90").
#pragma once

#include <string>

namespace eng {

std::string toText(int value);
std::string toText(bool value);
std::string toText(float value);
std::string toText(double value) = delete;  // say which precision is meant
// "{0:00}": at least two digits, zero padded after the sign ("07", "123", "-05").
std::string pad2(int value);

}  // namespace eng
