// The award office's side of a submission package, as `qelm decode` reads
// one: the header, the transform, every entry check of the zip, then the
// data file judged against its award type's profile. An input that starts as
// a zip does ("PK\3\4") is the submission zip; any other input is a data file
// (up to the first NUL; what follows is the document) zipped as the submission
// zips it, so that the judging of the data is reached past the zip's checksums.
// Either zip is wrapped as a package with the default settings and read back;
// the input is also read as a package as it is, for the header checks.
// PackageFormatError and SubmissionZipError are the refusals.
#include "submit/submission_package.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/scratch_folder.h"
#include "submit/package_transform.h"
#include "submit/submission_data_check.h"

#include <QFile>

#include <cstdlib>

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

// The submission zip of a data file and a document.
QByteArray ZipOf(const QByteArray& json, const QByteArray& doc) {
  const QString zipPath = ScratchPath(QStringLiteral("submit.zip"));
  WriteSubmissionZip(zipPath, WriteScratchFile(QStringLiteral("submit.json"), json),
                     WriteScratchFile(QStringLiteral("submit.doc"), doc));
  QFile zip(zipPath);
  if (!zip.open(QIODevice::ReadOnly)) std::abort();  // the zip just written
  return zip.readAll();
}

}  // namespace

int DecodeSubmission(const std::uint8_t* data, std::size_t size) {
  static const PackageSettings settings = PackageSettings::Defaults();
  const QByteArray input =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  Read(input, settings);
  if (input.startsWith("PK\x03\x04")) {
    Read(EncodePackage(input, settings), settings);
  } else {
    const qsizetype end = input.indexOf('\0');
    const QByteArray json = end < 0 ? input : input.left(end);
    const QByteArray doc = end < 0 ? QByteArray() : input.mid(end + 1);
    Read(EncodePackage(ZipOf(json, doc), settings), settings);
  }
  return 0;
}

}  // namespace qelm::fuzz
