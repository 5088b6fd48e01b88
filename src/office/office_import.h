// `qelm office import`: the packages found under some paths, decoded and
// verified on every core by worker processes (package_verifier.h), written by
// one writer (the calling thread) into the database, one transaction per
// package.
#pragma once

#include "office/office_database.h"
#include "office/package_verifier.h"
#include "submit/package_settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qelm::office {

// The files to import: every file named, and under every folder named, the
// files ending in ".kvxd" (any case), folder by folder, in name order.
// Raises std::runtime_error for a path that does not exist.
QStringList FindPackages(const QStringList& paths);

struct Refusal {
  QString file;
  QString reason;
};

struct ImportSummary {
  int imported = 0;
  int present = 0;     // already in the database
  int superseded = 0;  // earlier versions that the imported ones made history
  std::vector<Refusal> refused;
};

// What happened to one package, as it happens (on the calling thread).
struct ImportEvent {
  int done;  // packages finished so far, this one included
  int total;
  QString file;
  QString outcome;  // "imported", "present", "refused"
  QString reason;   // for a refusal
};
using ImportProgress = std::function<void(const ImportEvent&)>;

// Imports the files with `threads` verifying worker processes started by
// `verifier` (0: one per core). A package whose SHA-256 the database holds
// already is only logged as present. At most a few packages per worker are
// held in memory at once, whatever the number of files. A database failure
// stops the import and raises OfficeDatabaseError; the packages imported
// before it stay. Raises std::runtime_error when no worker can be started.
ImportSummary ImportPackages(OfficeDatabase& db, const QStringList& files,
                             const PackageSettings& settings, const VerifierCommand& verifier,
                             int threads = 0, const ImportProgress& progress = {});

}  // namespace qelm::office
