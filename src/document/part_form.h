// The side of the part exchange that shows and edits the values: an entry
// dialog, or on the command line a plain part list. The part engine fills it
// after reading a part and collects it before saving one.
#pragma once

#include "document/part_list.h"
#include "profile/award_model.h"

#include <QString>

namespace qelm {

class PartForm {
 public:
  virtual ~PartForm() = default;
  // Shows the values of the part list. `count` is the number of list rows to
  // show: a negative count asks for the list's line count divided by the
  // number of columns, rounded. Returns 0.
  virtual int SetFrmWithStringList(const PartList& list, const QString& partName, int count) = 0;
  // Puts the values shown into the list; returns the number of entries (list
  // rows) there are.
  virtual int GetStringListFromFrm(PartList& list, const QString& partName) = 0;
};

// A part list standing in for a dialog: what the engine shows is kept as it
// is, and what it collects is the list given, with as many entries as the
// highest row or table number among its keys.
class PartListForm : public PartForm {
 public:
  PartListForm() = default;
  // The keys of the part's values name the values.
  PartListForm(PartList values, const rules::PartModel& part);

  int SetFrmWithStringList(const PartList& list, const QString& partName, int count) override;
  int GetStringListFromFrm(PartList& list, const QString& partName) override;

  const PartList& values() const { return values_; }
  int entryCount() const { return entryCount_; }

 private:
  PartList values_;
  int entryCount_ = 0;
};

// The highest n for which the list holds a key that is a DetailInfo key of
// the part followed by the decimal number n ("awardInfoItemName3"); 0 when
// there is none.
int EntryCountOf(const PartList& list, const rules::PartModel& part);

}  // namespace qelm
