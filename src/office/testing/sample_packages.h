// Real submission packages for the office's tests and benchmark: a complete
// nomination of an award type taken through the submission workflow, and
// packages derived from it by changing a text in both of its files (so the
// data still read back from the document), or damaged on purpose.
#pragma once

#include "submit/submission_zip.h"

#include <QByteArray>
#include <QString>

namespace qelm::office::testing {

// The package of a complete nomination of the award type (year 2026), made in
// workDir by the submission workflow, in this process (about a second).
QByteArray SubmittedPackage(const QString& award, const QString& workDir);

// The package with every occurrence of `from` replaced by `to` in submit.json
// and in the text of submit.doc, packed again. Keep the length of the text the
// same and the document's pages stay as they were.
QByteArray ReplacedInPackage(const QByteArray& package, const QString& from, const QString& to);

// The .docx with every occurrence of `from` replaced by `to` in its XML parts.
QByteArray ReplacedInDocument(const QByteArray& doc, const QString& from, const QString& to);

// The text a package's nomination is told by (its identity's subject): the
// project's name, the nominee's identity number, or (HZJ) name.
QString SubjectText(const QByteArray& package);

// Four characters telling n (0 to 9999) in Chinese numerals: a text as long
// as the one it replaces in a sample's subject.
QString NumberText(int n);
// Another subject of the same kind as `subject`, told apart by n: a valid
// identity number with another sequence number for an identity number, else
// NumberText(n).
QString SubjectVariant(const QString& subject, int n);

// The two files of a package, and a package made of two files (Deflate, or
// Store when stored).
SubmissionFiles FilesOf(const QByteArray& package);
QByteArray PackageOf(const SubmissionFiles& files, bool stored = false);

}  // namespace qelm::office::testing
