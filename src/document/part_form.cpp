#include "document/part_form.h"

namespace qelm {

int EntryCountOf(const PartList& list, const json::Value& part) {
  const json::Value* detail = part.find(u"DetailInfo");
  if (!detail) return 0;
  int highest = 0;
  for (const PartList::Entry& entry : list.entries()) {
    for (const json::Member& member : detail->members()) {
      if (!entry.name.startsWith(member.name, Qt::CaseInsensitive)) continue;
      const QStringView rest = QStringView(entry.name).mid(member.name.size());
      if (rest.isEmpty()) continue;
      bool digits = true;
      for (QChar c : rest) digits = digits && c.isDigit() && c.unicode() < 128;
      if (!digits) continue;
      highest = std::max(highest, rest.toInt());
    }
  }
  return highest;
}

PartListForm::PartListForm(PartList values, const json::Value& part)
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
