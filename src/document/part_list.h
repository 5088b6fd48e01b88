// The part list: the name=value list that a dialog (or the command line) and
// the document exchange for one part. Names are DetailInfo keys, or a key stem
// followed by a row or table number ("awardInfoItemName3"). Values may hold
// line breaks. Setting a name to the empty value removes its entry; a name
// that is absent reads as the empty value. Names match without regard to
// letter case (a list column bound to "WorkHistoryPeriod" feeds the key
// "workHistoryPeriod").
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qelm {

class PartList {
 public:
  struct Entry {
    QString name;
    QString value;
  };

  QString value(const QString& name) const;
  bool contains(const QString& name) const;
  // Replaces the value in place, appends a new name, removes on an empty value.
  void setValue(const QString& name, const QString& value);
  void clear() {
    entries_.clear();
    byFoldedName_.clear();
  }
  int count() const { return static_cast<int>(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  QStringList names() const;

  bool operator==(const PartList& other) const;

 private:
  // Index of the entry of a name, or -1.
  int find(const QString& name) const;
  std::vector<Entry> entries_;
  QHash<QString, int> byFoldedName_;  // entries_ by case-folded name
};

}  // namespace qelm
