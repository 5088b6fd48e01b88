/*
 * Opens a .docx with the desktop's default program when xdg-open and a registered default for the
 * type are both present. Otherwise it looks for LibreOffice, then WPS: first on PATH, then at
 * fixed install paths. The first program found is started detached, with the document as its only
 * argument and the document's folder as working directory. The returned name tells the user what
 * was used, and NoOfficeProgram is thrown when nothing is found or the start fails.
 */
#include "editor/office_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace qelm::editor {

namespace {

const QString kDocxType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");

bool IsProgram(const QString& path) {
  const QFileInfo file(path);
  return file.isFile() && file.isExecutable();
}

// Where the packages of LibreOffice and WPS put their programs, newest first.
QStringList InstallPlaces(const QString& suite) {
  QStringList places;
  // Any suite name other than LibreOffice gets the WPS paths. LibreOffice folders under /opt come
  // first, in reverse name order, followed by the distribution, snap and flatpak locations.
  if (suite == QLatin1String("LibreOffice")) {
    const QDir opt(QStringLiteral("/opt"));
    for (const QString& dir :
         opt.entryList({QStringLiteral("libreoffice*")}, QDir::Dirs, QDir::Name | QDir::Reversed))
      places << opt.filePath(dir + QStringLiteral("/program/soffice"));
    places << QStringLiteral("/usr/lib/libreoffice/program/soffice")
           << QStringLiteral("/snap/bin/libreoffice")
           << QDir::home().filePath(
                  QStringLiteral(".local/share/flatpak/exports/bin/org.libreoffice.LibreOffice"))
           << QStringLiteral("/var/lib/flatpak/exports/bin/org.libreoffice.LibreOffice");
  } else {
    places << QStringLiteral("/opt/kingsoft/wps-office/office6/wps")
           << QStringLiteral("/usr/lib/office6/wps");
  }
  return places;
}

}  // namespace

std::optional<OfficeProgram> FindOfficeProgram() {
  const std::pair<QString, QStringList> suites[] = {
      {QStringLiteral("LibreOffice"), {QStringLiteral("soffice"), QStringLiteral("libreoffice")}},
      {QStringLiteral("WPS"), {QStringLiteral("wps")}},
  };
  for (const auto& [suite, names] : suites) {
    // Within a suite, names on PATH win over install places, and any LibreOffice found wins over
    // WPS.
    for (const QString& name : names)
      if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty())
        return OfficeProgram{suite, found};
    for (const QString& place : InstallPlaces(suite))
      if (IsProgram(place)) return OfficeProgram{suite, place};
  }
  return std::nullopt;
}

bool HasDesktopOpener() {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  // Without either xdg tool, the desktop route is not tried at all.
  if (opener.isEmpty() || mime.isEmpty()) return false;
  QProcess query;
  query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), kDocxType});
  // Waits at most 3 seconds. A hung query is killed and waited for, then counts as no opener.
  if (!query.waitForFinished(3000)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  // Non-empty output from a successful query means the desktop names a default application for the
  // type.
  return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

QString OpenInOfficeProgram(const QString& documentPath) {
  // When openUrl fails, the code falls through to the direct search.
  if (HasDesktopOpener() && QDesktopServices::openUrl(QUrl::fromLocalFile(documentPath)))
    return QStringLiteral("默认的办公软件");
  const std::optional<OfficeProgram> program = FindOfficeProgram();
  if (!program)
    throw NoOfficeProgram(
        "没有找到可以打开 .docx 文件的办公软件（LibreOffice 或 WPS）。请安装后再试。");
  // No shell is involved, so a path with spaces or other special characters needs no quoting.
  if (!QProcess::startDetached(program->path, {documentPath},
                               QFileInfo(documentPath).absolutePath()))
    throw NoOfficeProgram(QStringLiteral("无法启动 %1（%2）")
                              .arg(program->name, QDir::toNativeSeparators(program->path))
                              .toStdString());
  return program->name;
}

}  // namespace qelm::editor
