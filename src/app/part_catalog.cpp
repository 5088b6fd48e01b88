/*
 * Builds what the command line shows about an award profile: its parts with their captions, and
 * for one part a line per key. PartsOf first takes the shown forms whose tags lie in 1..maxIndex,
 * then appends, with tag 0, the checked parts not yet listed. KeyLines orders a part's values as
 * the profile's text does. It describes each value by key, caption, whether it is required, kind
 * and limits; the kind comes from KindOf, which shows a sample of a code table through FirstTexts.
 */
#include "app/part_catalog.h"

#include "document/data_items.h"
#include "document/part_engine_support.h"
#include "templates/captions.h"

namespace qelm::app {

namespace {

// The first texts of a code table, for a user to see what it holds.
QString FirstTexts(const QString& table) {
  // Tries the flat list first, then the list under "0". At most five texts are kept, joined by 、,
  // with 、… appended when there were more: seven texts show five and the ellipsis.
  QStringList texts;
  engine::CodeTables().GetList(table, TJsonDB::kFlatList, texts);
  if (texts.isEmpty()) engine::CodeTables().GetList(table, QStringLiteral("0"), texts);
  const bool more = texts.size() > 5;
  texts = texts.mid(0, 5);
  return texts.join(QStringLiteral("、")) + (more ? QStringLiteral("、…") : QString());
}

// Most kinds map to a fixed phrase. Plain Text falls through to the checks below: keys ending in
// PersonIdentifier or BasicInfoIdentifier read as identity numbers, and any other key is described
// by whether its return type is kReturnString.
QString KindOf(const rules::ValueDescriptor& d) {
  using rules::Kind;
  switch (d.kind) {
    case Kind::Computed:
      // FlashPaper is the one computed type described as a page number.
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

QVector<PartEntry> PartsOf(const QString& award, const rules::AwardModel& model) {
  QVector<PartEntry> parts;
  QStringList named;
  for (const rules::ShownForm& form : model.shownForms) {
    // A form is skipped when the model has no maxIndex or its tag lies outside 1..maxIndex. With
    // maxIndex 3, a tag of 4 is not listed, though its part can still appear later with tag 0 if
    // it is checked.
    if (!model.maxIndex || form.tag < 1 || form.tag > *model.maxIndex) continue;
    parts.append({form.tag, form.partName, templates::PartCaption(award, form.partName)});
    named << form.partName;
  }
  for (const QString& part : model.checkedParts)
    if (!named.contains(part)) parts.append({0, part, templates::PartCaption(award, part)});
  return parts;
}

QStringList KeyLines(const QString& award, const rules::AwardModel& model,
                     const rules::PartModel& part) {
  QStringList lines;
  // A positive EntryLimit marks a list part, whose keys carry an entry number; each of its key
  // lines shows KEY followed by N.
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
  // Keys in text order that have no descriptor in this part are dropped.
  for (const QString& key : rules::KeysInTextOrder(model, part.name))
    if (const rules::ValueDescriptor* d = part.Find(key)) inOrder.push_back(d);
  for (const rules::ValueDescriptor* value : inOrder) {
    const rules::ValueDescriptor& d = *value;
    QStringList fields;
    fields << d.key + (limit > 0 ? QStringLiteral("N") : QString());
    const QString caption = templates::ValueCaption(award, part.name, d.key);
    fields << (caption.isEmpty() ? QStringLiteral("-") : caption);
    fields << (d.required ? QStringLiteral("required") : QStringLiteral("optional"));
    // A value that has a derived code descriptor is described by that descriptor's code table
    // rather than by its own kind.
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
    // Limits are appended only when set, so a line has four or five tab-separated fields.
    if (!limits.isEmpty()) fields << limits.join(QStringLiteral(", "));
    lines << fields.join(u'\t');
  }
  return lines;
}

}  // namespace qelm::app
