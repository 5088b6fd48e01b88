// A new file made in steps before it takes its name (a nomination made from
// its template, then edited): the steps write `copy()`, in a hidden folder
// beside the file (".NAME.qelm-new-XXXXXX"), each through the one writer;
// Place gives the copy the file's name only where no file has it yet, and
// syncs the folder. Without a Place the folder goes with the object; the
// folders of makers that were killed go with the other temporary copies of
// the path (RemoveStaleSaveCopies), when its write lock is next taken. Only
// one maker of a path at a time: the holder of its write lock.
// Every call raises FileWriteError; the steps are those of atomic_file.h, and
// its fault hook is asked before each.
#pragma once

#include "files/atomic_file.h"

#include <QString>

namespace qelm::files {

class NewFile {
 public:
  explicit NewFile(const QString& path);  // the step Create
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  const QString& copy() const { return copy_; }
  // The steps Rename and SyncFolder. A file that took the name meanwhile stays
  // as it is and the copy is not placed (EEXIST).
  void Place();

 private:
  QString path_, folder_, copy_;
};

}  // namespace qelm::files
