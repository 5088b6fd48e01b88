// The award office's side of a submission package. The input is the
// submission zip: it is wrapped as a package with the default settings and
// read back as `qelm decode` reads a package (header, transform, the zip's
// entry checks), and its data file judged against its award type's profile.
// The input is also read as a package as it is, for the header checks.
// PackageFormatError and SubmissionZipError are the refusals.
#include "submit/submission_package.h"
#include "fuzz/targets/fuzz_targets.h"
#include "submit/package_transform.h"
#include "submit/submission_data_check.h"

namespace qelm::fuzz {

namespace {

void Read(QByteArrayView package, const PackageSettings& settings) {
  try {
    const SubmissionFiles files = ReadSubmissionPackage(package, settings);
    (void)CheckSubmissionData(files.json);
  } catch (const PackageFormatError&) {
  } catch (const SubmissionZipError&) {
  }
}

}  // namespace

int DecodeSubmission(const std::uint8_t* data, std::size_t size) {
  static const PackageSettings settings = PackageSettings::Defaults();
  const QByteArrayView zip(reinterpret_cast<const char*>(data), qsizetype(size));
  Read(zip, settings);
  Read(EncodePackage(zip, settings), settings);
  return 0;
}

}  // namespace qelm::fuzz
