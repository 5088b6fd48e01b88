/*
 * Turns a profile's JSON text into an AwardModel and judges values against it. ModelOf builds one
 * model per distinct profile text under a mutex and keeps it for the life of the process.
 * BuildModel reads the checked parts, shown forms, global parameters, help and every member with
 * DetailInfo, where DescribeValue assigns each value a Kind. JudgeInPart, JudgeField and
 * JudgeListValue apply Judge and add the checks that need the part: derived code tables, field
 * lookup and numbered list entries.
 */
#include "profile/award_model.h"

#include "profile/json/json_reader.h"
#include "profile/json/member_order.h"
#include "profile/text_rules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace qelm::rules {

namespace {

// A missing member gives otherwise; a present one is narrowed to int.
int IntegerOf(const json::Value& object, QStringView member, int otherwise = 0) {
  const json::Value* v = object.find(member);
  return v ? static_cast<int>(v->toInteger()) : otherwise;
}

QString TextOf(const json::Value& object, QStringView member) {
  const json::Value* v = object.find(member);
  return v ? v->toString().trimmed() : QString();
}

// Type is tested before ReturnType, and the key's name only last. A "…Year" key with ReturnType 1
// and a limit of 4 is a Year; with a limit of 6 it is a WholeNumber. A missing ReturnType (-1)
// falls through to the name tests, where a key ending in "Date" is a Date.
Kind KindOf(const QString& key, const QString& type, int returnType, int charLimit) {
  if (type == QLatin1String("CheckBox")) return Kind::AwardLevel;
  if (type == QLatin1String("AutoAdd") || type == QLatin1String("MidResult") ||
      type == QLatin1String("FlashPaper"))
    return Kind::Computed;
  switch (returnType) {
    case 1:
      // A year: a whole number of four characters named so (the economic table's years).
      return key.contains(QLatin1String("Year")) && charLimit == 4 ? Kind::Year : Kind::WholeNumber;
    case 3:
      return Kind::Money;
    case 5:
      return Kind::YesNo;
    case 6:
      return Kind::CodeText;
    default:
      break;
  }
  if (key.contains(QLatin1String("SubjectCategoryName"))) return Kind::SubjectCategory;
  if (key.endsWith(QLatin1String("Date"))) return Kind::Date;
  return Kind::Text;
}

}  // namespace

ValueDescriptor DescribeValue(const json::Member& m) {
  ValueDescriptor d;
  d.key = m.name;
  d.type = TextOf(m.value, u"Type");
  // -1 stands for a missing ReturnType and matches no case in KindOf.
  d.returnType = IntegerOf(m.value, u"ReturnType", -1);
  d.required = IntegerOf(m.value, u"Need") == 1;
  // Negative limits are clamped to 0; only a Need of exactly 1 makes a value required.
  d.charLimit = std::max(0, IntegerOf(m.value, u"CharLimitation"));
  d.kind = KindOf(m.name, d.type, d.returnType, d.charLimit);
  d.lineLimit = std::max(0, IntegerOf(m.value, u"LineLimitation"));
  d.codeTable = TextOf(m.value, u"TableName");
  if (d.kind == Kind::SubjectCategory) d.codeTable = QStringLiteral("tSubjectCategory");
  // A string Name is one control; an array Name is a list of boxes; any other Name sets neither.
  if (const json::Value* name = m.value.find(u"Name"); name && name->isString())
    d.control = name->toString();
  else if (name && name->isArray())
    for (const json::Value& box : name->items()) d.boxes << box.toString();
  d.cellX = IntegerOf(m.value, u"Cell_X");
  d.cellY = IntegerOf(m.value, u"Cell_Y");
  return d;
}

// 0 means the part's keys are not numbered entries. A MultiTableFixedRows part allows MaxLines
// entries, or 1000 when that is not positive. A SingleTableUnFixedRows part without MaxRows allows
// two pages less one row: 10 rows per page give 19.
int PartModel::EntryLimit() const {
  if (partType == QLatin1String("MultiTableFixedRows")) return maxLines > 0 ? maxLines : 1000;
  if (partType == QLatin1String("SingleTableUnFixedRows") && maxRows < 1)
    return 2 * rowNumPerPage - 1;
  return 0;
}

// Keys match without regard to case; the first match wins.
const ValueDescriptor* PartModel::Find(QStringView key) const {
  for (const ValueDescriptor& d : values)
    if (QStringView(d.key).compare(key, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

// Part names, unlike value keys, must match exactly.
const PartModel* AwardModel::Part(QStringView name) const {
  for (const PartModel& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

const ShownForm* AwardModel::Shown(int tag) const {
  for (const ShownForm& form : shownForms)
    if (form.tag == tag) return &form;
  return nullptr;
}

QString AwardModel::HelpOf(QStringView partName) const {
  for (const NamePair& line : help)
    if (line.name == partName) return line.value;
  return {};
}

// Returns an empty string both when the name is missing and when its value is empty.
QString FindIgnoringCase(const NameTable& table, QStringView name) {
  for (const NamePair& pair : table)
    if (QStringView(pair.name).compare(name, Qt::CaseInsensitive) == 0) return pair.value;
  return {};
}

// An unknown part gives an empty list; the order is read from the profile's text.
QStringList KeysInTextOrder(const AwardModel& model, const QString& partName) {
  if (!model.Part(partName)) return {};
  return json::MemberNamesInTextOrder(
      model.text, {QStringLiteral("KVXProfileInfo"), partName, QStringLiteral("DetailInfo")});
}

namespace {

// Every member's value is converted to a string; a missing member gives an empty table.
NameTable NameTableOf(const json::Value& part, QStringView member) {
  NameTable table;
  if (const json::Value* object = part.find(member))
    for (const json::Member& m : object->members()) table.push_back({m.name, m.value.toString()});
  return table;
}

// Unlike TextOf, spaces are kept, and a null object is accepted.
QString UntrimmedTextOf(const json::Value* object, QStringView member) {
  const json::Value* v = object ? object->find(member) : nullptr;
  return v ? v->toString() : QString();
}

void ReadShownForms(const json::Value& info, AwardModel& model) {
  const json::Value* index = info.find(u"FormsToShowIndex");
  if (!index) return;
  if (const json::Value* maxIndex = index->find(u"MaxIndex"))
    model.maxIndex = static_cast<int>(maxIndex->toInteger());
  for (const json::Member& m : index->members()) {
    bool isTag = false;
    const int tag = m.name.toInt(&isTag);
    // Only members whose names read as integers and whose values are objects become forms, so
    // MaxIndex itself is skipped here.
    if (!isTag || !m.value.isObject()) continue;
    model.shownForms.push_back(
        {tag, UntrimmedTextOf(&m.value, u"ProfilePartName"), UntrimmedTextOf(&m.value, u"FormUnit"),
         UntrimmedTextOf(&m.value, u"FormClass"), UntrimmedTextOf(&m.value, u"Bookmark")});
  }
  // Forms are kept in ascending tag order.
  std::sort(model.shownForms.begin(), model.shownForms.end(),
            [](const ShownForm& a, const ShownForm& b) { return a.tag < b.tag; });
}

void ReadGlobalParams(const json::Value& info, AwardModel& model) {
  const json::Value* params = info.find(u"GlobalParams");
  // Without an object, the model keeps its default global parameters.
  if (!params || !params->isObject()) return;
  const NameTable table = NameTableOf(info, u"GlobalParams");
  model.globalParams =
      GlobalParams{FindIgnoringCase(table, u"KVXNullStr"), FindIgnoringCase(table, u"ConStr"),
                   FindIgnoringCase(table, u"KVXEnterTip")};
}

PartModel ReadPart(const json::Member& m, const json::Value& detail) {
  PartModel part;
  part.name = m.name;
  part.partType = TextOf(m.value, u"PartType");
  part.maxLines = IntegerOf(m.value, u"MaxLines");
  part.maxRows = IntegerOf(m.value, u"MaxRows");
  part.rowNumPerPage = IntegerOf(m.value, u"RowNumPerPage");
  part.maxPages = IntegerOf(m.value, u"MaxPages");
  part.tableIndex = IntegerOf(m.value, u"TableIndex");
  const json::Value* range = m.value.find(u"TableRange");
  part.rangeStart = UntrimmedTextOf(range, u"RangeStart");
  part.rangeEnd = UntrimmedTextOf(range, u"RangeEnd");
  part.insertPoint = UntrimmedTextOf(range, u"InsertNewTablePoint");
  if (const json::Value* summary = m.value.find(u"SetMapping"))
    for (const json::Member& cell : summary->members()) {
      part.summaryCellX = IntegerOf(cell.value, u"Cell_X");
      part.summaryCellY = IntegerOf(cell.value, u"Cell_Y");
    }
  part.controlKeys = NameTableOf(m.value, u"ControlMappingTable");
  part.comboTables = NameTableOf(m.value, u"TBMappingTable");
  part.columnStems = NameTableOf(m.value, u"LVMappingTable");
  part.uniqueKeys = NameTableOf(m.value, u"UniqueMapping");
  // Values are described in DetailInfo's member order.
  for (const json::Member& d : detail.members()) part.values.push_back(DescribeValue(d));
  return part;
}

std::unique_ptr<AwardModel> BuildModel(const QString& profileText) {
  auto model = std::make_unique<AwardModel>();
  model->profile = json::Parse(profileText);
  model->text = profileText;
  const json::Value* info = model->profile.find(u"KVXProfileInfo");
  // A profile without KVXProfileInfo gives a model holding only the parsed profile and its text.
  if (!info) return model;
  model->code = TextOf(*info, u"KVXAwardType");
  if (const json::Value* checked = info->find(u"FormsToGetInfo"))
    for (const json::Value& p : checked->items()) model->checkedParts << p.toString();
  ReadShownForms(*info, *model);
  ReadGlobalParams(*info, *model);
  model->help = NameTableOf(*info, u"Help");
  for (const json::Member& m : info->members()) {
    const json::Value* detail = m.value.find(u"DetailInfo");
    // Only members with a DetailInfo become parts; the others, such as GlobalParams, are skipped.
    if (detail) model->parts.push_back(ReadPart(m, *detail));
  }
  return model;
}

}  // namespace

// Models are keyed by the whole profile text and never freed, so returned references stay valid
// after the lock is released; an empty text gets the shared empty model.
const AwardModel& ModelOf(const QString& profileText) {
  static std::mutex lock;
  static std::map<QString, std::unique_ptr<AwardModel>> models;
  const std::lock_guard<std::mutex> guard(lock);
  // No profile in force (an award type the library does not know): nothing to read.
  static const AwardModel none;
  if (profileText.isEmpty()) return none;
  auto it = models.find(profileText);
  if (it == models.end()) it = models.emplace(profileText, BuildModel(profileText)).first;
  return *it->second;
}

}  // namespace qelm::rules

namespace qelm::rules {

Verdict JudgeInPart(const PartModel& part, const ValueDescriptor& d, const QString& text) {
  Verdict verdict = Judge(d, text);
  // Refused, blank and computed values return Judge's verdict unchanged.
  if (!verdict.accepted() || verdict.blank || d.kind == Kind::Computed) return verdict;
  // A value containing this marker skips the code-table check.
  if (text.contains(QStringLiteral("（其它）"))) return verdict;
  const ValueDescriptor* derived = DerivedCode(part, d);
  // The trimmed text must be in the code table of the computed value that shares its cell;
  // otherwise the accepted verdict is turned into UnknownCode.
  if (!derived || DataCode(derived->codeTable, TrimBlankChars(text))) return verdict;
  Refusal r;
  r.problem = Problem::UnknownCode;
  r.key = d.key;
  r.value = text;
  r.table = derived->codeTable;
  verdict.refusal = r;
  return verdict;
}

const ValueDescriptor* DerivedCode(const PartModel& part, const ValueDescriptor& d) {
  // A cell of (0, 0) counts as no cell, so such a value has no derived code.
  if (d.kind == Kind::Computed || (d.cellX == 0 && d.cellY == 0)) return nullptr;
  // The partner is the first computed value with ReturnType 6 in the same cell.
  for (const ValueDescriptor& other : part.values)
    if (other.kind == Kind::Computed && other.returnType == 6 && other.cellX == d.cellX &&
        other.cellY == d.cellY)
      return &other;
  return nullptr;
}

}  // namespace qelm::rules

namespace qelm::rules {

// Searches every part for the first Field-type value whose control name matches without regard to
// case.
const ValueDescriptor* FieldValue(const AwardModel& model, const QString& fieldName) {
  for (const PartModel& part : model.parts)
    for (const ValueDescriptor& d : part.values)
      if (d.type == QLatin1String("Field") &&
          d.control.compare(fieldName, Qt::CaseInsensitive) == 0)
        return &d;
  return nullptr;
}

Verdict JudgeField(const AwardModel& model, const QString& fieldName, const QString& text) {
  Verdict verdict;
  const ValueDescriptor* d = FieldValue(model, fieldName);
  // A blank text is reported as blank before any lookup, even for an unknown field.
  if (IsBlankText(text)) {
    verdict.blank = true;  // a blank field is cleared; the check tells a missing value
    return verdict;
  }
  if (d) return Judge(*d, text);
  // An unknown field is only checked for characters that cannot be stored; limit gives the
  // position counted from 1, so a bad character at index 4 gives 5.
  if (const qsizetype bad = FindUnstorableChar(text); bad >= 0) {
    Refusal r;
    r.problem = Problem::Unstorable;
    r.key = fieldName;
    r.value = text;
    r.limit = bad + 1;
    verdict.refusal = r;
    return verdict;
  }
  verdict.stored = text;
  return verdict;
}

}  // namespace qelm::rules

namespace qelm::rules {

Verdict JudgeListValue(const PartModel& part, const QString& name, const QString& text) {
  auto refuse = [&](Problem problem, const QString& key, int entry) {
    Verdict v;
    Refusal r;
    r.problem = problem;
    r.key = key;
    r.entry = entry;
    r.value = text;
    // Too many entries is reported against the whole list name, with the limit and the entry
    // number reached, and no entry of its own.
    if (problem == Problem::TooManyEntries) {
      r.limit = part.EntryLimit();
      r.actual = entry;
      r.key = name;
      r.entry = 0;
    }
    v.refusal = r;
    return v;
  };
  const int limit = part.EntryLimit();
  const ValueDescriptor* d = nullptr;
  int entry = 0;
  // Parts with a limit of 0 take plain keys. Numbered parts split trailing digits off the name:
  // "awardInfoRank3" is key awardInfoRank, entry 3.
  if (limit == 0) {
    d = part.Find(name);
    if (!d) return refuse(Problem::UnknownKey, name, 0);
  } else {
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9') --digits;
    const QStringView number = QStringView(name).mid(digits);
    d = part.Find(QStringView(name).left(digits));
    entry = number.toInt();
    // Names without digits, with a leading zero such as "x03", with entry 0, or with a number too
    // large for int (toInt gives 0) are all unknown keys.
    if (!d || number.isEmpty() || number.startsWith(u'0') || entry < 1)
      return refuse(Problem::UnknownKey, name, 0);
    if (entry > limit) return refuse(Problem::TooManyEntries, d->key, entry);
  }
  // Computed values cannot be supplied, even blank.
  if (d->kind == Kind::Computed) return refuse(Problem::Computed, d->key, entry);
  if (IsBlankText(text)) {
    Verdict v;
    v.blank = true;
    return v;
  }
  Verdict v = JudgeInPart(part, *d, text);
  // A refusal records the entry it came from, 0 for a plain key.
  if (v.refusal) v.refusal->entry = entry;
  return v;
}

}  // namespace qelm::rules
