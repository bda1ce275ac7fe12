// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/catalogue.h"

#include <algorithm>
#include <tuple>

namespace suite {

namespace {

// Finds a message's translation in one language's table and returns a view into that table, or the
// caller's own English view when nothing matches. The four lookup functions meet in
// translationOf() and differ only in which of the two encodings they hand back. They share
// `running`, which is null for English and which useLanguage() sets without a lock.
const CatalogueLanguage* running = nullptr;

// The binary search relies on the table being sorted by context and then English, in
// std::string_view's own order.
const CatalogueMessage* translationOf(std::string_view context, std::string_view english) {
  if (running == nullptr) return nullptr;
  const std::span<const CatalogueMessage> messages = running->messages;
  const auto key = std::tie(context, english);
  const auto found =
      std::lower_bound(messages.begin(), messages.end(), key,
                       [](const CatalogueMessage& m, const auto& k) { return std::tie(m.context, m.english) < k; });
  // lower_bound gives the first entry not less than the key, which may be another message.
  if (found == messages.end() || std::tie(found->context, found->english) != key) return nullptr;
  return &*found;
}

}  // namespace

std::string_view tr(std::string_view english) { return trc({}, english); }

std::string_view trc(std::string_view context, std::string_view english) {
  const CatalogueMessage* message = translationOf(context, english);
  return message ? message->pc : english;
}

std::string_view trUtf8(std::string_view english) { return trcUtf8({}, english); }

std::string_view trcUtf8(std::string_view context, std::string_view english) {
  const CatalogueMessage* message = translationOf(context, english);
  return message ? message->utf8 : english;
}

// One pass over the text, so that a value holding a mark ("{2}") stays as it is.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t close = text.find('}', i);
    // With two values, "{3}" and "{10}" are copied as they stand.
    if (text[i] == '{' && close != std::string_view::npos && close - i == 2 && text[i + 1] >= '1' &&
        static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
      result += values.begin()[text[i + 1] - '1'];
      // The loop's ++i then steps past the closing brace.
      i = close;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string listedText(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // TRANSLATORS: between the last two items of a list in a message, as "a, b and c".
    if (i > 0) text += i + 1 == items.size() ? trcUtf8("a list", " and ") : trcUtf8("a list", ", ");
    text += items[i];
  }
  return text;
}

void useLanguage(std::string_view language) {
  // Cleared first, so that a code matching no built language leaves English.
  running = nullptr;
  // By reference, because `running` keeps the element's address after the loop.
  for (const CatalogueLanguage& built : builtLanguages())
    if (built.code == language) running = &built;
}

void useLanguage(const CatalogueLanguage& language) { running = &language; }

std::string_view runningLanguage() { return running ? running->code : englishCode; }

}  // namespace suite
