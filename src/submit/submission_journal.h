// A submission is all or nothing. The nomination is protected in a staged copy
// beside it (".推荐书.docx.qelm-submitting"), never in place; the package's
// rename on the desktop is the one moment the submission happens, and the
// staged copy then takes the nomination's place. A journal beside the
// nomination (".推荐书.docx.qelm-submission") records where the package goes
// and what it must hold, so that whatever stops a run half-way (a failure, a
// kill, a power cut), the next run — or the failing run itself — finds one of
// two states and leaves no intermediate file behind:
//
//   the package was written: the protected nomination takes its place;
//   it was not: the nomination stays as it was, the old package too.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qelm {

struct SubmissionJournal {
  QString package;       // where the package goes
  QString zip;           // the intermediate zip beside it
  QByteArray zipSha256;  // hex SHA-256 of the zip; empty until the zip is written

  // Written atomically beside the document. Raises files::FileWriteError.
  void Write(const QString& document) const;
  // The journal of the document, when there is one that can be read.
  static std::optional<SubmissionJournal> Read(const QString& document);

  static QString PathFor(const QString& document);
  static QString StagedPathFor(const QString& document);
};

enum class SubmissionRecovery {
  Nothing,     // no submission was interrupted
  RolledBack,  // its package was not written: the nomination is as it was
  Finished,    // its package was written: the protected nomination is in place
};

// Puts right what an interrupted submission of the host's nomination left:
// the staged copy takes the nomination's place or goes, and the data file, the
// submit folder, the zip, the journal and temporary copies go. Only the holder
// of the nomination's write lock may call it. Raises files::FileWriteError or
// std::runtime_error when it cannot finish (the journal then stays for the
// next run).
SubmissionRecovery RecoverSubmission();

// True when the host's nomination has a submission to finish or undo.
bool InterruptedSubmission();

}  // namespace qelm
