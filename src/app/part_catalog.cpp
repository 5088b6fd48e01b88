#include "app/part_catalog.h"

#include "app/part_list_refusals.h"
#include "document/data_items.h"
#include "document/part_engine_support.h"
#include "templates/layout.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace qelm::app {

namespace {

// The layout of an award's template; empty when qelm holds none.
const templates::Layout& LayoutOf(const QString& award) {
  static std::map<QString, templates::Layout> layouts;
  auto it = layouts.find(award);
  if (it != layouts.end()) return it->second;
  templates::Layout layout;
  QFile file(QStringLiteral(":/layouts/%1.json").arg(award));
  if (file.open(QIODevice::ReadOnly)) {
    try {
      layout = templates::ParseLayout(QString::fromUtf8(file.readAll()));
    } catch (const templates::LayoutError&) {
      // A layout that cannot be read gives no captions; the keys are listed all the same.
    }
  }
  return layouts.emplace(award, layout).first->second;
}

// "一、项目基本情况" without its number.
QString HeadingText(const QString& heading) {
  static const QRegularExpression number(QStringLiteral("^[一二三四五六七八九十]+、"));
  return QString(heading).remove(number).trimmed();
}

bool TableHolds(const templates::TableSpec& table, const QString& partName) {
  for (QString part : table.part.split(u',')) {
    part = part.trimmed();
    if (part == partName) return true;
  }
  return false;
}

QString PartCaption(const templates::Layout& layout, const QString& partName) {
  QString heading;
  for (const templates::Block& b : layout.blocks) {
    if (b.kind == templates::Block::Kind::Heading) heading = HeadingText(b.paragraph.text);
    if (b.kind == templates::Block::Kind::Table && TableHolds(b.table, partName)) return heading;
  }
  return {};
}

// The caption of a value: the caption cell before it in its row, else the
// header above it in its column.
QString ValueCaption(const templates::Layout& layout, const QString& partName, const QString& key) {
  for (const templates::Block& b : layout.blocks) {
    if (b.kind != templates::Block::Kind::Table || !TableHolds(b.table, partName)) continue;
    const auto& rows = b.table.rows;
    for (int r = 0; r < rows.size(); ++r) {
      const auto& cells = rows[r].cells;
      for (int c = 0; c < cells.size(); ++c) {
        if (cells[c].value != key) continue;
        for (int left = c - 1; left >= 0; --left)
          if (cells[left].value.isEmpty() && !cells[left].text.trimmed().isEmpty())
            return cells[left].text.trimmed();
        for (int up = r - 1; up >= 0; --up)
          if (c < rows[up].cells.size() && rows[up].cells[c].value.isEmpty() &&
              !rows[up].cells[c].text.trimmed().isEmpty())
            return rows[up].cells[c].text.trimmed();
        return {};
      }
    }
  }
  return {};
}

QString IntegerText(const json::Value& d, QStringView member) {
  const json::Value* v = d.find(member);
  return v ? QString::number(v->toInteger()) : QString();
}

// The first texts of a code table, for a user to see what it holds.
QString FirstTexts(const QString& table) {
  QStringList texts;
  engine::CodeTables().GetList(table, TJsonDB::kFlatList, texts);
  if (texts.isEmpty()) engine::CodeTables().GetList(table, QStringLiteral("0"), texts);
  const bool more = texts.size() > 5;
  texts = texts.mid(0, 5);
  return texts.join(QStringLiteral("、")) + (more ? QStringLiteral("、…") : QString());
}

QString KindOf(const json::Member& d) {
  const QString type = engine::TypeOf(d.value);
  if (engine::IsReadOnlyType(type)) return QStringLiteral("computed by the document, not written");
  if (type == QLatin1String("FlashPaper"))
    return QStringLiteral("page number, computed by the document, not written");
  if (type == QLatin1String("CheckBox"))
    return QStringLiteral("one of 同意评审结果, 一等奖, 二等奖");
  switch (engine::ReturnTypeOf(d.value)) {
    case kReturnString:
      return QStringLiteral("text");
    case kReturnInt:
      return QStringLiteral("whole number");
    case kReturnFloat:
      return QStringLiteral("number (a point as decimal separator)");
    case kReturnBool:
      return QStringLiteral("是 or 否");
    case kReturnDate:
      return QStringLiteral("date, yyyy-mm-dd (not in the data file)");
    case kReturnSingleDBTable: {
      const QString table = engine::TableNameOf(d.value);
      return QStringLiteral("a text of code table %1 (%2)").arg(table, FirstTexts(table));
    }
    default:
      return QStringLiteral("text (not in the data file)");
  }
}

}  // namespace

QVector<PartEntry> PartsOf(const QString& award, const json::Value& profile) {
  const templates::Layout& layout = LayoutOf(award);
  QVector<PartEntry> parts;
  QStringList named;
  const json::Value* maxIndex = profile.at(u"KVXProfileInfo.FormsToShowIndex.MaxIndex");
  const int tags = maxIndex ? static_cast<int>(maxIndex->toInteger()) : 0;
  for (int tag = 1; tag <= tags; ++tag) {
    const json::Value* name =
        profile.at(QStringLiteral("KVXProfileInfo.FormsToShowIndex.%1.ProfilePartName").arg(tag));
    if (!name) continue;
    parts.append({tag, name->toString(), PartCaption(layout, name->toString())});
    named << name->toString();
  }
  if (const json::Value* checked = profile.at(u"KVXProfileInfo.FormsToGetInfo"))
    for (const json::Value& v : checked->items())
      if (!named.contains(v.toString()))
        parts.append({0, v.toString(), PartCaption(layout, v.toString())});
  return parts;
}

QStringList KeyLines(const QString& award, const QString& partName, const json::Value& part) {
  const templates::Layout& layout = LayoutOf(award);
  const json::Value* type = part.find(u"PartType");
  const NamedPart named{partName, type ? type->toString() : QString(), part};
  QStringList lines;
  const int limit = EntryLimit(named);
  if (limit > 0)
    lines << QStringLiteral(
                 "# a list of at most %1 entries: each key ends in the entry number, 1 to %1 "
                 "(KEY1, KEY2, …)")
                 .arg(limit);
  else
    lines << QStringLiteral("# values read once: each key as it stands");
  const json::Value* detail = part.find(u"DetailInfo");
  if (!detail) return lines;
  for (const json::Member& d : detail->members()) {
    QStringList fields;
    fields << d.name + (limit > 0 ? QStringLiteral("N") : QString());
    const QString caption = ValueCaption(layout, partName, d.name);
    fields << (caption.isEmpty() ? QStringLiteral("-") : caption);
    fields << (engine::IsRequired(d.value) ? QStringLiteral("required")
                                           : QStringLiteral("optional"));
    fields << KindOf(d);
    QStringList limits;
    if (const QString c = IntegerText(d.value, u"CharLimitation");
        !c.isEmpty() && c != QLatin1String("0"))
      limits << QStringLiteral("at most %1 characters").arg(c);
    if (const QString l = IntegerText(d.value, u"LineLimitation");
        !l.isEmpty() && l != QLatin1String("0"))
      limits << QStringLiteral("at most %1 lines").arg(l);
    if (!limits.isEmpty()) fields << limits.join(QStringLiteral(", "));
    lines << fields.join(u'\t');
  }
  return lines;
}

}  // namespace qelm::app
