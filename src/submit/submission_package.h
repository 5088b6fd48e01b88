// The office's reading side of a submission package: the package verified and
// decoded, its zip's two entries checked (submission_zip.h), the data file
// judged against its award type's profile (submission_data_check.h), and the
// two files written into a folder of the reader's choosing.
#pragma once

#include "submit/package_settings.h"
#include "submit/submission_zip.h"

#include <QByteArrayView>
#include <QString>

namespace qelm {

// The two files of a package held in memory. Raises PackageFormatError or
// SubmissionZipError for anything that is not a sound submission package.
SubmissionFiles ReadSubmissionPackage(QByteArrayView package, const PackageSettings& settings,
                                      const SubmissionZipLimits& limits = {});

// What a package turned out to be; the values are the exit codes of `qelm decode`.
enum class PackageVerdict { Valid = 0, Invalid = 1, Unreadable = 3 };

struct DecodeResult {
  PackageVerdict verdict = PackageVerdict::Unreadable;
  QString line;  // the one-line verdict
};

// Reads the package file, and when it is a sound package writes submit.json
// and submit.doc into dir (created when missing; nothing is written anywhere
// else, and nothing at all for an unreadable package), then judges the data.
// Packages larger than maxPackageSize are not read.
DecodeResult DecodeSubmissionPackage(const QString& packagePath, const QString& dir,
                                     const PackageSettings& settings,
                                     qint64 maxPackageSize = qint64(512) << 20);

}  // namespace qelm
