// TAMSIK, long subtraction: the digit-count question and the problem loop.
#include "lessons/long/long_lessons.h"
#include "lessons/long/problem_size.h"
#include "lessons/long/tamsik_options.h"
#include "shell/shell.h"

namespace suite {

namespace {

void askTamsikProblemSize(Lesson& lesson) {
  lesson.state.digitCount = askDigitCount(lesson);
  clearFromRow(lesson, 13);
  putTeacher(lesson, 210, 100);
}

void playTamsik(Lesson& lesson) {
  tamsik::playProblems(lesson, [&lesson](int digitCount) {
    return generateSubtractionProblem(digitCount, [&lesson] { return lesson.console.randomFraction(); });
  });
}

}  // namespace

const LessonRoutines tamsikRoutines = {askTamsikProblemSize, playTamsik};

}  // namespace suite
