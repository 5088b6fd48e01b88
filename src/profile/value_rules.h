// The rulebook of a nomination's values: one decision, taken here, for every
// gate that lets a value in or out (each dialog's OK, the editor's in-place
// edit, `qelm write` and `qelm field`, the check that writes the data file,
// and the office's judgement of a submitted data file).
//
// Given a value and its descriptor (award_model.h), Judge either accepts it,
// with the text the document stores and the item the data file carries, or
// refuses it with a typed reason that speaks Chinese to the dialogs and the
// editor and one English line to the command line.
//
// What the rules define once:
//  - blank: a text of nothing but white space (every Unicode space separator,
//    U+00A0 and U+3000 included, and the characters up to U+0020) and
//    invisible format characters (U+200B–U+200F, U+2060, U+FEFF, U+00AD and
//    the rest of the format category);
//  - lines: CR, LF, CR LF, a manual line break (U+000B) and a page break
//    (U+000C) each end a line, exactly as the data file's <p> markup splits;
//    a final break starts no new line; characters count per line, breaks not;
//  - numbers: digits, at most one ".", a leading "-" only for amounts (a
//    loss); no exponent, grouping or "+"; the data file carries the number as
//    typed, normalised (no leading zeros, an amount with a point keeps two
//    decimals), never in exponent form, with all its digits;
//  - code-table texts: trimmed once when they enter, stored trimmed;
//  - yes/no values: exactly 是 or 否 after trimming; award levels: one of the
//    three texts of the recommended grade.
#pragma once

#include "profile/json/json_value.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace qelm::rules {

// --- text ------------------------------------------------------------------------------------

// White space or an invisible format character (see above).
bool IsBlankChar(char32_t c);
// Nothing but blank characters.
bool IsBlankText(QStringView text);
// Without leading and trailing blank characters.
QString TrimBlankChars(QStringView text);
// The lines of a text (see above).
QStringList SplitDataLines(QStringView text);
// Characters over all lines; line breaks do not count.
qsizetype CharacterCount(const QStringList& lines);

// The text as a data string: one line trimmed, several lines each trimmed in
// "<p>…</p>" (an empty line as one blank); private-use characters as blanks;
// quotation marks, ampersands and angle brackets as HTML entities.
QString TextToJsonMarkup(const QString& text);
// One left-to-right pass: " & < > become &quot; &amp; &lt; &gt;.
QString EscapeHtml(const QString& text);

// --- numbers ---------------------------------------------------------------------------------

// The normalised literal of a number text, or nothing when it is none:
// `negative` allows a leading "-", `decimals` the most digits after a point
// (0: a whole number). An amount with a point keeps exactly two decimals.
std::optional<QString> NumberLiteral(QStringView text, bool negative, int decimals);
// A number literal in the general number format: no trailing zeros after
// the point and no point without decimals (12.50 gives 12.5, 12.00 gives 12).
QString GeneralNumberText(const QString& literal);
// The exact sum of amounts (each a literal NumberLiteral accepts with two
// decimals); texts that are no amount count as 0. In the general number
// format, with all its digits (0.1 + 0.2 gives 0.3).
QString SumOfAmounts(const QStringList& amounts);

// --- values ----------------------------------------------------------------------------------

// What a value is, as the profile's descriptor says.
enum class Kind {
  Text,             // free text (ReturnType 0, or read but not in the data)
  WholeNumber,      // ReturnType 1: digits
  Year,             // a whole number of four digits
  Money,            // ReturnType 3: an amount in 万元, a loss with "-", two decimals
  Date,             // yyyy-mm-dd
  YesNo,            // ReturnType 5: 是 or 否
  CodeText,         // ReturnType 6: a text of the code table TableName
  SubjectCategory,  // the name of a discipline (tSubjectCategory)
  AwardLevel,       // the check boxes of the recommended grade
  Computed,         // serial numbers, page numbers, values the document derives
};

// Kind as one English word (for `qelm keys`).
QString KindName(Kind kind);

struct ValueDescriptor {
  QString key;   // the DetailInfo key
  QString type;  // Text, Label, Field, CheckBox, AutoAdd, MidResult, FlashPaper
  int returnType = -1;
  Kind kind = Kind::Text;
  bool required = false;
  int charLimit = 0;  // 0: none
  int lineLimit = 0;  // 0: none
  QString codeTable;  // CodeText, SubjectCategory (and a MidResult's table)
  QString control;    // Name: the form field, label or bookmark that holds it (a text)
  QStringList boxes;  // CheckBox: the names of its boxes, of which one is ticked
  int cellX = 0;
  int cellY = 0;
};

// Why a value cannot go in.
enum class Problem {
  Missing,          // a required value is blank
  Unstorable,       // a character no document holds
  TooManyChars,     // over CharLimitation
  TooManyLines,     // over LineLimitation
  NotWholeNumber,   // digits only
  NotYear,          // four digits
  NotAmount,        // digits, one point, two decimals, a leading "-"
  NotDate,          // yyyy-mm-dd
  NotYesNo,         // 是 or 否
  UnknownCode,      // not a text of the code table
  NotAwardLevel,    // not one of the grades
  Computed,         // a value the document computes
  NotText,          // a list or an object where a text belongs
  UnknownKey,       // the part has no such key at that entry
  Unreadable,       // the document could not be read there
  InvalidIdNumber,  // an identity number whose form, date or check digit is wrong
  // What fails a whole part rather than one value:
  NoEntries,       // a list that must hold an entry holds none
  TooManyEntries,  // more entries than the part holds (limit)
  EntryAfterGap,   // an entry after an empty row (actual: the empty row)
  OverPages,       // a page-limited part over its pages (actual of limit)
  Unopenable,      // the nomination cannot be reached
};

struct Refusal {
  Problem problem = Problem::Missing;
  QString key;      // the DetailInfo key (or the key as given)
  int entry = 0;    // 1-based entry of a list part; 0 for a value read once
  QString caption;  // the value's caption in the nomination, when a caller knows it
  QString value;    // the value as given
  qsizetype limit = 0;
  qsizetype actual = 0;
  QString table;   // UnknownCode
  QString detail;  // InvalidIdNumber: what is wrong; Unreadable: what the document lacks

  // For the dialogs and the editor.
  QString Chinese() const;
  // One line for the command line.
  QString English() const;
};

struct Verdict {
  std::optional<Refusal> refusal;  // set: refused
  QString stored;                  // the text the document holds
  // The item of the data file; nothing for a blank value (what a blank gives
  // is the part type's) and for values the data does not carry.
  std::optional<json::Value> data;
  bool blank = false;
  bool accepted() const { return !refusal; }
};

// Judges a value by its descriptor. A blank value is accepted (blank) unless
// required; `(其它)` award texts keep their own rule in the list parts.
Verdict Judge(const ValueDescriptor& descriptor, const QString& text);

// The data-file integer of a code: the code itself, or for a code that is no
// number ("H", 其他 of tUnitNature) its place in the table's code order
// (其他 is the ninth unit nature: 9), so that the integer member keeps its type.
std::optional<int> DataCode(const QString& table, const QString& text);

// The three grades a recommending unit may ask for.
const QStringList& AwardLevels();

}  // namespace qelm::rules
