// SPDX-License-Identifier: GPL-3.0-or-later
// page-facts-gen: what the page's scripts share with the C++
// (record/page_facts.h) as a script that sets `suiteFacts`, for the page to
// load; or a page with that script put in the place of its
// <script src="suite_facts.js"></script>, for a page that must work as one
// file (the results page, opened from disk), and each SCRIPT given put in
// the place of its own <script src="NAME"></script> (the page's words).
// `inline` puts the SCRIPTs alone into a page that loads no facts.
//   page-facts-gen script OUT.js
//   page-facts-gen page IN.html OUT.html [SCRIPT.js...]
//   page-facts-gen inline IN.html OUT.html SCRIPT.js...
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "record/page_facts.h"
#include "record/record_formats.h"
#include "record/record_layout.h"

using namespace suite;

namespace {

constexpr std::string_view scriptElement = "<script src=\"suite_facts.js\"></script>";

// The names of the columns, in order, as a JSON array.
template <std::size_t size>
std::string columnNames(const std::array<RecordColumn, size>& columns) {
  std::string names;
  for (const RecordColumn& column : columns) names += (names.empty() ? "" : ", ") + jsonString(column.name);
  return "[" + names + "]";
}

// Every text goes through jsonString, which writes '<' as \u003c: the script
// can stand inside a page's <script> element as it is. The columns are for
// the page's link to a class's hub, which sends each game in the record's shape.
std::string factsScript() {
  const BrowserRecord& r = browserRecord;
  const std::string storage = "{recordSwitch: " + jsonString(r.switchKey) + ", recordOff: " + jsonString(r.switchOff) +
                              ", device: " + jsonString(r.deviceKey) + "}";
  const std::string columns =
      "{games: " + columnNames(gameColumns) + ",\n    problems: " + columnNames(problemColumns) + "}";
  return "// SPDX-License-Identifier: GPL-3.0-or-later\n"
         "// Written by the build from record/page_facts.h and record/record_layout.h; edit those, not this.\n"
         "globalThis.suiteFacts = Object.freeze({\n  storage: " +
         storage + ",\n  deviceId: new RegExp(" + jsonString(r.deviceIdPattern) + "),\n  columns: " + columns +
         ",\n});\n";
}

bool readFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return static_cast<bool>(in);
}

bool writeFile(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

int fail(const std::string& message) {
  std::fprintf(stderr, "page-facts-gen: %s\n", message.c_str());
  return 1;
}

std::string elementOf(std::string_view name) { return "<script src=\"" + std::string(name) + "\"></script>"; }

std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The page with `script` in the place of the element that loads it; a
// problem when the page has no such element or the script could end the
// element it is put in.
std::string putScript(std::string& page, std::string_view element, const std::string& script) {
  const std::size_t at = page.find(element);
  if (at == std::string::npos) return "the page has no " + std::string(element);
  if (script.find("</script") != std::string::npos) return "a script to put in the page holds \"</script\"";
  page.replace(at, element.size(), "<script>\n" + script + "</script>");
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "script" && argc == 3) {
    if (!writeFile(argv[2], factsScript())) return fail(std::string("cannot write ") + argv[2]);
    return 0;
  }
  if (!((mode == "page" && argc >= 4) || (mode == "inline" && argc >= 5)))
    return fail(
        "usage: page-facts-gen script OUT.js | page IN.html OUT.html [SCRIPT.js...] | inline IN.html OUT.html "
        "SCRIPT.js...");
  std::string page;
  if (!readFile(argv[2], page)) return fail(std::string("cannot read ") + argv[2]);
  if (mode == "page") {
    if (const std::string problem = putScript(page, scriptElement, factsScript()); !problem.empty())
      return fail(std::string(argv[2]) + ": " + problem);
  }
  for (int i = 4; i < argc; ++i) {
    std::string script;
    if (!readFile(argv[i], script)) return fail(std::string("cannot read ") + argv[i]);
    if (const std::string problem = putScript(page, elementOf(baseName(argv[i])), script); !problem.empty())
      return fail(std::string(argv[2]) + ": " + problem + " (" + argv[i] + ")");
  }
  if (!writeFile(argv[3], page)) return fail(std::string("cannot write ") + argv[3]);
  return 0;
}
