#include "app/part_catalog.h"

#include "document/data_items.h"
#include "document/part_engine_support.h"
#include "host/profile_lookups.h"
#include "profile/json/member_order.h"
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

// The first texts of a code table, for a user to see what it holds.
QString FirstTexts(const QString& table) {
  QStringList texts;
  engine::CodeTables().GetList(table, TJsonDB::kFlatList, texts);
  if (texts.isEmpty()) engine::CodeTables().GetList(table, QStringLiteral("0"), texts);
  const bool more = texts.size() > 5;
  texts = texts.mid(0, 5);
  return texts.join(QStringLiteral("、")) + (more ? QStringLiteral("、…") : QString());
}

QString KindOf(const rules::ValueDescriptor& d) {
  using rules::Kind;
  switch (d.kind) {
    case Kind::Computed:
      return d.type == QLatin1String("FlashPaper")
                 ? QStringLiteral("page number, computed by the document, not written")
                 : QStringLiteral("computed by the document, not written");
    case Kind::AwardLevel:
      return QStringLiteral("one of ") + rules::AwardLevels().join(QStringLiteral(", "));
    case Kind::WholeNumber:
      return QStringLiteral("whole number (digits only)");
    case Kind::Year:
      return QStringLiteral("year (four digits)");
    case Kind::Money:
      return QStringLiteral(
          "amount in 万元 (digits, a point and at most two decimals, a leading - for a loss)");
    case Kind::YesNo:
      return QStringLiteral("是 or 否");
    case Kind::Date:
      return QStringLiteral("date, yyyy-mm-dd");
    case Kind::CodeText:
      return QStringLiteral("a text of code table %1 (%2; qelm codes %1 lists them)")
          .arg(d.codeTable, FirstTexts(d.codeTable));
    case Kind::SubjectCategory:
      return QStringLiteral("a discipline of tSubjectCategory (qelm codes tSubjectCategory 0)");
    case Kind::Text:
      break;
  }
  if (d.key.endsWith(QLatin1String("PersonIdentifier")) ||
      d.key.endsWith(QLatin1String("BasicInfoIdentifier")))
    return QStringLiteral("identity number (15 digits, or 17 digits and a check character)");
  return d.returnType == kReturnString ? QStringLiteral("text")
                                       : QStringLiteral("text (not in the data file)");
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

QString ValueCaptionOf(const QString& award, const QString& partName, const QString& key) {
  return ValueCaption(LayoutOf(award), partName, key);
}

QStringList KeyLines(const QString& award, const rules::PartModel& part) {
  const templates::Layout& layout = LayoutOf(award);
  QStringList lines;
  const int limit = part.EntryLimit();
  if (limit > 0)
    lines << QStringLiteral(
                 "# a list of at most %1 entries: each key ends in the entry number, 1 to %1 "
                 "(KEY1, KEY2, …)")
                 .arg(limit);
  else
    lines << QStringLiteral("# values read once: each key as it stands");
  // In the order the profile gives them, as the form shows them.
  std::vector<const rules::ValueDescriptor*> inOrder;
  for (const QString& key : json::MemberNamesInTextOrder(
           LoadProfileText(award),
           {QStringLiteral("KVXProfileInfo"), part.name, QStringLiteral("DetailInfo")}))
    if (const rules::ValueDescriptor* d = part.Find(key)) inOrder.push_back(d);
  for (const rules::ValueDescriptor* value : inOrder) {
    const rules::ValueDescriptor& d = *value;
    QStringList fields;
    fields << d.key + (limit > 0 ? QStringLiteral("N") : QString());
    const QString caption = ValueCaption(layout, part.name, d.key);
    fields << (caption.isEmpty() ? QStringLiteral("-") : caption);
    fields << (d.required ? QStringLiteral("required") : QStringLiteral("optional"));
    const rules::ValueDescriptor* derived = rules::DerivedCode(part, d);
    fields << (derived
                   ? QStringLiteral(
                         "a text of code table %1 (qelm codes %1 lists them; bodies: qelm codes "
                         "%1 --bodies), or a text ending in （其它）")
                         .arg(derived->codeTable)
                   : KindOf(d));
    QStringList limits;
    if (d.charLimit > 0) limits << QStringLiteral("at most %1 characters").arg(d.charLimit);
    if (d.lineLimit > 0) limits << QStringLiteral("at most %1 lines").arg(d.lineLimit);
    if (!limits.isEmpty()) fields << limits.join(QStringLiteral(", "));
    lines << fields.join(u'\t');
  }
  return lines;
}

}  // namespace qelm::app
