/*
 * Keeps entries in insertion order in a vector, with a hash from case-folded name to index for
 * lookups; every change must keep the two in step.
 */
#include "document/part_list.h"

namespace qelm {

int PartList::find(const QString& name) const {
  return byFoldedName_.value(name.toCaseFolded(), -1);
}

QString PartList::value(const QString& name) const {
  const int i = find(name);
  return i < 0 ? QString() : entries_[i].value;
}

bool PartList::contains(const QString& name) const { return find(name) >= 0; }

void PartList::setValue(const QString& name, const QString& value) {
  const int i = find(name);
  if (value.isEmpty()) {
    if (i < 0) return;
    // Removing an entry shifts the later ones down by one, so each of their hash indices is
    // rewritten.
    byFoldedName_.remove(entries_[i].name.toCaseFolded());
    entries_.erase(entries_.begin() + i);
    for (int k = i; k < int(entries_.size()); ++k)
      byFoldedName_[entries_[k].name.toCaseFolded()] = k;
    return;
  }
  if (i >= 0) {
    // An existing name keeps its first spelling and position; only the value changes.
    entries_[i].value = value;
  } else {
    byFoldedName_.insert(name.toCaseFolded(), int(entries_.size()));
    entries_.push_back({name, value});
  }
}

QStringList PartList::names() const {
  QStringList out;
  for (const Entry& e : entries_) out << e.name;
  return out;
}

bool PartList::operator==(const PartList& other) const {
  // Equality is exact and ordered: names compare with case, so lists that differ only in a name's
  // case or in order are unequal.
  if (entries_.size() != other.entries_.size()) return false;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name != other.entries_[i].name || entries_[i].value != other.entries_[i].value)
      return false;
  return true;
}

}  // namespace qelm
