// TAMBEL, long addition: the problem-size questions and the hand-over to the
// chosen way of working.
#include "lessons/long/column_layout.h"
#include "lessons/long/long_lessons.h"
#include "lessons/long/problem_size.h"
#include "lessons/long/tambel_options.h"
#include "shell/shell.h"

namespace suite {

namespace {

void askTambelProblemSize(Lesson& lesson) {
  lesson.state.digitCount = askDigitCount(lesson);
  lesson.state.addendCount = askProblemSize(lesson, 15, "How many addends? (2-4) ", '4');
  clearFromRow(lesson, 13);
  putTeacher(lesson, 220, 110);
}

void playTambel(Lesson& lesson) {
  tambel::playOption(lesson, [&lesson](int digitCount, int addendCount) {
    return generateAdditionProblem(digitCount, addendCount, [&lesson] { return lesson.console.randomFraction(); });
  });
}

}  // namespace

const LessonRoutines tambelRoutines = {askTambelProblemSize, playTambel};

}  // namespace suite
