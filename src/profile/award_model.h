// The award profiles as types: an award type's parts and, for each value, its
// descriptor (kind, required, character and line limits), each part's list
// capacity. Built once per profile text and process; every layer that needs
// a value's rules reads them here instead of walking profile paths.
#pragma once

#include "profile/json/json_value.h"
#include "profile/value_rules.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace qelm::rules {

// A part the profile does not have, asked for by name.
class UnknownPart : public std::runtime_error {
 public:
  explicit UnknownPart(const QString& partName)
      : std::runtime_error("the profile has no part " + partName.toStdString()) {}
};

// One control or column of a part's dialogs and the profile name it maps to
// (ControlMappingTable, TBMappingTable, LVMappingTable, UniqueMapping).
struct NamePair {
  QString name;
  QString value;
};
using NameTable = std::vector<NamePair>;  // in reader order

// The value of `name` in a table, letter case of the name ignored; empty when none.
QString FindIgnoringCase(const NameTable& table, QStringView name);

struct PartModel {
  QString name;
  QString partType;
  int tableIndex = 0;  // the part's table by document position; 0: by its bookmarks
  QString rangeStart;  // TableRange: the bookmarks around the part's tables
  QString rangeEnd;
  QString insertPoint;   // where a new table of a list of tables goes
  int summaryCellX = 0;  // SetMapping: the cell whose values a summary label joins
  int summaryCellY = 0;
  NameTable controlKeys;        // ControlMappingTable: control → key
  NameTable comboTables;        // TBMappingTable: drop-down list → code table
  NameTable columnStems;        // LVMappingTable: list column caption → key stem
  NameTable uniqueKeys;         // UniqueMapping: column caption → key that tells entries apart
  QStringList keysInTextOrder;  // DetailInfo keys as the profile text gives them
  int maxLines = 0;             // MultiTableFixedRows: the most tables
  int maxRows = 0;              // SingleTableUnFixedRows: fixed rows (>= 1) or a growing list
  int rowNumPerPage = 0;        // a growing list's rows per page
  int maxPages = 0;             // a page-limited part
  std::vector<ValueDescriptor> values;  // in reader order

  // How many entries a list part holds (persons and units: MaxLines; a
  // growing list: two pages of rows, 2 × RowNumPerPage − 1); 0 for a part
  // whose values are read once.
  int EntryLimit() const;
  // The descriptor of a key (letter case ignored); null when the part has none.
  const ValueDescriptor* Find(QStringView key) const;
};

// A form the add-in opens by its tag (FormsToShowIndex).
struct ShownForm {
  int tag = 0;
  QString partName;   // ProfilePartName
  QString formUnit;   // FormUnit
  QString formClass;  // FormClass
  QString bookmark;   // where the document shows the part; empty when none
};

// GlobalParams, its members found without regard to letter case.
struct GlobalParams {
  QString nullText;  // KVXNullStr
  QString joiner;    // ConStr
  QString enterTip;  // KVXEnterTip
};

struct AwardModel {
  QString code;                              // KVXAwardType
  std::vector<PartModel> parts;              // every part object that has values
  QStringList checkedParts;                  // FormsToGetInfo, in order
  std::optional<int> maxIndex;               // FormsToShowIndex.MaxIndex
  std::vector<ShownForm> shownForms;         // FormsToShowIndex, by tag
  std::optional<GlobalParams> globalParams;  // none when the profile has no such object
  std::vector<NamePair> help;                // Help: part → its help line
  json::Value profile;                       // the profile as read (`qelm profile` prints from it)
  QString text;                              // the profile text itself

  const PartModel* Part(QStringView name) const;
  // The form of a tag; null for a tag the profile does not list.
  const ShownForm* Shown(int tag) const;
  // The help line of a part; empty when none.
  QString HelpOf(QStringView partName) const;
};

// The keys of a part's values in the order the profile text gives them (as
// its forms show them); empty for a part the profile does not have.
QStringList KeysInTextOrder(const AwardModel& model, const QString& partName);

// The descriptor of one DetailInfo member.
ValueDescriptor DescribeValue(const json::Member& member);

// The model of a profile text, built the first time the text is seen; an
// empty text (no profile in force) gives an empty model. Throws
// json::ParseError for a text that is no JSON.
const AwardModel& ModelOf(const QString& profileText);

}  // namespace qelm::rules

namespace qelm::rules {
// Judges a value of a part as every gate must: its own rules, and for a text
// from which the document derives a code (an award's name, whose code the
// check takes from the same cell) that the code table knows it, unless it
// names an award of its own kind ("…（其它）").
Verdict JudgeInPart(const PartModel& part, const ValueDescriptor& descriptor, const QString& text);
// The code the document derives from the same cell as a value (an award's
// type or body from its name); null when none.
const ValueDescriptor* DerivedCode(const PartModel& part, const ValueDescriptor& descriptor);
}  // namespace qelm::rules

namespace qelm::rules {
// The value a form field of the nomination holds (Type Field, Name the
// field); null when no part keeps one in it.
const ValueDescriptor* FieldValue(const AwardModel& model, const QString& fieldName);
// Judges text typed into a form field, as the editor and `qelm field` take
// it: blank clears (stored empty), any other text by the value's rules (a
// field no part keeps takes any storable text).
Verdict JudgeField(const AwardModel& model, const QString& fieldName, const QString& text);
}  // namespace qelm::rules

namespace qelm::rules {
// Judges one entry of a part list as a dialog's OK and `qelm write` hand it
// in: the key names a value of the part (a part read once takes its keys
// alone, a list part a key followed by its entry number, 1 to the part's
// capacity, without leading zeros), a blank text clears the value (the check
// tells a missing required one), any other text is judged by JudgeInPart.
// The refusal carries the entry; an unknown key is refused as UnknownKey, an
// entry beyond the capacity as TooManyEntries.
Verdict JudgeListValue(const PartModel& part, const QString& name, const QString& text);
}  // namespace qelm::rules
