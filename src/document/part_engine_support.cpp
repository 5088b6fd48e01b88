/*
 * Supplies the steps the part operations share: loading a part's model, telling read-only and
 * present values, looking up codes, and turning a value into a JSON item. Every failure leaves as
 * a PartIncomplete carrying typed refusals, and its what() text joins their English forms with ";
 * ".
 */
#include "document/part_engine_support.h"

#include "document/data_items.h"
#include "document/missing_value.h"
#include "profile/data_judgement.h"
#include "profile/json/json_reader.h"
#include "profile/text_rules.h"

#include <stdexcept>

namespace qelm::engine {

PartProfile::PartProfile(const QString& profileInfoStr, const QString& partName)
    : model_(rules::ModelOf(profileInfoStr).Part(partName)) {
  // A part the profile lacks throws here, so model() never dereferences null.
  if (!model_) throw rules::UnknownPart(partName);
}

bool IsReadOnlyType(const QString& type) {
  return type == QLatin1String("AutoAdd") || type == QLatin1String("MidResult");
}

const TJsonDB& CodeTables() { return CodeTablesInForce(); }

std::optional<int> CodeOf(const QString& tableName, const QString& value) {
  return rules::DataCode(tableName, rules::TrimBlankChars(value));
}

bool IsPresent(const QString& value) {
  return !IsMarker(value) && !IsBlank(value) && TrimBlank(value) != kEnterTip;
}

namespace {
std::string Summary(const std::vector<rules::Refusal>& reasons) {
  QStringList lines;
  for (const rules::Refusal& r : reasons) lines << r.English();
  return lines.join(QStringLiteral("; ")).toStdString();
}
}  // namespace

PartIncomplete::PartIncomplete(std::vector<rules::Refusal> reasons)
    : std::runtime_error(Summary(reasons)), reasons_(std::move(reasons)) {}

void Incomplete(std::vector<rules::Refusal> reasons) { throw PartIncomplete(std::move(reasons)); }

void Incomplete(rules::Problem problem, const QString& key, int entry, qsizetype limit,
                qsizetype actual) {
  rules::Refusal r;
  r.problem = problem;
  r.key = key;
  r.entry = entry;
  r.limit = limit;
  r.actual = actual;
  Incomplete({r});
}

void AddItem(json::Value& object, const rules::ValueDescriptor& d, const QString& value,
             std::optional<int> codeWhenBlank, int entry) {
  if (d.kind == rules::Kind::Computed) {
    // For a computed code, text the table does not know fails the part. Blank text falls back to
    // codeWhenBlank, and with no fallback the value is reported missing.
    if (d.returnType == kReturnSingleDBTable) {
      std::optional<int> code = CodeOf(d.codeTable, value);
      if (!code && IsPresent(value)) {
        rules::Refusal r;
        r.problem = rules::Problem::UnknownCode;
        r.key = d.key;
        r.entry = entry;
        r.value = value;
        r.table = d.codeTable;
        Incomplete({r});
      }
      if (!code) code = codeWhenBlank;
      if (!code) Incomplete(rules::Problem::Missing, d.key, entry);
      object.set(d.key, *code);
    } else if (d.returnType == kReturnInt) {
      // The result of toLongLong is not checked, so text that is not a whole number yields 0.
      object.set(d.key, static_cast<std::int64_t>(TrimBlank(value).toLongLong()));
    }
    return;
  }
  // The document's own marks (pictures, special hyphens) are text here.
  rules::Verdict verdict = rules::JudgeDocumentText(d, value);
  if (verdict.refusal) {
    verdict.refusal->entry = entry;
    Incomplete({*verdict.refusal});
  }
  // A blank value on a code table takes the caller's fallback code, and the verdict's data is not
  // used then.
  if (d.returnType == kReturnSingleDBTable && verdict.blank) {
    if (!codeWhenBlank) Incomplete(rules::Problem::Missing, d.key, entry);
    object.set(d.key, *codeWhenBlank);
    return;
  }
  // A verdict with neither data nor refusal adds no item.
  if (verdict.data) object.set(d.key, *verdict.data);
}

}  // namespace qelm::engine
