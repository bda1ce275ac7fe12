// SPDX-License-Identifier: GPL-3.0-or-later
// catalogue-gen: the translators' catalogues (PO_DIR/LINGUAS, and a
// PO_DIR/LANG.po for each language it names) as the tables the suite looks
// its words up in, so that no platform needs gettext at run time.
//   catalogue-gen cpp PO_DIR OUT.cpp [FUNCTION]
//     C++ tables (base/catalogue_tables.h) returned by suite::FUNCTION(),
//     builtLanguages unless named: each translation in UTF-8 and in the PC
//     character set;
//   catalogue-gen json PO_DIR OUT.json [ENDING...]
//     {"de": {"English": "Deutsch", "context\u0004English": "...",
//     "{count} game": ["{count} Spiel", "{count} Spiele"]}, ...} in UTF-8,
//     for the page's scripts, a text with a number with each of its forms;
//     with ENDINGs (".js", ".html") only the messages found in a source
//     whose name ends so;
//   catalogue-gen script PO_DIR OUT.js [ENDING...]
//     the same as a script that sets `suiteMessages`, for a page to hold.
// A message not yet translated, or marked fuzzy, is left out: the suite
// shows its English. The C++ tables hold only the texts of the C++ (the
// page's own are the page's), and no text with a number, which the C++ has none of.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/json_string.h"
#include "base/utf8.h"
#include "platform/code_page_437.h"
#include "tools/po_file.h"

using namespace suite;

namespace {

struct Language {
  std::string code;
  std::vector<PoMessage> messages;  // translated, sorted by context and English
};

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return static_cast<bool>(in);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

int fail(const std::string& message) {
  std::fprintf(stderr, "catalogue-gen: %s\n", message.c_str());
  return 1;
}

std::string named(const PoMessage& m) {
  return m.context.empty() ? "\"" + m.english + "\"" : "\"" + m.english + "\" (context " + m.context + ")";
}

Outcome<std::vector<Language>> readLanguages(const std::string& folder) {
  std::string linguas;
  if (!readFile(folder + "/LINGUAS", linguas)) return Failure{"cannot read " + folder + "/LINGUAS"};
  std::vector<Language> languages;
  for (const std::string& code : readLinguas(linguas)) {
    std::string path = folder;
    path += "/" + code + ".po";
    std::string text;
    if (!readFile(path, text)) return Failure{"cannot read " + path + ", which LINGUAS names"};
    Outcome<std::vector<PoMessage>> messages = readPoFile(text);
    if (!messages) return Failure{path + ": " + messages.problem()};
    Language language{code, {}};
    for (PoMessage& m : *messages) {
      const std::vector<std::string>& forms =
          m.englishPlural.empty() ? std::vector<std::string>{m.translation} : m.pluralForms;
      if (m.fuzzy || forms.empty() || std::any_of(forms.begin(), forms.end(), [](auto& f) { return f.empty(); }))
        continue;
      for (const std::string& form : forms)
        if (!decodedUtf8(form)) return Failure{path + ": the translation of " + named(m) + " is not UTF-8"};
      language.messages.push_back(std::move(m));
    }
    const auto key = [](const PoMessage& m) { return std::tie(m.context, m.english); };
    std::sort(language.messages.begin(), language.messages.end(),
              [&key](const PoMessage& a, const PoMessage& b) { return key(a) < key(b); });
    const auto twice = std::adjacent_find(language.messages.begin(), language.messages.end(),
                                          [&key](const PoMessage& a, const PoMessage& b) { return key(a) == key(b); });
    if (twice != language.messages.end()) return Failure{path + ": " + named(*twice) + " is there twice"};
    languages.push_back(std::move(language));
  }
  return languages;
}

std::string pcText(std::string_view utf8) {
  const std::vector<char32_t> points = decodedUtf8(utf8).value_or(std::vector<char32_t>{});
  std::string text;
  for (const char32_t point : points) text += pcCodeOf(point);
  return text;
}

// Every byte outside printable ASCII as three octal digits, which no
// following digit can lengthen.
std::string cppString(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\' || c == '?') {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      literal += octal;
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

// "sr@latin" as a name C++ takes.
std::string identifierOf(std::string_view code) {
  std::string name;
  for (const char c : code) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// Whether the C++ looks the message up: one of its places is a C++ source,
// or it names no place.
bool ofTheCpp(const PoMessage& m) {
  if (!m.englishPlural.empty()) return false;
  if (m.references.empty()) return true;
  for (const std::string& place : m.references) {
    const std::string file = place.substr(0, place.rfind(':'));
    if (file.ends_with(".cpp") || file.ends_with(".h")) return true;
  }
  return false;
}

std::string cppTables(std::vector<Language> languages, const std::string& function) {
  for (Language& language : languages) std::erase_if(language.messages, [](auto& m) { return !ofTheCpp(m); });
  std::string out =
      "// SPDX-License-Identifier: GPL-3.0-or-later\n"
      "// Written by catalogue-gen from the translators' catalogues; edit those, not this.\n"
      "#include \"base/catalogue_tables.h\"\n\nnamespace suite {\n\nnamespace {\n\n";
  for (const Language& language : languages) {
    out += "// " + language.code + "\n";
    if (language.messages.empty()) {
      out += "constexpr std::span<const CatalogueMessage> messages_" + identifierOf(language.code) + ";\n\n";
      continue;
    }
    out += "constexpr CatalogueMessage messages_" + identifierOf(language.code) + "[] = {\n";
    for (const PoMessage& m : language.messages)
      out += "    {" + cppString(m.context) + ", " + cppString(m.english) + ", " + cppString(m.translation) + ", " +
             cppString(pcText(m.translation)) + "},\n";
    out += "};\n\n";
  }
  out += "constexpr CatalogueLanguage languages[] = {\n";
  for (const Language& language : languages)
    out += "    {" + cppString(language.code) + ", messages_" + identifierOf(language.code) + "},\n";
  if (languages.empty()) out += "    {\"\", {}},\n";
  out += "};\n\n}  // namespace\n\nstd::span<const CatalogueLanguage> " + function +
         "() { return std::span(languages)" + (languages.empty() ? ".first(0)" : "") + "; }\n\n}  // namespace suite\n";
  return out;
}

bool foundIn(const PoMessage& m, const std::vector<std::string>& endings) {
  if (endings.empty()) return true;
  for (const std::string& place : m.references) {
    const std::string file = place.substr(0, place.rfind(':'));
    for (const std::string& ending : endings)
      if (file.ends_with(ending)) return true;
  }
  return false;
}

std::string jsonTables(const std::vector<Language>& languages, const std::vector<std::string>& endings) {
  std::string out = "{";
  for (std::size_t l = 0; l < languages.size(); ++l) {
    out += std::string(l ? ",\n " : "\n ") + jsonString(languages[l].code) + ": {";
    bool first = true;
    for (const PoMessage& m : languages[l].messages) {
      if (!foundIn(m, endings)) continue;
      const std::string key = m.context.empty() ? m.english : m.context + '\x04' + m.english;
      std::string value = jsonString(m.translation);
      if (!m.englishPlural.empty()) {
        value = "[";
        for (const std::string& form : m.pluralForms) value += (value.size() > 1 ? ", " : "") + jsonString(form);
        value += "]";
      }
      out += std::string(first ? "\n  " : ",\n  ") + jsonString(key) + ": " + value;
      first = false;
    }
    out += first ? "}" : "\n }";
  }
  return out + "\n}\n";
}

int run(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if ((mode != "cpp" && mode != "json" && mode != "script") || argc < 4 || (mode == "cpp" && argc > 5))
    return fail(
        "usage: catalogue-gen cpp PO_DIR OUT.cpp [FUNCTION] | json PO_DIR OUT.json [ENDING...] | "
        "script PO_DIR OUT.js [ENDING...]");
  const Outcome<std::vector<Language>> languages = readLanguages(argv[2]);
  if (!languages) return fail(languages.problem());
  std::string text;
  if (mode == "cpp") {
    text = cppTables(*languages, argc == 5 ? argv[4] : "builtLanguages");
  } else {
    text = jsonTables(*languages, std::vector<std::string>(argv + 4, argv + argc));
    if (mode == "script")
      text =
          "// SPDX-License-Identifier: GPL-3.0-or-later\n"
          "// Written by catalogue-gen from the translators' catalogues; edit those, not this.\n"
          "globalThis.suiteMessages = " +
          text.substr(0, text.size() - 1) + ";\n";
  }
  if (!writeFile(argv[3], text)) return fail(std::string("cannot write ") + argv[3]);
  return 0;
}

}  // namespace

// A build step that fails says why, whatever went wrong (memory, a file's stream).
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}
