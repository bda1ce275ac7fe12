#include "platform/text_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace suite {

namespace {

constexpr std::uintmax_t largestFile = 1 << 20;  // a menu file is a few hundred bytes

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string> readTextFileAt(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  if (std::filesystem::file_size(path, error) > largestFile || error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
         name != "..";
}

std::optional<std::string> readTextFileIn(const std::string& directory, const std::string& name) {
  if (!isPlainFileName(name)) return std::nullopt;
  const std::filesystem::path dir = directory.empty() ? "." : directory;
  if (auto text = readTextFileAt(dir / name)) return text;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string candidate = entry.path().filename().string();
    if (sameIgnoringCase(candidate, name)) return readTextFileAt(entry.path());
  }
  return std::nullopt;
}

}  // namespace suite
