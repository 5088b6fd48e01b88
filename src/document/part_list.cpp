#include "document/part_list.h"

#include <algorithm>

namespace qelm {

std::vector<PartList::Entry>::const_iterator PartList::find(const QString& name) const {
  return std::find_if(entries_.begin(), entries_.end(), [&name](const Entry& e) {
    return e.name.compare(name, Qt::CaseInsensitive) == 0;
  });
}

QString PartList::value(const QString& name) const {
  auto it = find(name);
  return it == entries_.end() ? QString() : it->value;
}

bool PartList::contains(const QString& name) const { return find(name) != entries_.end(); }

void PartList::setValue(const QString& name, const QString& value) {
  auto it = entries_.begin() + (find(name) - entries_.cbegin());
  if (value.isEmpty()) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end())
    it->value = value;
  else
    entries_.push_back({name, value});
}

QStringList PartList::names() const {
  QStringList out;
  for (const Entry& e : entries_) out << e.name;
  return out;
}

bool PartList::operator==(const PartList& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name != other.entries_[i].name || entries_[i].value != other.entries_[i].value) return false;
  return true;
}

}  // namespace qelm
