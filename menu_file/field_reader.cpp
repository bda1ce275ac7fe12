// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_file/field_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace suite {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char dosEndOfFile = '\x1A';

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A control character in a title would beep (7) or move the cursor (29) when
// printed, so every one of them reads as a blank.
std::string printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

std::string trimmedRight(std::string text) {
  while (!text.empty() && isBlank(text.back())) text.pop_back();
  return text;
}

// Counts are 16-bit; a longer run of digits saturates at the limit, which
// is as far outside the menu's 1-7 as any larger number would be.
std::optional<int> wholeNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    magnitude = std::min<long>(magnitude * 10 + (text[i] - '0'), 1L << 16);
  }
  const long value = negative ? -magnitude : magnitude;
  return static_cast<int>(
      std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

FieldReader::FieldReader(std::string_view text) : text_(text) {
  if (text_.starts_with(byteOrderMark)) text_.remove_prefix(byteOrderMark.size());
  if (const std::size_t end = text_.find(dosEndOfFile); end != std::string_view::npos) text_ = text_.substr(0, end);
}

bool FieldReader::atLineEnd() const { return text_[next_] == '\r' || text_[next_] == '\n'; }

void FieldReader::skipSpaces() {
  while (!atEnd() && isBlank(text_[next_])) ++next_;
}

std::string FieldReader::runToSeparator() {
  const std::size_t start = next_;
  while (!atEnd() && text_[next_] != ',' && !atLineEnd()) ++next_;
  return std::string(text_.substr(start, next_ - start));
}

// CR LF, a lone LF and a lone CR each end one line.
void FieldReader::skipSeparator() {
  if (atEnd()) return;
  if (text_[next_] == '\r') {
    ++next_;
    if (!atEnd() && text_[next_] == '\n') ++next_;
  } else {
    ++next_;
  }
}

std::string FieldReader::readText() {
  skipSpaces();
  if (atEnd() || text_[next_] != '"') {
    std::string field = trimmedRight(printable(runToSeparator()));
    skipSeparator();
    return field;
  }
  ++next_;
  // Up to the closing quote, line ends included; they read as blanks. A quote
  // left open runs to the end of the file, and the field is then too long or
  // the fields after it are missing, which the menu file reports.
  const std::size_t start = next_;
  while (!atEnd() && text_[next_] != '"') ++next_;
  std::string field(text_.substr(start, next_ - start));
  if (!atEnd() && text_[next_] == '"') ++next_;
  runToSeparator();
  skipSeparator();
  return printable(std::move(field));
}

// A number ends at a blank as well as at a comma or line end: "2 First" on
// the count's line is the count, then the first lesson's title. Blanks after
// it up to a comma or line end belong to no field, so "2 ," and a count with
// blanks before its line end read as the count alone.
NumberField FieldReader::readNumber() {
  skipSpaces();
  NumberField field;
  const std::size_t start = next_;
  while (!atEnd() && text_[next_] != ',' && !atLineEnd() && !isBlank(text_[next_])) ++next_;
  field.text = trimmedRight(printable(std::string(text_.substr(start, next_ - start))));
  skipSpaces();
  if (!atEnd() && (text_[next_] == ',' || atLineEnd())) skipSeparator();
  field.value = wholeNumber(field.text);
  return field;
}

}  // namespace suite
