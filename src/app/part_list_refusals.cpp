#include "app/part_list_refusals.h"

#include "document/data_items.h"
#include "document/part_engine_support.h"
#include "profile/text_rules.h"

#include <QRegularExpression>
#include <QStringList>

namespace qelm::app {

namespace {

[[noreturn]] void Refuse(const QString& message) { throw PartListRefused(message.toStdString()); }

bool IsListPart(const NamedPart& part) { return EntryLimit(part) > 0; }

struct Key {
  const json::Member* descriptor = nullptr;
  int entry = 0;  // 0 for a part read once
};

// The descriptor and entry a part-list key names: the DetailInfo key itself
// (a part read once), or a key followed by an entry number (a list part).
Key KeyOf(const NamedPart& part, const QString& name) {
  const json::Value* detail = part.object.find(u"DetailInfo");
  if (!detail) Refuse(QStringLiteral("the part %1 has no values").arg(part.name));
  const bool list = IsListPart(part);
  for (const json::Member& m : detail->members()) {
    if (!name.startsWith(m.name, Qt::CaseInsensitive)) continue;
    const QStringView rest = QStringView(name).mid(m.name.size());
    if (rest.isEmpty() && !list) return {&m, 0};
    bool digits = !rest.isEmpty();
    for (QChar c : rest) digits = digits && c >= u'0' && c <= u'9';
    if (!digits || !list) continue;
    const int entry = rest.toInt();
    const int limit = EntryLimit(part);
    if (entry < 1 || entry > limit)
      Refuse(QStringLiteral("%1: the part %2 holds entries 1 to %3 only")
                 .arg(name, part.name)
                 .arg(limit));
    return {&m, entry};
  }
  if (list)
    Refuse(QStringLiteral("the part %1 has no value %2 (the keys of a list end in the entry "
                          "number: qelm keys lists them)")
               .arg(part.name, name));
  Refuse(QStringLiteral("the part %1 has no value %2").arg(part.name, name));
}

int IntegerOf(const json::Value& descriptor, QStringView member) {
  const json::Value* v = descriptor.find(member);
  return v ? static_cast<int>(v->toInteger()) : 0;
}

QStringList Lines(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n]"));
  QStringList lines = text.split(lineBreak);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The code table whose texts a value must be: its own for a coded value, or
// that of the coded value read from the same cell (an award's name, whose
// code the check takes from the text).
QString CodeTableOf(const NamedPart& part, const json::Member& d) {
  if (engine::ReturnTypeOf(d.value) == kReturnSingleDBTable) return engine::TableNameOf(d.value);
  const json::Value* detail = part.object.find(u"DetailInfo");
  for (const json::Member& other : detail->members()) {
    if (engine::TypeOf(other.value) != QLatin1String("MidResult")) continue;
    if (engine::ReturnTypeOf(other.value) != kReturnSingleDBTable) continue;
    if (engine::CellX(other.value) == engine::CellX(d.value) &&
        engine::CellY(other.value) == engine::CellY(d.value))
      return engine::TableNameOf(other.value);
  }
  return {};
}

void CheckValue(const NamedPart& part, const QString& name, const json::Member& d,
                const QString& value) {
  const QString type = engine::TypeOf(d.value);
  if (engine::IsReadOnlyType(type) || type == QLatin1String("FlashPaper"))
    Refuse(QStringLiteral(
               "%1 is a value of type %2, which the document computes: it cannot be written")
               .arg(name, type));
  if (IsBlank(value)) return;  // an empty value clears
  const QStringList lines = Lines(value);
  qsizetype characters = 0;
  for (const QString& line : lines) characters += line.size();
  const int charLimit = IntegerOf(d.value, u"CharLimitation");
  const int lineLimit = IntegerOf(d.value, u"LineLimitation");
  if (charLimit > 0 && characters > charLimit)
    Refuse(QStringLiteral("%1 holds %2 characters, more than its limit of %3 characters")
               .arg(name)
               .arg(characters)
               .arg(charLimit));
  if (lineLimit > 0 && lines.size() > lineLimit)
    Refuse(QStringLiteral("%1 holds %2 lines, more than its limit of %3 lines")
               .arg(name)
               .arg(lines.size())
               .arg(lineLimit));
  if (type == QLatin1String("CheckBox")) {
    static const QStringList levels = {QStringLiteral("同意评审结果"), QStringLiteral("一等奖"),
                                       QStringLiteral("二等奖")};
    if (!levels.contains(TrimBlank(value)))
      Refuse(QStringLiteral("%1: “%2” is no award level (%3)")
                 .arg(name, value, levels.join(QStringLiteral(", "))));
    return;
  }
  const QString table = CodeTableOf(part, d);
  if (table.isEmpty() || value.contains(QStringLiteral("（其它）"))) return;
  if (engine::CodeTables().GetCodeFromName(table, TrimBlank(value)).isEmpty())
    Refuse(QStringLiteral("%1: “%2” is not in the code table %3 (qelm codes %3 lists it)")
               .arg(name, value, table));
}

}  // namespace

int EntryLimit(const NamedPart& part) {
  auto integer = [&](QStringView member) {
    const json::Value* v = part.object.find(member);
    return v ? static_cast<int>(v->toInteger()) : 0;
  };
  if (part.partType == QLatin1String("MultiTableFixedRows")) {
    const int maxLines = integer(u"MaxLines");
    return maxLines > 0 ? maxLines : 1000;
  }
  if (part.partType == QLatin1String("SingleTableUnFixedRows") && integer(u"MaxRows") < 1)
    return 2 * integer(u"RowNumPerPage") - 1;
  return 0;
}

PartList RefusedOrAccepted(const NamedPart& part, const json::Value& object) {
  PartList values;
  for (const json::Member& m : object.members()) {
    const Key key = KeyOf(part, m.name);
    if (m.value.isObject() || m.value.isArray())
      Refuse(QStringLiteral("the value of %1 is not a text").arg(m.name));
    const QString value = m.value.isNull() ? QString() : m.value.toString();
    CheckValue(part, m.name, *key.descriptor, value);
    values.setValue(m.name, value);
  }
  return values;
}

}  // namespace qelm::app
