/*
 * Judges one part of a submitted data file against the award model. JudgePartData finds the part's
 * descriptor, checks the entry count and passes each entry to JudgeEntry. JudgeEntry adds a
 * Refusal for each unknown key, each missing value and each value that fails its type rule. Text,
 * whole numbers and amounts go through JudgeDocumentText; text is first decoded by MarkupToText.
 * Codes are looked up in per-table sets built from the code tables in force and kept for the whole
 * process. Every reason is appended rather than stopping at the first, so one call reports them
 * all.
 */
#include "profile/data_judgement.h"

#include "profile/code_tables.h"

#include <QSet>

#include <map>
#include <mutex>

namespace qelm::rules {

// The outer tags are stripped only when the text both starts with <p> and ends with </p>, and each
// paragraph break then becomes a line, e.g. "<p>a</p><p>b</p>" becomes "a\nb". &amp; is replaced
// last so that "&amp;lt;" yields "&lt;" and not "<".
QString MarkupToText(const QString& markup) {
  QString text = markup;
  if (text.startsWith(QLatin1String("<p>")) && text.endsWith(QLatin1String("</p>"))) {
    text.chop(4);
    text.remove(0, 3);
    text.replace(QLatin1String("</p><p>"), QLatin1String("\n"));
  }
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

namespace {

// The data codes of a table's rows.
const QSet<int>& DataCodesOf(const QString& table) {
  // Sets are cached per table name for the life of the process under one mutex. The returned
  // reference stays valid because std::map nodes do not move when later tables are inserted.
  static std::map<QString, QSet<int>> codes;
  static std::mutex lock;
  const std::lock_guard<std::mutex> guard(lock);
  auto it = codes.find(table);
  if (it != codes.end()) return it->second;
  QSet<int> set;
  QStringList texts;
  CodeTablesInForce().GetLstResult(table, texts);
  // Display texts for which DataCode gives no value are left out. A table that lists no rows
  // caches an empty set, so every non-blank code for it is refused.
  for (const QString& t : texts)
    if (const std::optional<int> c = DataCode(table, t)) set.insert(*c);
  return codes.emplace(table, set).first->second;
}

// Only the common fields are filled here; callers set table, limit or actual themselves.
Refusal Reason(Problem problem, const QString& key, int entry, const QString& value = {}) {
  Refusal r;
  r.problem = problem;
  r.key = key;
  r.entry = entry;
  r.value = value;
  return r;
}

// The reasons one entry (an object of the part's members) is not valid data.
void JudgeEntry(const PartModel& part, const json::Value& entry, int number,
                std::vector<Refusal>& reasons) {
  // A non-object entry gives one NotText reason naming the part, and none of its keys are checked.
  if (!entry.isObject()) {
    reasons.push_back(Reason(Problem::NotText, part.name, number));
    return;
  }
  // Keys the part does not describe are each reported, and they do not stop the checks of the
  // described keys.
  for (const json::Member& m : entry.members())
    if (!part.Find(m.name)) reasons.push_back(Reason(Problem::UnknownKey, m.name, number));
  for (const ValueDescriptor& d : part.values) {
    // Only return types 0, 1, 3, 5 and 6 are read from the data; descriptors of any other type are
    // neither required nor judged.
    const bool written = d.returnType == 0 || d.returnType == 1 || d.returnType == 3 ||
                         d.returnType == 5 || d.returnType == 6;
    if (!written) continue;
    const json::Value* v = entry.find(d.key);
    // Every written key must be present, whether required or not. An absent key is reported as
    // Missing and its type check is skipped.
    if (!v) {
      reasons.push_back(Reason(Problem::Missing, d.key, number));
      continue;
    }
    // Computed values are only checked for presence, except codes, which are still checked against
    // their table.
    if (d.kind == Kind::Computed && d.returnType != 6) continue;
    std::optional<Refusal> refusal;
    switch (d.returnType) {
      case 0:
        // The string is judged after MarkupToText, so the rules see the decoded characters rather
        // than paragraph tags and entities.
        if (!v->isString())
          refusal = Reason(Problem::NotText, d.key, number);
        else
          refusal = JudgeDocumentText(d, MarkupToText(v->toString())).refusal;
        break;
      case 1:
        if (!v->isInteger())
          refusal = Reason(Problem::NotWholeNumber, d.key, number, v->toString());
        else if (d.kind != Kind::Computed)
          refusal = JudgeDocumentText(d, v->toString()).refusal;
        break;
      case 3:
        // Any JSON number passes the type test, and its text is then judged by the amount's rules.
        if (!v->isNumber())
          refusal = Reason(Problem::NotAmount, d.key, number, v->toString());
        else
          refusal = JudgeDocumentText(d, v->toString()).refusal;
        break;
      case 5:
        if (!v->isBool()) refusal = Reason(Problem::NotYesNo, d.key, number, v->toString());
        break;
      case 6: {
        // A non-integer maps to -2, but it never reaches the lookup because the isInteger test
        // below refuses it first.
        const int code = v->isInteger() ? static_cast<int>(v->toInteger()) : -2;
        // -1 (a value read once) and 0 (a person or unit) stand for a blank optional value.
        const bool blank = !d.required && (code == -1 || code == 0);
        // For example, an optional code field holding 0 passes without a lookup, while a required
        // one holding 0 passes only if 0 is a data code of its table.
        if (!v->isInteger() || (!blank && !DataCodesOf(d.codeTable).contains(code))) {
          Refusal r = Reason(Problem::UnknownCode, d.key, number, v->toString());
          r.table = d.codeTable;
          refusal = r;
        }
        break;
      }
      default:
        break;
    }
    if (refusal) {
      // JudgeDocumentText knows nothing of the entry, so the entry number is set here on every
      // refusal before it is kept.
      refusal->entry = number;
      reasons.push_back(*refusal);
    }
  }
}

}  // namespace

std::vector<Refusal> JudgePartData(const AwardModel& model, const QString& partName,
                                   const json::Value& data) {
  std::vector<Refusal> reasons;
  // An unknown part name gives a single UnknownKey reason with entry 0.
  const PartModel* part = model.Part(partName);
  if (!part) {
    reasons.push_back(Reason(Problem::UnknownKey, partName, 0));
    return reasons;
  }
  const int limit = part->EntryLimit();
  // An entry limit of 0 marks a part whose data is one object rather than an array; that entry is
  // numbered 0.
  if (limit == 0) {
    JudgeEntry(*part, data, 0, reasons);
    return reasons;
  }
  if (!data.isArray()) {
    reasons.push_back(Reason(Problem::NotText, partName, 0));
    return reasons;
  }
  // An empty array for a MultiTableFixedRows part is refused as having no entries.
  if (part->partType == QLatin1String("MultiTableFixedRows") && data.size() == 0)
    reasons.push_back(Reason(Problem::NoEntries, partName, 0));
  // Too many entries are reported once, with the limit and the count. With a limit of 5 and 7
  // entries, all 7 entries are still judged afterwards.
  if (data.size() > limit) {
    Refusal r = Reason(Problem::TooManyEntries, partName, 0);
    r.limit = limit;
    r.actual = data.size();
    reasons.push_back(r);
  }
  // Entries are numbered from 1, so that 0 stays free for reasons about the part as a whole.
  for (int i = 0; i < data.size(); ++i) JudgeEntry(*part, data[i], i + 1, reasons);
  return reasons;
}

}  // namespace qelm::rules
