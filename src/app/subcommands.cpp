/*
 * Defines the table of the qelm subcommands. Each entry gives a name, its argument usage, a
 * one-line summary, the function that runs it, whether it needs the GUI library, the extra --help
 * text and its options. Subcommands builds the table once and hands out the same vector every
 * time. FindSubcommand looks an entry up by name. The run functions call FindSubcommand with their
 * own name when the argument count is wrong, so that UsageError can print that entry's usage. The
 * entries keep the order written here.
 */
#include "app/subcommands.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace qelm::app {

// The function-local static is built on the first call, with initialization made thread-safe by
// the language. It lives until the program exits, so the references handed out by FindSubcommand
// stay valid.
const std::vector<Subcommand>& Subcommands() {
  // Each entry is aggregate-initialized in the field order of Subcommand. Fields left out take the
  // defaults from subcommands.h: "pages" and "profile" give only the name, usage, summary and run
  // function. "gui" has a null run function and needsGui true. An option whose valueName is
  // nullptr, such as codes, bodies and remove, is a switch without a value. Adjacent string
  // literals join into one details text, and its "\n" breaks the --help lines.
  static const std::vector<Subcommand> commands = {
      {"gui", "[DOC]", "the desktop editor (without DOC: its start page: new, open, recent)",
       nullptr, true},
      {"new",
       "AWARD DIR [--year YYYY]",
       "new nomination DIR/推荐书.docx from the built-in template",
       RunNew,
       false,
       nullptr,
       {{"year", "YYYY", "the award year (this year when not given)"}}},
      {"pages", "DOC",
       "every bookmark with the page on which it ends (name TAB page), then the page count",
       RunPages},
      {"parts", "AWARD", "the award type's parts: tag, part name, Chinese caption", RunParts, false,
       "Reads the award type's built-in profile; writes nothing.\n"
       "One line a part, tab-separated: the tag that opens its dialog (- for a part\n"
       "only the check reads), the part's name, the caption the nomination shows.\n"
       "Example: qelm parts FMJ"},
      {"keys", "AWARD PART",
       "a part's keys: caption, required, kind, code table, limits, row numbering", RunKeys, false,
       "Reads the award type's built-in profile; writes nothing.\n"
       "A first line says how the keys are numbered (a list's keys end in the entry\n"
       "number), then one line a key, tab-separated: the key, the caption the\n"
       "nomination shows, required or optional, the kind of value (a code table with\n"
       "its first texts), the character and line limits. These are the keys that\n"
       "qelm read prints and qelm write takes.\n"
       "Example: qelm keys FMJ awardInfo"},
      {"read", "DOC TAG|PART", "the part list read from the document, as one JSON object", RunRead,
       false,
       "Reads the nomination DOC; writes nothing.\n"
       "Prints the part's values as one JSON object of key: text, the form qelm write\n"
       "takes back.\n"
       "Example: qelm read d/推荐书.docx awardInfo > awards.json"},
      {"write", "DOC TAG|PART FILE",
       "write a part list (a JSON object of name: value) into the document", RunWrite, false,
       "Reads FILE, a JSON object of key: text (the keys qelm keys lists), and writes\n"
       "the part into the nomination DOC as its dialog would, the whole part at once.\n"
       "Refused, with DOC unchanged: a key the part does not have at that entry, more\n"
       "entries than the part holds, a text over its character or line limit, a text\n"
       "its code table does not know, an award level no check box offers.\n"
       "Example: qelm write d/推荐书.docx awardInfo awards.json"},
      {"field", "DOC NAME TEXT", "set a form field's text, as a user types it into the document",
       RunField, false,
       "The form fields of the nominations (project-based: FMJ, JBJ, ZRJ):\n"
       "  bProjectName   项目名称 (projectBasicInfoProjectName), required\n"
       "  bKeywords      关键词 (projectBasicInfoKeywords), required\n"
       "The text passes the same rules as in the editor: a character no document holds is\n"
       "refused; a blank text clears the field. Example:\n"
       "  qelm field d/推荐书.docx bProjectName 新型水稻育种技术"},
      {"check",
       "DOC [--data-file F]",
       "the part manager: writes AWARD.json beside DOC (or F), prints the help lines and why each "
       "part fails, exit 1 when a part fails or the data file cannot be written",
       RunCheck,
       false,
       nullptr,
       {{"data-file", "F", "the data file to write instead of AWARD.json beside DOC"}}},
      {"submit",
       "DOC [--desktop DIR] [--password-file F]",
       "check, protect, write 推荐书提交.kvxd on the desktop (password from stdin or F)",
       RunSubmit,
       false,
       nullptr,
       {{"desktop", "DIR", "the folder the package is written to (the desktop by default)"},
        {"password-file", "F", "the password is the first line of F"}}},
      {"unprotect",
       "DOC [--password-file F]",
       "make a submitted nomination editable again (password from stdin or F)",
       RunUnprotect,
       false,
       nullptr,
       {{"password-file", "F", "the password is the first line of F"}}},
      {"decode", "PACKAGE DIR",
       "verify a package, write its two files into DIR; exit 0 valid, 1 invalid, 3 unreadable",
       RunDecode, false,
       "Verifies the package as the office import does: the header and transform, a\n"
       "zip of exactly submit.json then submit.doc, both compressed with Deflate;\n"
       "submit.json strict JSON of a known award type with every part present;\n"
       "submit.doc a nomination of the same award type, protected as submitted,\n"
       "whose parts pass the nominator's check and read back as submit.json holds\n"
       "them. Writes the two files into DIR when the zip is sound. A valid package's\n"
       "line goes to stdout; a refusal is one line on stderr naming the package.\n"
       "Example: qelm decode 推荐书提交.kvxd out"},
      {"office",
       "import|list|export|doc ...",
       "the award office's database: import packages, list, export the sheet, write a submit.doc",
       RunOffice,
       false,
       "qelm office import [--db URL] [--jobs N] PACKAGE|DIR...\n"
       "  imports every package named, and every *.kvxd under the folders named, each\n"
       "  verified as qelm decode does, on every core, one transaction each; ends with\n"
       "  the summary on stdout; a refusal is a line on stderr (exit 1 when any).\n"
       "qelm office list [--db URL] [--award A] [--unit CODE|TEXT] [--year Y]\n"
       "                 [--status current|superseded|all] [--format table|csv|json]\n"
       "  the nominations (a table on a terminal, CSV otherwise).\n"
       "qelm office export --xlsx OUT [--db URL] [--award A] [--unit CODE|TEXT] [--year Y]\n"
       "                   [--status current|superseded|all]\n"
       "  the summary sheet, one row per nomination (current ones by default).\n"
       "qelm office doc ID OUT [--db URL]\n"
       "  writes the submit.doc of nomination ID.\n"
       "URL: sqlite:PATH (default sqlite:office.sqlite) or postgresql://USER@HOST:PORT/DB\n"
       "(?host=SOCKETDIR for a unix socket).\n"
       "Example: qelm office import --db sqlite:2026.sqlite 收件/",
       {{"db", "URL", "the database (import, list, export, doc)"},
        {"jobs", "N", "the number of workers of an import"},
        {"award", "A", "only the award type A (list, export)"},
        {"unit", "CODE|TEXT", "only the recommending unit (list, export)"},
        {"year", "Y", "only the award year Y (list, export)"},
        {"status", "S", "current, superseded or all (list, export)"},
        {"format", "F", "table, csv or json (list)"},
        {"xlsx", "OUT", "the summary sheet to write (export)"}}},
      {"profile", "AWARD [PATH]",
       "a value of an award profile by dotted path (objects as compact JSON)", RunProfile},
      {"codes",
       "TABLE [PARENT] [--codes] | tTechAwardTypeAndUnit --bodies | --install FILE | --remove",
       "a code table's list, flat or the children of PARENT; the office's own tables",
       RunCodes,
       false,
       "--codes puts each code (the number the data file carries) before its text;\n"
       "--bodies lists the bodies that grant the awards of tTechAwardTypeAndUnit.\n"
       "The built-in award and discipline lists are partial. An award office supplies its\n"
       "own with --install FILE: the built-in resource's layout, GBK or UTF-8 JSON. The file\n"
       "is validated (layout, code forms, duplicates, the fixed rows) and refused with one\n"
       "line while the tables in force stay; it is kept in $QELM_DATA_DIR, else\n"
       "~/.local/share/qelm, and takes effect with the next command. --remove goes back to\n"
       "the built-in tables. Example:\n"
       "  qelm codes tUnitNature --codes",
       {{"codes", nullptr, "each code before its text"},
        {"bodies", nullptr, "the bodies that grant the awards of tTechAwardTypeAndUnit"},
        {"install", "FILE", "install the award office's own code tables from FILE"},
        {"remove", nullptr, "go back to the built-in code tables"}}},
  };
  // The same vector is returned on every call.
  return commands;
}

// Returns the first entry whose name equals name exactly; the comparison is case-sensitive.
const Subcommand& FindSubcommand(const char* name) {
  // The scan is linear over the table.
  for (const Subcommand& c : Subcommands())
    if (qstrcmp(c.name, name) == 0) return c;
  // The shown callers pass their own fixed name, so a miss means a caller and the table disagree.
  // That is raised as std::logic_error, not turned into an exit code.
  throw std::logic_error(std::string("no subcommand ") + name);
}

}  // namespace qelm::app
