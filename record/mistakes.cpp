// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/mistakes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

#include "base/catalogue.h"

namespace suite {

namespace {

// TRANSLATORS: a mistake in a child's long addition or subtraction, for the adult: said after the child's
// name, as "Mia forgets to carry".
constexpr std::array<Mistake, 8> mistakes = {{
    {"forgot-carry", marked("forgets to carry")},
    {"carry-not-due", marked("carries where no carry is due")},
    {"carry-one-for-two", marked("carries 1 where 2 is due")},
    {"smaller-from-larger", marked("takes the smaller digit from the larger instead of borrowing")},
    {"borrow-not-taken", marked("borrows but does not take one from the next column")},
    {"borrow-not-due", marked("borrows where no borrow is due")},
    {"slip", marked("slips in one column's fact")},
    {"none", marked("makes a mistake that is none of the known ones")},
}};

// The digits a way of working writes in the answer's columns, the ones first;
// nothing in a column it leaves empty (the carry column of a sum worked
// without the carry), which the child may fill with any digit.
using Worked = std::vector<std::optional<int>>;

int digitOf(int number, std::size_t column) {
  for (; column > 0; --column) number /= 10;
  return number % 10;
}

std::size_t digitCount(int number) { return std::to_string(number).size(); }

// The carry a column passes on, from its sum (carry in included).
using CarryRule = std::function<int(int sum)>;

// Long addition over `columns` answer columns. `carryIn` turns the carry a
// column received into the one it adds: carrying where none was due adds 1
// after the ones where nothing came, and a carry that was due as it came.
Worked workAddition(std::span<const int> numbers, std::size_t columns, const CarryRule& carryOut,
                    const std::function<int(int carry, std::size_t column)>& carryIn) {
  std::size_t numberColumns = 0;
  for (const int number : numbers) numberColumns = std::max(numberColumns, digitCount(number));
  Worked worked;
  int carry = 0;
  for (std::size_t column = 0; column < columns; ++column) {
    if (column >= numberColumns) {
      // Past the numbers only a carry is written.
      worked.push_back(carry > 0 ? std::optional<int>(carry % 10) : std::nullopt);
      carry /= 10;
      continue;
    }
    int sum = carryIn(carry, column);
    for (const int number : numbers) sum += digitOf(number, column);
    worked.push_back(sum % 10);
    carry = carryOut(sum);
  }
  return worked;
}

int carryDue(int sum) { return sum / 10; }
int asReceived(int carry, std::size_t) { return carry; }

// What a subtraction column writes, from its two digits and whether the
// column to its right borrowed; and whether it borrows itself.
struct ColumnWorked {
  int digit;
  bool borrowed;
};
using SubtractionRule = std::function<ColumnWorked(int top, int bottom, bool rightBorrowed, std::size_t column)>;

ColumnWorked borrowIfNeeded(int top, int bottom) {
  return top < bottom ? ColumnWorked{top + 10 - bottom, true} : ColumnWorked{top - bottom, false};
}

Worked workSubtraction(int minuend, int subtrahend, std::size_t columns, const SubtractionRule& rule) {
  Worked worked;
  bool borrowed = false;
  for (std::size_t column = 0; column < columns; ++column) {
    const ColumnWorked result = rule(digitOf(minuend, column), digitOf(subtrahend, column), borrowed, column);
    worked.push_back(result.digit);
    borrowed = result.borrowed;
  }
  return worked;
}

struct Procedure {
  std::string_view code;
  std::function<Worked(std::span<const int> numbers, std::size_t columns)> work;
};

Worked rightAddition(std::span<const int> numbers, std::size_t columns) {
  return workAddition(numbers, columns, carryDue, asReceived);
}

const std::array<Procedure, 3> additionMistakes = {{
    {"forgot-carry",
     [](std::span<const int> numbers, std::size_t columns) {
       return workAddition(
           numbers, columns, [](int) { return 0; }, asReceived);
     }},
    {"carry-not-due",
     [](std::span<const int> numbers, std::size_t columns) {
       return workAddition(numbers, columns, carryDue,
                           [](int carry, std::size_t column) { return column == 0 ? carry : std::max(carry, 1); });
     }},
    {"carry-one-for-two",
     [](std::span<const int> numbers, std::size_t columns) {
       return workAddition(
           numbers, columns, [](int sum) { return std::min(sum / 10, 1); }, asReceived);
     }},
}};

Worked rightSubtraction(std::span<const int> numbers, std::size_t columns) {
  return workSubtraction(numbers[0], numbers[1], columns, [](int top, int bottom, bool rightBorrowed, std::size_t) {
    return borrowIfNeeded(top - (rightBorrowed ? 1 : 0), bottom);
  });
}

const std::array<Procedure, 3> subtractionMistakes = {{
    {"smaller-from-larger",
     [](std::span<const int> numbers, std::size_t columns) {
       return workSubtraction(numbers[0], numbers[1], columns, [](int top, int bottom, bool, std::size_t) {
         return ColumnWorked{std::abs(top - bottom), false};
       });
     }},
    {"borrow-not-taken",
     [](std::span<const int> numbers, std::size_t columns) {
       return workSubtraction(numbers[0], numbers[1], columns,
                              [](int top, int bottom, bool, std::size_t) { return borrowIfNeeded(top, bottom); });
     }},
    {"borrow-not-due",
     [](std::span<const int> numbers, std::size_t columns) {
       return workSubtraction(numbers[0], numbers[1], columns, [](int top, int bottom, bool, std::size_t column) {
         return borrowIfNeeded(top - (column == 0 ? 0 : 1), bottom);
       });
     }},
}};

bool posed(std::span<const int> numbers, Operation operation) {
  if (numbers.size() < 2 || std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < 0; })) return false;
  return operation == Operation::addition || (numbers.size() == 2 && numbers[0] >= numbers[1]);
}

// The typed digits in the answer's columns, the ones first; nothing in an
// empty one, and in the leftmost columns of an answer shorter than `columns`.
Worked typedColumns(std::string_view answer, std::size_t columns) {
  Worked typed(columns);
  for (std::size_t column = 0; column < columns && column < answer.size(); ++column) {
    const char c = answer[answer.size() - 1 - column];
    if (c >= '0' && c <= '9') typed[column] = c - '0';
  }
  return typed;
}

// The working gives the typed digits, and differs from the right answer in
// a column it writes, so the mistake can be seen in this answer.
bool explains(const Worked& worked, const Worked& typed, const Worked& right) {
  bool seen = false;
  for (std::size_t column = 0; column < typed.size(); ++column) {
    if (!worked[column]) continue;
    if (worked[column] != typed[column]) return false;
    seen = seen || worked[column] != right[column];
  }
  return seen;
}

}  // namespace

std::span<const Mistake> knownMistakes() { return mistakes; }

std::string_view mistakeSentence(std::string_view code) {
  const auto found = std::find_if(mistakes.begin(), mistakes.end(), [&](const Mistake& m) { return m.code == code; });
  return found == mistakes.end() ? std::string_view() : trUtf8(found->sentence);
}

std::vector<std::string_view> longMistakes(std::span<const int> numbers, Operation operation, std::string_view answer) {
  if (!posed(numbers, operation)) return {"none"};
  const bool adding = operation == Operation::addition;
  int result = numbers[0];
  for (std::size_t i = 1; i < numbers.size(); ++i) result += adding ? numbers[i] : -numbers[i];
  // The lesson asks for as many columns as the right sum has, and as the minuend has.
  const std::size_t columns = digitCount(adding ? result : numbers[0]);
  if (answer.size() > columns) return {"none"};
  const Worked right = adding ? rightAddition(numbers, columns) : rightSubtraction(numbers, columns);
  const Worked typed = typedColumns(answer, columns);
  if (typed == right) return {};
  if (std::find(typed.begin(), typed.end(), std::nullopt) != typed.end()) return {"none"};

  std::vector<std::string_view> named;
  for (const Procedure& mistake :
       adding ? std::span<const Procedure>(additionMistakes) : std::span<const Procedure>(subtractionMistakes))
    if (explains(mistake.work(numbers, columns), typed, right)) named.push_back(mistake.code);
  if (!named.empty()) return named;
  std::size_t wrongColumns = 0;
  for (std::size_t column = 0; column < columns; ++column) wrongColumns += typed[column] != right[column] ? 1 : 0;
  return {wrongColumns == 1 ? "slip" : "none"};
}

FactSeen factSeen(int first, int second, Operation operation) {
  const bool adding = operation == Operation::addition;
  const int answer = adding ? first + second : first - second;
  return {std::to_string(first) + (adding ? "+" : "-") + std::to_string(second),
          std::min(first, answer) < 10 && std::max(first, answer) > 10};
}

}  // namespace suite
