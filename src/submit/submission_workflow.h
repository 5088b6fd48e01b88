// The check-protect-submit workflow behind callMain(0) and `qelm submit`:
// check every part and write the data file; protect the nomination with the
// user's password; copy the nomination and the data into the submit folder and
// put the working nomination into its read-only submitted state; zip the two
// copies; write the package "推荐书提交.kvxd" into the desktop folder; clean up.
// What the user sees of each step, the password and where the package work
// runs are the front end's (the submission dialog, or the command line).
#pragma once

#include "submit/package_transform.h"
#include "submit/submission_journal.h"

#include <QString>

#include <functional>

namespace qelm {

enum class SubmissionStep { Check, Protect, PrepareSubmission, CreateKVXD, Clean };

class SubmissionFrontEnd {
 public:
  virtual ~SubmissionFrontEnd() = default;
  virtual void StepStarted(SubmissionStep) {}
  virtual void StepDone(SubmissionStep) {}
  // Asks for the password and protects the nomination (ProtectNomination):
  // kProtected, kProtectCancelled or kNotProtected (nomination_protection.h).
  virtual int Protect() = 0;
  // Runs the package work to its end, giving it a progress callback. Here by
  // default; the dialog runs it on a worker thread and stays responsive.
  // Whatever the work raises reaches the caller.
  virtual void RunPackaging(const std::function<void(const PackageProgress&)>& work);
};

enum class SubmissionOutcome {
  Submitted,         // the package is on the desktop
  CheckFailed,       // a part failed the check (the information box said which); data file kept
  Cancelled,         // the user cancelled the protection; data file kept
  NotProtected,      // no password set or the protection failed; data file deleted
  AlreadyProtected,  // a submitted nomination must be unprotected first
  PackageFailed,     // the package could not be written (the message said where)
  NoPartManager,     // the part manager is not registered (the message said so)
  Failed,            // anything else (logged; error holds the reason)
};

struct SubmissionResult {
  SubmissionOutcome outcome = SubmissionOutcome::Failed;
  QString error;  // for Failed and PackageFailed
};

// The files of one submission. desktop is the folder of the package.
struct SubmissionPaths {
  QString dataFile;      // WorkPath + award code + ".json"
  QString submitFolder;  // WorkPath + "submit"
  QString submitDoc;     // submit/submit.doc
  QString submitJson;    // submit/submit.json
  QString zip;           // desktop/推荐书提交.zip
  QString package;       // desktop/推荐书提交.kvxd

  static SubmissionPaths ForHost(const QString& desktop);
};

QString PackageFileName();  // "推荐书提交.kvxd"

// Runs the workflow on the host's nomination, with the package settings in
// force, the package going into `desktop` (created when missing).
SubmissionResult RunSubmission(SubmissionFrontEnd& frontEnd, const QString& desktop);

// Finishes or undoes a submission of the host's nomination that was stopped
// half-way (RecoverSubmission, under the nomination's write lock) and tells
// the user when its package had been written. The workflow does it first, the
// editor when it opens a nomination. Raises as RecoverSubmission.
SubmissionRecovery RecoverInterruptedSubmission();

// The message of a workflow that failed unexpectedly, with its reason (the
// result's error) after it when given: one line.
QString SubmissionFailureMessage(const QString& reason = {});

}  // namespace qelm
