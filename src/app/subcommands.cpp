#include "app/subcommands.h"

#include <stdexcept>
#include <vector>

namespace qelm::app {

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> commands = {
      {"gui", "[DOC]", "the desktop editor (default: a new FMJ sample in a temp folder)", nullptr,
       true},
      {"new", "AWARD DIR [--year YYYY]",
       "new nomination DIR/推荐书.docx from the built-in template", RunNew},
      {"pages", "DOC",
       "every bookmark with the page on which it ends (name TAB page), then the page count",
       RunPages},
      {"read", "DOC TAG|PART", "the part list read from the document, as one JSON object", RunRead},
      {"write", "DOC TAG|PART FILE",
       "write a part list (a JSON object of name: value) into the document", RunWrite},
      {"field", "DOC NAME TEXT", "set a form field's text, as a user types it into the document",
       RunField},
      {"check", "DOC",
       "the part manager: writes AWARD.json beside DOC, prints the help lines, exit 1 when a part "
       "fails",
       RunCheck},
      {"submit", "DOC [--desktop DIR] [--password-file F]",
       "check, protect, write 推荐书提交.kvxd on the desktop (password from stdin or F)",
       RunSubmit},
      {"unprotect", "DOC [--password-file F]",
       "make a submitted nomination editable again (password from stdin or F)", RunUnprotect},
      {"decode", "PACKAGE DIR",
       "verify a package, write its two files into DIR; exit 0 valid, 1 invalid, 3 unreadable",
       RunDecode},
      {"profile", "AWARD [PATH]",
       "a value of an award profile by dotted path (objects as compact JSON)", RunProfile},
      {"codes", "TABLE [PARENT]", "a code table's list, flat or the children of PARENT", RunCodes},
  };
  return commands;
}

const Subcommand& FindSubcommand(const char* name) {
  for (const Subcommand& c : Subcommands())
    if (qstrcmp(c.name, name) == 0) return c;
  throw std::logic_error(std::string("no subcommand ") + name);
}

}  // namespace qelm::app
