#include "word/docx/package.h"

#include "word/automation_error.h"

#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace qelm::word::docx {

namespace {

BeforeRenameHook& Hook() {
  static BeforeRenameHook hook;
  return hook;
}

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

QString ZipMessage(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

}  // namespace

BeforeRenameHook SetBeforeRenameHook(BeforeRenameHook hook) {
  BeforeRenameHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

Package Package::Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw AutomationError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.readAll();

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  if (!source) throw AutomationError(QStringLiteral("cannot read %1: %2").arg(path, ZipMessage(&error)));
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    QString why = ZipMessage(&error);
    zip_error_fini(&error);
    throw AutomationError(QStringLiteral("%1 is not a Word document (not a zip package: %2)").arg(path, why));
  }

  Package package;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
      throw AutomationError(QStringLiteral("%1 is not a Word document (unreadable entry)").arg(path));
    const QString name = QString::fromUtf8(st.name);
    if (name.endsWith(u'/')) continue;  // folder entries carry nothing
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* entry = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
    const zip_int64_t read = entry ? zip_fread(entry, data.data(), st.size) : -1;
    if (entry) zip_fclose(entry);
    if (read != zip_int64_t(st.size))
      throw AutomationError(QStringLiteral("%1 is not a Word document (damaged entry %2)").arg(path, name));
    package.Put(name, data);
  }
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

void Package::WriteAtomically(const QString& path) const {
  const QByteArray bytes = Zip();
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly))
    throw AutomationError(QStringLiteral("cannot save %1: %2").arg(path, file.errorString()));
  if (file.write(bytes) != bytes.size() || !file.flush())
    throw AutomationError(QStringLiteral("cannot save %1: %2").arg(path, file.errorString()));
  if (Hook()) Hook()(file.fileName());
  if (!file.commit()) throw AutomationError(QStringLiteral("cannot save %1: %2").arg(path, file.errorString()));
}

}  // namespace qelm::word::docx
