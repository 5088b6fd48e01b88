#include "word/docx/package.h"

#include "word/automation_error.h"
#include "word/docx/atomic_file.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qelm::word::docx {

namespace {

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

QString ZipMessage(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

}  // namespace

namespace {

QString MiB(qint64 bytes) {
  return QString::number((bytes + PackageLimits::kMiB - 1) / PackageLimits::kMiB);
}

// The entry's bytes, read in pieces: never more than the size its directory
// declares (which the caller has bounded), and an entry that unpacks to more
// or less than that is damaged.
QByteArray ReadEntry(zip_t* archive, zip_uint64_t index, qint64 size,
                     const std::function<AutomationError(QString)>& refuse, const QString& name) {
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (!entry) throw refuse(QStringLiteral("damaged entry %1").arg(name));
  QByteArray data(qsizetype(size), Qt::Uninitialized);
  qint64 got = 0;
  zip_int64_t read = 0;
  while (got < size &&
         (read = zip_fread(entry, data.data() + got,
                           zip_uint64_t(std::min<qint64>(size - got, PackageLimits::kMiB)))) > 0)
    got += read;
  char probe;
  const bool longer = got == size && zip_fread(entry, &probe, 1) > 0;
  zip_fclose(entry);
  if (got != size || longer) throw refuse(QStringLiteral("damaged entry %1").arg(name));
  return data;
}

}  // namespace

Package Package::Read(const QString& path, FileIdentity* identity) {
  auto refuse = [&](const QString& why) {
    return AutomationError(QStringLiteral("%1 is not a Word document (%2)").arg(path, why));
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw AutomationError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
  if (file.size() > PackageLimits::kFileBytes)
    throw refuse(QStringLiteral("%1 MB, more than the %2 MB a document may have")
                     .arg(MiB(file.size()), MiB(PackageLimits::kFileBytes)));
  if (identity) *identity = FileIdentity::OfDescriptor(file.handle());
  return FromBytes(file.readAll(), path);
}

Package Package::FromBytes(const QByteArray& bytes, const QString& path) {
  auto refuse = [&](const QString& why) {
    return AutomationError(QStringLiteral("%1 is not a Word document (%2)").arg(path, why));
  };

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  if (!source) throw AutomationError(QStringLiteral("cannot read %1: %2").arg(path, ZipMessage(&error)));
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    QString why = ZipMessage(&error);
    zip_error_fini(&error);
    throw refuse(QStringLiteral("not a zip package: %1").arg(why));
  }

  // Every size is checked before anything is unpacked.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count > PackageLimits::kEntries)
    throw refuse(QStringLiteral("%1 entries, more than the %2 a document may have")
                     .arg(count)
                     .arg(PackageLimits::kEntries));
  struct Planned {
    zip_uint64_t index;
    QString name;
    qint64 size;
  };
  std::vector<Planned> planned;
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE))
      throw refuse(QStringLiteral("unreadable entry"));
    const QString name = QString::fromUtf8(st.name);
    if (name.endsWith(u'/')) continue;  // folder entries carry nothing
    const qint64 size = st.size > zip_uint64_t(PackageLimits::kTotalBytes)
                            ? PackageLimits::kTotalBytes + 1
                            : qint64(st.size);
    if (size > PackageLimits::kEntryBytes)
      throw refuse(QStringLiteral("its part %1 unpacks to more than the %2 MB a part may have")
                       .arg(name, MiB(PackageLimits::kEntryBytes)));
    total += size;
    if (total > PackageLimits::kTotalBytes)
      throw refuse(QStringLiteral("its parts unpack to more than the %1 MB a document may have")
                       .arg(MiB(PackageLimits::kTotalBytes)));
    if (size > PackageLimits::kRatioFreeBytes &&
        zip_uint64_t(size) / std::max<zip_uint64_t>(st.comp_size, 1) >
            zip_uint64_t(PackageLimits::kRatio))
      throw refuse(QStringLiteral("its part %1 unpacks to more than %2 times its packed size")
                       .arg(name)
                       .arg(PackageLimits::kRatio));
    planned.push_back({zip_uint64_t(i), name, size});
  }
  Package package;
  for (const Planned& p : planned)
    package.Put(p.name, ReadEntry(archive.get(), p.index, p.size, refuse, p.name));
  return package;
}

const QByteArray& Package::Entry(const QString& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) throw AutomationError(QStringLiteral("the package has no part %1").arg(name));
  return it->second;
}

void Package::Put(const QString& name, const QByteArray& bytes) {
  if (!entries_.count(name)) order_.append(name);
  entries_[name] = bytes;
}

QByteArray Package::Zip() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw AutomationError(QStringLiteral("cannot build the package: %1").arg(ZipMessage(&error)));
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer);
    throw AutomationError(QStringLiteral("cannot build the package: %1").arg(ZipMessage(&error)));
  }
  auto fail = [&](const QString& what) {
    QString why = QString::fromUtf8(zip_strerror(archive));
    zip_discard(archive);
    zip_source_free(buffer);
    throw AutomationError(QStringLiteral("cannot build the package (%1): %2").arg(what, why));
  };
  for (const QString& name : order_) {
    const QByteArray& data = entries_.at(name);
    zip_source_t* src = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
    if (!src) fail(name);
    const QByteArray utf8 = name.toUtf8();
    zip_int64_t index = zip_file_add(archive, utf8.constData(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(src);
      fail(name);
    }
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    zip_file_set_mtime(archive, zip_uint64_t(index), 315532800 + 86400, 0);  // fixed 1980-01-02: reproducible bytes
  }
  if (zip_close(archive) != 0) fail(QStringLiteral("close"));

  QByteArray out;
  if (zip_source_open(buffer) != 0) {
    zip_source_free(buffer);
    throw AutomationError(QStringLiteral("cannot read back the package"));
  }
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  out.resize(qsizetype(size));
  const zip_int64_t read = zip_source_read(buffer, out.data(), zip_uint64_t(size));
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (read != size) throw AutomationError(QStringLiteral("cannot read back the package"));
  return out;
}

FileIdentity Package::WriteAtomically(const QString& path) const {
  return WriteFileAtomically(path, Zip());
}

}  // namespace qelm::word::docx
