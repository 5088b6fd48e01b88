// The award profiles as types: an award type's parts and, for each value, its
// descriptor (kind, required, character and line limits), each part's list
// capacity. Built once per profile text and process; every layer that needs
// a value's rules reads them here instead of walking profile paths.
#pragma once

#include "profile/json/json_value.h"
#include "profile/value_rules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qelm::rules {

struct PartModel {
  QString name;
  QString partType;
  int maxLines = 0;       // MultiTableFixedRows: the most tables
  int maxRows = 0;        // SingleTableUnFixedRows: fixed rows (>= 1) or a growing list
  int rowNumPerPage = 0;  // a growing list's rows per page
  int maxPages = 0;       // a page-limited part
  std::vector<ValueDescriptor> values;  // in reader order
  const json::Value* source = nullptr;  // the part's profile object

  // How many entries a list part holds (persons and units: MaxLines; a
  // growing list: two pages of rows, 2 × RowNumPerPage − 1); 0 for a part
  // whose values are read once.
  int EntryLimit() const;
  // The descriptor of a key (letter case ignored); null when the part has none.
  const ValueDescriptor* Find(QStringView key) const;
};

struct AwardModel {
  QString code;                  // KVXAwardType
  std::vector<PartModel> parts;  // every part object that has values
  QStringList checkedParts;      // FormsToGetInfo, in order
  json::Value profile;           // what the descriptors point into

  const PartModel* Part(QStringView name) const;
};

// The descriptor of one DetailInfo member.
ValueDescriptor DescribeValue(const json::Member& member);

// The model of a profile text, built the first time the text is seen.
// Throws json::ParseError for a text that is no profile.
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
