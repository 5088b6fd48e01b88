// The office's reading side of a submission package: the package verified and
// decoded, its zip's two entries checked (submission_zip.h). The office's
// whole verification builds on it (src/office/).
#pragma once

#include "submit/package_settings.h"
#include "submit/submission_zip.h"

#include <QByteArrayView>

namespace qelm {

// The two files of a package held in memory. Raises PackageFormatError or
// SubmissionZipError for anything that is not a sound submission package.
SubmissionFiles ReadSubmissionPackage(QByteArrayView package, const PackageSettings& settings,
                                      const SubmissionZipLimits& limits = {});

}  // namespace qelm
