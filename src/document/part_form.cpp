/*
 * Backs the command-line form. A PartListForm keeps whatever list the engine shows and hands it
 * back with its entry count, which at first is the highest numbered key.
 */
#include "document/part_form.h"

namespace qelm {

int EntryCountOf(const PartList& list, const rules::PartModel& part) {
  int highest = 0;
  for (const PartList::Entry& entry : list.entries()) {
    for (const rules::ValueDescriptor& value : part.values) {
      // A key matches as a case-insensitive prefix followed only by ASCII digits. With the key
      // "name", "Name12" counts as 12, while "name" alone or "name1a" counts nothing.
      if (!entry.name.startsWith(value.key, Qt::CaseInsensitive)) continue;
      const QStringView rest = QStringView(entry.name).mid(value.key.size());
      if (rest.isEmpty()) continue;
      bool digits = true;
      for (QChar c : rest) digits = digits && c.isDigit() && c.unicode() < 128;
      if (!digits) continue;
      highest = std::max(highest, rest.toInt());
    }
  }
  return highest;
}

PartListForm::PartListForm(PartList values, const rules::PartModel& part)
    : values_(std::move(values)), entryCount_(EntryCountOf(values_, part)) {}

int PartListForm::SetFrmWithStringList(const PartList& list, const QString&, int count) {
  values_ = list;
  entryCount_ = count;
  return 0;
}

int PartListForm::GetStringListFromFrm(PartList& list, const QString&) {
  for (const PartList::Entry& entry : values_.entries()) list.setValue(entry.name, entry.value);
  return entryCount_;
}

}  // namespace qelm
