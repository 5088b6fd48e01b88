/*
 * Writes and reads the zip inside a submission package, which holds exactly two Deflate entries:
 * the JSON first, then the document. WriteSubmissionZip reads both files and adds each one
 * compressed with its modification time. It then writes the archive atomically. ReadSubmissionZip
 * reads the directory with a limit of two entries and checks each entry's name, kind, method and
 * size before unpacking it. Read errors, zip library errors and write errors all become a
 * SubmissionZipError with a one-line message.
 */
#include "submit/submission_zip.h"

#include "word/automation_error.h"
#include "word/docx/atomic_file.h"
#include "zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace qelm {

namespace {

// Because this is marked noreturn, callers such as ReadEntry can end in a catch without a return.
[[noreturn]] void Refuse(const QString& message) {
  throw SubmissionZipError(message.toStdString());
}

QString Why(const zip::ZipError& e) { return QString::fromStdString(e.what()); }

void AddFile(zip::Writer& writer, const char* name, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    Refuse(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.readAll();
  // readAll can return partial bytes, so the device error is checked after the read as well.
  if (file.error() != QFileDevice::NoError)
    Refuse(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
  // The entry carries the file's own time, as zip tools record it.
  const QDateTime modified = QFileInfo(file).lastModified();
  // The DOS time fields take the local time that lastModified returns.
  zip::Writer::Options options;
  zip::Writer::SetDosTime(options, modified.date().year(), modified.date().month(),
                          modified.date().day(), modified.time().hour(), modified.time().minute(),
                          modified.time().second());
  try {
    // Each entry uses Deflate at level 6, which is the only method ReadEntry accepts.
    writer.AddDeflated(QLatin1String(name), bytes, 6, options);
  } catch (const zip::ZipError& e) {
    Refuse(QStringLiteral("cannot add %1 to the zip: %2").arg(path, Why(e)));
  }
}

QByteArray ReadEntry(QByteArrayView zip, const zip::Entry& entry, int index,
                     const char* expectedName, const SubmissionZipLimits& limits) {
  const QString& name = entry.name;
  // Refuses a leading slash or backslash, a drive letter such as "C:x", and any "..", even inside
  // a name like "a..b".
  if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(QLatin1String("..")) ||
      (name.size() > 1 && name[1] == u':'))
    Refuse(QStringLiteral("the zip holds an entry with an absolute or parent path: %1").arg(name));
  // Once absolute and parent paths are ruled out, any separator left means the entry sits in a
  // folder.
  if (name.contains(u'/') || name.contains(u'\\'))
    Refuse(QStringLiteral("the zip holds an entry inside a folder: %1").arg(name));
  // Order matters: entry 1 must be the JSON file and entry 2 the document, and the message counts
  // entries from 1.
  if (name != QLatin1String(expectedName))
    Refuse(QStringLiteral("entry %1 of the zip is %2, not %3")
               .arg(index + 1)
               .arg(name, QLatin1String(expectedName)));
  if (entry.isUnixLink()) Refuse(QStringLiteral("the zip entry %1 is a link").arg(name));
  if (entry.encrypted()) Refuse(QStringLiteral("the zip entry %1 is encrypted").arg(name));
  if (entry.method == zip::kStore)
    Refuse(QStringLiteral("the zip entry %1 is stored, not compressed with Deflate").arg(name));
  if (entry.method != zip::kDeflate)
    Refuse(QStringLiteral("the zip entry %1 is compressed by an unexpected method").arg(name));
  // The check uses the declared uncompressed size before anything is unpacked.
  if (entry.size > limits.maxEntrySize)
    Refuse(QStringLiteral("the zip entry %1 is too large (%2 bytes)").arg(name).arg(entry.size));
  // The ratio is checked only above ratioFreeSize, and a packed size of 0 counts as 1. For
  // example, 10,000,000 bytes packed into 1,000 gives a ratio of 10,000, which is refused when
  // that exceeds maxRatio.
  if (entry.size > limits.ratioFreeSize &&
      entry.size / std::max<qint64>(entry.packedSize, 1) > limits.maxRatio)
    Refuse(QStringLiteral("the zip entry %1 expands implausibly (%2 bytes from %3)")
               .arg(name)
               .arg(entry.size)
               .arg(entry.packedSize));
  try {
    // Only this entry's packed bytes are sliced from the buffer and unpacked.
    return zip::Unpack(entry, zip::PackedBytes(zip, entry));
  } catch (const zip::ZipError& e) {
    Refuse(QStringLiteral("the zip entry %1 is damaged: %2").arg(name, Why(e)));
  }
}

}  // namespace

void WriteSubmissionZip(const QString& zipPath, const QString& jsonPath, const QString& docPath) {
  zip::Writer writer;
  AddFile(writer, kSubmitJsonName, jsonPath);
  AddFile(writer, kSubmitDocName, docPath);
  try {
    word::docx::WriteFileAtomically(zipPath, writer.Finish());
  } catch (const zip::ZipError& e) {
    Refuse(QStringLiteral("cannot write the zip %1: %2").arg(zipPath, Why(e)));
  } catch (const word::AutomationError& e) {
    Refuse(QStringLiteral("cannot write the zip %1: %2").arg(zipPath, e.message()));
  }
}

SubmissionFiles ReadSubmissionZip(QByteArrayView zip, const SubmissionZipLimits& limits) {
  auto notTwo = [](qint64 count) {
    Refuse(QStringLiteral("the zip holds %1 entries, not the two expected (%2, %3)")
               .arg(count)
               .arg(QLatin1String(kSubmitJsonName), QLatin1String(kSubmitDocName)));
  };
  std::vector<zip::Entry> entries;
  try {
    // A limit of two makes a larger directory raise TooManyEntries with its count. Fewer than two
    // entries are caught by the size check below.
    entries = zip::ReadDirectory(zip, 2);
  } catch (const zip::TooManyEntries& e) {
    notTwo(e.count());
  } catch (const zip::ZipError& e) {
    Refuse(QStringLiteral("the package holds no readable zip: %1").arg(Why(e)));
  }
  if (entries.size() != 2) notTwo(qint64(entries.size()));
  SubmissionFiles files;
  files.json = ReadEntry(zip, entries[0], 0, kSubmitJsonName, limits);
  files.doc = ReadEntry(zip, entries[1], 1, kSubmitDocName, limits);
  return files;
}

}  // namespace qelm
