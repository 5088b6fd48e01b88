// The submission zip: exactly two entries, "submit.json" then "submit.doc"
// (names only, no folders), both compressed with Deflate. Writing it from the
// submit folder's two copies, and reading it back on the office's side with
// every entry checked before a byte of it is trusted.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

namespace qelm {

inline constexpr char kSubmitJsonName[] = "submit.json";
inline constexpr char kSubmitDocName[] = "submit.doc";

// A zip that cannot be written, or read as a submission zip; the message says why.
class SubmissionZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes (replacing) the zip at zipPath with the data file and the document.
void WriteSubmissionZip(const QString& zipPath, const QString& jsonPath, const QString& docPath);

// What a submission zip may hold at most.
struct SubmissionZipLimits {
  qint64 maxEntrySize = qint64(256) << 20;  // bytes of one entry, uncompressed
  qint64 maxRatio = 200;                    // uncompressed size per compressed byte...
  qint64 ratioFreeSize = qint64(1) << 20;   // ...judged only above this size
};

struct SubmissionFiles {
  QByteArray json;  // submit.json
  QByteArray doc;   // submit.doc
};

// The two entries of a submission zip held in memory. Refuses (raising
// SubmissionZipError) anything else: a damaged archive, another number of
// entries, other names or order (paths, absolute or parent names), links,
// folders, encrypted entries, entries not compressed with Deflate, entries
// larger or more compressed than the limits, or sizes and checksums that do
// not hold.
SubmissionFiles ReadSubmissionZip(QByteArrayView zip, const SubmissionZipLimits& limits = {});

}  // namespace qelm
