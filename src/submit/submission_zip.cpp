#include "submit/submission_zip.h"

#include <QFile>

#include <zip.h>

#include <sys/stat.h>

#include <memory>

namespace qelm {

namespace {

[[noreturn]] void Refuse(const QString& message) {
  throw SubmissionZipError(message.toStdString());
}

QString ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

void AddFile(zip_t* archive, const char* name, const QString& path) {
  zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
  if (!source)
    Refuse(
        QStringLiteral("cannot read %1: %2").arg(path, QString::fromUtf8(zip_strerror(archive))));
  const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    Refuse(QStringLiteral("cannot add %1 to the zip: %2")
               .arg(path, QString::fromUtf8(zip_strerror(archive))));
  }
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0)
    Refuse(QStringLiteral("cannot compress %1: %2")
               .arg(path, QString::fromUtf8(zip_strerror(archive))));
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

QByteArray ReadEntry(zip_t* archive, zip_uint64_t index, const char* expectedName,
                     const SubmissionZipLimits& limits) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
    Refuse(QStringLiteral("entry %1 of the zip cannot be read").arg(index + 1));
  const QString name = QString::fromUtf8(stat.name);
  if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(QLatin1String("..")) ||
      (name.size() > 1 && name[1] == u':'))
    Refuse(QStringLiteral("the zip holds an entry with an absolute or parent path: %1").arg(name));
  if (name.contains(u'/') || name.contains(u'\\'))
    Refuse(QStringLiteral("the zip holds an entry inside a folder: %1").arg(name));
  if (name != QLatin1String(expectedName))
    Refuse(QStringLiteral("entry %1 of the zip is %2, not %3")
               .arg(index + 1)
               .arg(name, QLatin1String(expectedName)));
  if (IsLink(archive, index)) Refuse(QStringLiteral("the zip entry %1 is a link").arg(name));
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    Refuse(QStringLiteral("the zip entry %1 is encrypted").arg(name));
  if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
      (stat.comp_method != ZIP_CM_DEFLATE && stat.comp_method != ZIP_CM_STORE))
    Refuse(QStringLiteral("the zip entry %1 is compressed by an unexpected method").arg(name));
  if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
    Refuse(QStringLiteral("the zip entry %1 has no size").arg(name));
  const qint64 size =
      static_cast<qint64>(std::min<zip_uint64_t>(stat.size, std::numeric_limits<qint64>::max()));
  const qint64 compressed = static_cast<qint64>(
      std::min<zip_uint64_t>(stat.comp_size, std::numeric_limits<qint64>::max()));
  if (size > limits.maxEntrySize)
    Refuse(QStringLiteral("the zip entry %1 is too large (%2 bytes)").arg(name).arg(size));
  if (size > limits.ratioFreeSize && size / std::max<qint64>(compressed, 1) > limits.maxRatio)
    Refuse(QStringLiteral("the zip entry %1 expands implausibly (%2 bytes from %3)")
               .arg(name)
               .arg(size)
               .arg(compressed));

  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file)
    Refuse(QStringLiteral("the zip entry %1 cannot be opened: %2")
               .arg(name, QString::fromUtf8(zip_strerror(archive))));
  // One byte more than announced, to see an entry that is longer than it says.
  QByteArray bytes(size + 1, Qt::Uninitialized);
  qint64 done = 0;
  while (done < bytes.size()) {
    const zip_int64_t n =
        zip_fread(file.get(), bytes.data() + done, static_cast<zip_uint64_t>(bytes.size() - done));
    if (n < 0)
      Refuse(QStringLiteral("the zip entry %1 is damaged: %2")
                 .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
    if (n == 0) break;
    done += n;
  }
  if (done != size)
    Refuse(QStringLiteral("the zip entry %1 is not as long as the zip says").arg(name));
  bytes.truncate(size);
  return bytes;
}

}  // namespace

void WriteSubmissionZip(const QString& zipPath, const QString& jsonPath, const QString& docPath) {
  int code = 0;
  ZipHandle archive(
      zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive)
    Refuse(QStringLiteral("cannot create the zip %1: %2").arg(zipPath, ZipErrorText(code)));
  AddFile(archive.get(), kSubmitJsonName, jsonPath);
  AddFile(archive.get(), kSubmitDocName, docPath);
  if (zip_close(archive.get()) != 0)
    Refuse(QStringLiteral("cannot write the zip %1: %2")
               .arg(zipPath, QString::fromUtf8(zip_strerror(archive.get()))));
  archive.release();  // closed
}

SubmissionFiles ReadSubmissionZip(QByteArrayView zip, const SubmissionZipLimits& limits) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(zip.data(), static_cast<zip_uint64_t>(zip.size()), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    Refuse(QStringLiteral("the zip cannot be read"));
  }
  ZipHandle archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    zip_source_free(source);
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    Refuse(QStringLiteral("the package holds no readable zip: %1").arg(reason));
  }
  zip_error_fini(&error);
  const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  if (entries != 2)
    Refuse(QStringLiteral("the zip holds %1 entries, not the two expected (%2, %3)")
               .arg(entries)
               .arg(QLatin1String(kSubmitJsonName), QLatin1String(kSubmitDocName)));
  SubmissionFiles files;
  files.json = ReadEntry(archive.get(), 0, kSubmitJsonName, limits);
  files.doc = ReadEntry(archive.get(), 1, kSubmitDocName, limits);
  return files;
}

}  // namespace qelm
