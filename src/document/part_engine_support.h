// What the part operations share: the part's typed model and its value
// descriptors, the code tables, and the conversion of values into items.
#pragma once

#include "profile/award_model.h"
#include "profile/code_tables.h"
#include "profile/json/json_value.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace qelm::engine {

// One part of a profile: its typed model (award_model.h).
class PartProfile {
 public:
  // Raises rules::UnknownPart when the profile has no such part.
  PartProfile(const QString& profileInfoStr, const QString& partName);
  const rules::PartModel& model() const { return *model_; }
  // The DetailInfo values, in reader order.
  const std::vector<rules::ValueDescriptor>& descriptors() const { return model_->values; }

 private:
  const rules::PartModel* model_ = nullptr;
};

bool IsReadOnlyType(const QString& type);  // "AutoAdd" and "MidResult": never in a part list

// The code tables, parsed once.
const TJsonDB& CodeTables();
// The code of a value in a code table, as an integer; nothing when the
// table gives none or the code is not an integer.
std::optional<int> CodeOf(const QString& tableName, const QString& value);

// The placeholder of a value not entered yet, as the list parts compare it.
inline const QString kEnterTip = QStringLiteral("[单击录入修改]");

// A value is present when it is not blank and, trimmed, not the placeholder.
bool IsPresent(const QString& value);

// A part that cannot give honest data: a required value missing, a value the
// rulebook refuses (over its limits, no number, a text its code table does
// not know), a list row filled in part or after an empty row, more entries
// than the part holds. It carries the typed reasons (the entry and key of
// each); the generating bracket fails the part with them.
class PartIncomplete : public std::runtime_error {
 public:
  explicit PartIncomplete(std::vector<rules::Refusal> reasons);
  const std::vector<rules::Refusal>& reasons() const { return reasons_; }

 private:
  std::vector<rules::Refusal> reasons_;
};
[[noreturn]] void Incomplete(std::vector<rules::Refusal> reasons);
// One reason: the problem of the key at the entry (0 for a value read once).
[[noreturn]] void Incomplete(rules::Problem problem, const QString& key, int entry,
                             qsizetype limit = 0, qsizetype actual = 0);

// Judges a present or blank value by the rulebook and adds its data item to
// the entry's object; a refused value fails the part. Code tables
// (ReturnType 6): a blank value gives codeWhenBlank, or fails the part when
// there is none. Values the document computes (serial numbers, an award's
// code derived from its name) take their item from the text as read.
void AddItem(json::Value& object, const rules::ValueDescriptor& descriptor, const QString& value,
             std::optional<int> codeWhenBlank, int entry);

}  // namespace qelm::engine
