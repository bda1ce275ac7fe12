// SPDX-License-Identifier: GPL-3.0-or-later
// The translations as the build compiles them from po/*.po (catalogue-gen):
// for each language, its messages sorted by context and English text, each
// translation in UTF-8 and in the PC character set the screens show.
#pragma once

#include <span>
#include <string_view>

namespace suite {

struct CatalogueMessage {
  std::string_view context;  // empty for none
  std::string_view english;
  std::string_view utf8;
  std::string_view pc;
};

struct CatalogueLanguage {
  std::string_view code;  // as po/LINGUAS names it: "de", "pt_BR"
  std::span<const CatalogueMessage> messages;
};

// Every language the suite was built with, in po/LINGUAS's order; English,
// the source, is not among them.
std::span<const CatalogueLanguage> builtLanguages();

}  // namespace suite
