// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: turns the catalogue's text art into the C++ source of its image
// tables, and stops the build when a picture breaks one of its rules.
//   image-gen ART_LIST OUTPUT.cpp
// The art files are read from the folder of the art list.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/image_art.h"

namespace {

// Runs the build step from list to source in one pass: the list is read, parsed and checked as a
// whole, then each entry's art becomes one array, in list order. A file that cannot be opened
// comes back as nullopt, distinct from an empty one, and every failure ends the run with a message
// and exit code 1.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int fail(const std::string& message) {
  std::fprintf(stderr, "image-gen: %s\n", message.c_str());
  return 1;
}

void writeTable(std::ostream& out, const suite::art::ArtEntry& entry, const suite::ImageTable& table) {
  out << "const std::array<std::int16_t, " << table.size() << "> " << entry.name << " = {\n   ";
  // Counts the three spaces that begin a line. Each number brings its own leading space and comma,
  // so " -120," adds 6 and still fits at column 112 but not at 113.
  int column = 3;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string number = " " + std::to_string(table[i]) + (i + 1 < table.size() ? "," : "");
    if (column + number.size() > 118) {
      out << "\n   ";
      column = 3;
    }
    out << number;
    column += static_cast<int>(number.size());
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: image-gen ART_LIST OUTPUT.cpp");
  const std::filesystem::path listPath = argv[1];
  const auto listText = readFile(listPath);
  if (!listText) return fail("cannot read " + listPath.string());

  std::string error;
  const auto entries = suite::art::parseArtList(*listText, error);
  if (!error.empty()) return fail(error);
  error = suite::art::checkArtList(entries);
  if (!error.empty()) return fail(error);

  // Gathered in memory first, so a picture that breaks a rule leaves any earlier output file
  // untouched.
  std::ostringstream out;
  out << "// Made by image-gen from " << listPath.filename().string() << "; edit the art, not this file.\n"
      << "#include \"images/image_tables.h\"\n\nnamespace suite::images::tables {\n\n";
  for (const auto& entry : entries) {
    // Relative art paths start from the list's folder, so the working directory does not affect
    // them.
    const auto artPath = listPath.parent_path() / entry.file;
    const auto art = readFile(artPath);
    if (!art) return fail(entry.name + ": cannot read its art " + artPath.string());
    const auto result = suite::art::tableFromArt(entry, *art);
    if (!result.error.empty()) return fail(result.error + " (" + artPath.string() + ")");
    writeTable(out, entry, result.table);
  }
  out << "}  // namespace suite::images::tables\n";

  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  if (!file) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
