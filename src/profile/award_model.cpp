#include "profile/award_model.h"

#include "profile/json/json_reader.h"
#include "profile/text_rules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace qelm::rules {

namespace {

int IntegerOf(const json::Value& object, QStringView member, int otherwise = 0) {
  const json::Value* v = object.find(member);
  return v ? static_cast<int>(v->toInteger()) : otherwise;
}

QString TextOf(const json::Value& object, QStringView member) {
  const json::Value* v = object.find(member);
  return v ? v->toString().trimmed() : QString();
}

Kind KindOf(const QString& key, const QString& type, int returnType, int charLimit) {
  if (type == QLatin1String("CheckBox")) return Kind::AwardLevel;
  if (type == QLatin1String("AutoAdd") || type == QLatin1String("MidResult") ||
      type == QLatin1String("FlashPaper"))
    return Kind::Computed;
  switch (returnType) {
    case 1:
      // A year: a whole number of four characters named so (the economic table's years).
      return key.contains(QLatin1String("Year")) && charLimit == 4 ? Kind::Year
                                                                   : Kind::WholeNumber;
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
  d.returnType = IntegerOf(m.value, u"ReturnType", -1);
  d.required = IntegerOf(m.value, u"Need") == 1;
  d.charLimit = std::max(0, IntegerOf(m.value, u"CharLimitation"));
  d.kind = KindOf(m.name, d.type, d.returnType, d.charLimit);
  d.lineLimit = std::max(0, IntegerOf(m.value, u"LineLimitation"));
  d.codeTable = TextOf(m.value, u"TableName");
  if (d.kind == Kind::SubjectCategory) d.codeTable = QStringLiteral("tSubjectCategory");
  if (const json::Value* name = m.value.find(u"Name"); name && name->isString())
    d.control = name->toString();
  d.cellX = IntegerOf(m.value, u"Cell_X");
  d.cellY = IntegerOf(m.value, u"Cell_Y");
  d.source = &m.value;
  return d;
}

int PartModel::EntryLimit() const {
  if (partType == QLatin1String("MultiTableFixedRows")) return maxLines > 0 ? maxLines : 1000;
  if (partType == QLatin1String("SingleTableUnFixedRows") && maxRows < 1)
    return 2 * rowNumPerPage - 1;
  return 0;
}

const ValueDescriptor* PartModel::Find(QStringView key) const {
  for (const ValueDescriptor& d : values)
    if (QStringView(d.key).compare(key, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

const PartModel* AwardModel::Part(QStringView name) const {
  for (const PartModel& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

std::unique_ptr<AwardModel> BuildModel(const QString& profileText) {
  auto model = std::make_unique<AwardModel>();
  model->profile = json::Parse(profileText);
  const json::Value* info = model->profile.find(u"KVXProfileInfo");
  if (!info) return model;
  model->code = TextOf(*info, u"KVXAwardType");
  if (const json::Value* checked = info->find(u"FormsToGetInfo"))
    for (const json::Value& p : checked->items()) model->checkedParts << p.toString();
  for (const json::Member& m : info->members()) {
    const json::Value* detail = m.value.find(u"DetailInfo");
    if (!detail) continue;
    PartModel part;
    part.name = m.name;
    part.partType = TextOf(m.value, u"PartType");
    part.maxLines = IntegerOf(m.value, u"MaxLines");
    part.maxRows = IntegerOf(m.value, u"MaxRows");
    part.rowNumPerPage = IntegerOf(m.value, u"RowNumPerPage");
    part.maxPages = IntegerOf(m.value, u"MaxPages");
    part.source = &m.value;
    for (const json::Member& d : detail->members()) part.values.push_back(DescribeValue(d));
    model->parts.push_back(std::move(part));
  }
  return model;
}

}  // namespace

const AwardModel& ModelOf(const QString& profileText) {
  static std::mutex lock;
  static std::map<QString, std::unique_ptr<AwardModel>> models;
  const std::lock_guard<std::mutex> guard(lock);
  auto it = models.find(profileText);
  if (it == models.end()) it = models.emplace(profileText, BuildModel(profileText)).first;
  return *it->second;
}

}  // namespace qelm::rules

namespace qelm::rules {

Verdict JudgeInPart(const PartModel& part, const ValueDescriptor& d, const QString& text) {
  Verdict verdict = Judge(d, text);
  if (!verdict.accepted() || verdict.blank || d.kind == Kind::Computed) return verdict;
  if (text.contains(QStringLiteral("（其它）"))) return verdict;
  const ValueDescriptor* derived = DerivedCode(part, d);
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
  if (d.kind == Kind::Computed || (d.cellX == 0 && d.cellY == 0)) return nullptr;
  for (const ValueDescriptor& other : part.values)
    if (other.kind == Kind::Computed && other.returnType == 6 && other.cellX == d.cellX &&
        other.cellY == d.cellY)
      return &other;
  return nullptr;
}

}  // namespace qelm::rules

namespace qelm::rules {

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
  if (IsBlankText(text)) {
    verdict.blank = true;  // a blank field is cleared; the check tells a missing value
    return verdict;
  }
  if (d) return Judge(*d, text);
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
  if (limit == 0) {
    d = part.Find(name);
    if (!d) return refuse(Problem::UnknownKey, name, 0);
  } else {
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9') --digits;
    const QStringView number = QStringView(name).mid(digits);
    d = part.Find(QStringView(name).left(digits));
    entry = number.toInt();
    if (!d || number.isEmpty() || number.startsWith(u'0') || entry < 1)
      return refuse(Problem::UnknownKey, name, 0);
    if (entry > limit) return refuse(Problem::TooManyEntries, d->key, entry);
  }
  if (d->kind == Kind::Computed) return refuse(Problem::Computed, d->key, entry);
  if (IsBlankText(text)) {
    Verdict v;
    v.blank = true;
    return v;
  }
  Verdict v = JudgeInPart(part, *d, text);
  if (v.refusal) v.refusal->entry = entry;
  return v;
}

}  // namespace qelm::rules
