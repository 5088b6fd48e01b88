// Values the tests write into a nomination through `qelm write`: a value bound
// to a code table must be one of its texts, as its dialog would let through.
#pragma once

#include "profile/award_model.h"
#include "profile/code_tables.h"
#include "profile/json/json_value.h"

#include <QStringList>

namespace qelm::templates {

// The code table a value's text must come from: its own for a coded value, or
// that of the coded value read from the same cell (an award's name). Empty for
// free text.
inline QString CodeTableOfValue(const json::Value& part, const json::Member& d) {
  constexpr int kCoded = 6;  // a single code-table value
  auto integer = [](const json::Value& v, QStringView name) {
    const json::Value* m = v.find(name);
    return m ? int(m->toInteger()) : 0;
  };
  auto text = [](const json::Value& v, QStringView name) {
    const json::Value* m = v.find(name);
    return m ? m->toString() : QString();
  };
  if (integer(d.value, u"ReturnType") == kCoded) return text(d.value, u"TableName");
  for (const json::Member& other : part.find(u"DetailInfo")->members())
    if (text(other.value, u"Type") == QLatin1String("MidResult") &&
        integer(other.value, u"ReturnType") == kCoded &&
        integer(other.value, u"Cell_X") == integer(d.value, u"Cell_X") &&
        integer(other.value, u"Cell_Y") == integer(d.value, u"Cell_Y"))
      return text(other.value, u"TableName");
  return {};
}

// The first text of the value's code table, or `freeText` for a value without one.
inline QString SampleOfValue(const json::Value& part, const json::Member& d,
                             const QString& freeText) {
  // A value of a kind the rulebook checks gets a valid one of its kind.
  switch (rules::DescribeValue(d).kind) {
    case rules::Kind::WholeNumber:
      return QStringLiteral("12");
    case rules::Kind::Year:
      return QStringLiteral("2020");
    case rules::Kind::Money:
      return QStringLiteral("12.5");
    case rules::Kind::Date:
      return QStringLiteral("2020-01-01");
    case rules::Kind::YesNo:
      return QStringLiteral("是");
    default:
      break;
  }
  if (d.name.endsWith(QLatin1String("Identifier"))) return QStringLiteral("450102197001011232");
  const QString table = CodeTableOfValue(part, d);
  if (table.isEmpty()) return freeText;
  static const TJsonDB codeTables;
  QStringList texts;
  codeTables.GetLstResult(table, texts);
  for (const QString& t : texts)
    if (!t.trimmed().isEmpty()) return t;
  // A hierarchy lists "code-text" rows under each parent.
  codeTables.GetMultiLevelLstResult(table, QStringLiteral("0"), texts);
  for (const QString& t : texts)
    if (t.contains(u'-')) return t.section(u'-', 1);
  return freeText;
}

}  // namespace qelm::templates
