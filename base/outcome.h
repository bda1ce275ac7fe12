// SPDX-License-Identifier: GPL-3.0-or-later
// What an operation that can fail gives back: its value, or the problem in
// words an adult can act on ("cannot write /home/ann/.config/...: No space
// left on device"). Nodiscard, so that no caller drops a failure unread.
//   Outcome<MenuFile> parseMenuFile(...);  return menu;  return Failure{"has no title"};
//   Outcome<> forgetRecord(...);           return {};    return Failure{"cannot ..."};
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace suite {

// The problem of a failed operation, on its way into an Outcome.
struct Failure {
  std::string problem;
};

template <typename T = void>
class [[nodiscard]] Outcome {
 public:
  // Not explicit: an operation returns its value, or a Failure, as it is.
  Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Outcome(Failure failure) : state_(std::in_place_index<1>, std::move(failure.problem)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  // Moved out of an Outcome that ends here, so that nothing refers into it.
  T value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }

  // What went wrong; empty when ok().
  const std::string& problem() const {
    static const std::string none;
    return ok() ? none : std::get<1>(state_);
  }

 private:
  std::variant<T, std::string> state_;
};

// An operation with nothing to give back but whether it worked.
template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;
  Outcome(Failure failure) : problem_(std::move(failure.problem)) {}

  bool ok() const { return !problem_; }
  explicit operator bool() const { return ok(); }
  const std::string& problem() const {
    static const std::string none;
    return problem_ ? *problem_ : none;
  }

 private:
  std::optional<std::string> problem_;
};

}  // namespace suite
