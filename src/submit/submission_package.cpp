/*
 * Reads a submission package by decoding it with the given settings and then checking the zip it
 * holds.
 */
#include "submit/submission_package.h"

#include "submit/package_transform.h"

namespace qelm {

SubmissionFiles ReadSubmissionPackage(QByteArrayView package, const PackageSettings& settings,
                                      const SubmissionZipLimits& limits) {
  return ReadSubmissionZip(DecodePackage(package, settings), limits);
}

}  // namespace qelm
