// SPDX-License-Identifier: GPL-3.0-or-later
// Where the two facts drills put their pictures and their equation lines.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

struct EquationPlaces {
  Point left;   // first addend, or the minuend
  Point sign;   // plus or minus
  Point right;  // second addend, or the subtrahend
  Point equals;
  Point answer;  // the first answer digit
};

inline constexpr Point additionFirstGroup{18, 58};
inline constexpr Point additionSecondGroup{140, 58};
inline constexpr Point additionGroupPlus{120, 83};
inline constexpr EquationPlaces additionLine{{50, 150}, {80, 145}, {107, 150}, {122, 150}, {160, 150}};
inline constexpr EquationPlaces additionSpeedLine{{55, 90}, {79, 85}, {103, 90}, {118, 90}, {152, 90}};

inline constexpr Point subtractionGroup{18, 58};
inline constexpr EquationPlaces subtractionLine{{50, 150}, {80, 145}, {107, 150}, {122, 150}, {162, 150}};
inline constexpr Point subtractionDemonstrationAnswer{160, 150};

// Everything right of a two-digit minuend moves one digit step along.
constexpr EquationPlaces subtractionSpeedLine(int minuendDigits) {
  const int shift = 10 * minuendDigits;
  return {{55, 90}, {69 + shift, 85}, {93 + shift, 90}, {108 + shift, 90}, {148 + shift, 90}};
}

// Steps between the digits of one number.
inline constexpr int shownNumberStep = 10;   // the demonstration's total, the minuend
inline constexpr int helpedAnswerStep = 10;  // answers typed in Examples with help
inline constexpr int typedAnswerStep = 11;   // answers typed in Do it yourself and the Speed Drill
inline constexpr int correctedStep = 12;     // the right total shown after a wrong answer

}  // namespace suite
