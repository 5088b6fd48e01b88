/*
 * Runs LibreOffice and poppler-utils as child processes so tests can see how LibreOffice lays out
 * or re-saves a .docx. Each call converts into a fresh folder under the caller's work folder, with
 * a LibreOffice profile kept in that folder. RenderWithLibreOffice reads the PDF back through
 * pdftotext and pdfinfo into a RenderedPdf, and every program run goes through RunProgram's time
 * limit.
 */
#include "libreoffice_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace qelm::templates {

namespace {

// Three minutes, applied to each single program run, not to a whole render.
constexpr int kTimeLimitMs = 180000;

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The bookmark a PDF destination stands for: LibreOffice writes a percent sign
// as "25" before its two hex digits, an underscore as "5F", and renames the
// bookmark around a form field "NAME Copy N".
QString BookmarkOfDestination(QString name) {
  // Each pass turns the first "25" plus two upper-case hex digits into that character and searches
  // again from the start; e.g. "a255F" becomes "a_", while a bare "lb5FName" becomes "lb_Name" at
  // the next step.
  static const QRegularExpression kEscaped(QStringLiteral("25([0-9A-F]{2})"));
  QRegularExpressionMatch m;
  while ((m = kEscaped.match(name)).hasMatch())
    name.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt(nullptr, 16)));
  name.replace(QStringLiteral("5F"), QStringLiteral("_"));
  name.remove(QRegularExpression(QStringLiteral(" Copy \\d+$")));
  // Keys are lower case, so callers must lower-case a bookmark name before looking it up.
  return name.toLower();
}

}  // namespace

int RunProgram(const QString& program, const QStringList& args, QByteArray* out) {
  QProcess process;
  process.start(program, args);
  // On timeout the process is killed and reaped, and -1 is returned with `out` left untouched.
  if (!process.waitForFinished(kTimeLimitMs)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (out) *out = process.readAllStandardOutput();
  // A crash also yields -1, so -1 cannot be told apart from a program that exits with -1 itself.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

namespace {

// A fresh folder under workDir, removed with it.
QString FreshFolder(const QString& workDir) {
  // QTemporaryDir needs its parent folder to exist.
  QDir().mkpath(workDir);
  QTemporaryDir fresh(QDir(workDir).filePath("lo-XXXXXX"));
  // Without this the QTemporaryDir destructor would delete the folder before the caller uses the
  // returned path.
  fresh.setAutoRemove(false);
  return fresh.path();
}

// Runs soffice headless with a profile of its own in `here`.
bool Convert(const QString& docx, const QString& filter, const QString& here) {
  // UserInstallation takes a URL, hence fromLocalFile; only exit code 0 counts as success.
  return RunProgram(Tool("soffice"), {"-env:UserInstallation=" + QUrl::fromLocalFile(here + "/profile").toString(),
                                      "--headless", "--convert-to", filter, "--outdir", here, docx}) == 0;
}

}  // namespace

QString SaveWithLibreOffice(const QString& docx, const QString& workDir) {
  const QString here = FreshFolder(workDir);
  const QString saved = QDir(here).filePath(QFileInfo(docx).fileName());
  // The docx filter keeps the input's file name, so success needs both exit code 0 and that file
  // present in the fresh folder.
  return Convert(docx, QStringLiteral("docx:MS Word 2007 XML"), here) && QFile::exists(saved) ? saved : QString();
}

bool LibreOfficeAvailable() { return !Tool("soffice").isEmpty() && !Tool("pdftotext").isEmpty() && !Tool("pdfinfo").isEmpty(); }

RenderedPdf RenderWithLibreOffice(const QString& docx, const QString& workDir) {
  RenderedPdf r;
  const QString here = FreshFolder(workDir);
  // Exports bookmarks as named PDF destinations, which pdfinfo -dests lists below.
  const QString filter = QStringLiteral(
      "pdf:writer_pdf_Export:{\"ExportBookmarksToPDFDestination\":{\"type\":\"boolean\",\"value\":\"true\"}}");
  if (!Convert(docx, filter, here)) {
    r.error = QStringLiteral("LibreOffice failed to convert %1").arg(docx);
    return r;
  }
  // The PDF is named after the input's complete base name: "a.b.docx" gives "a.b.pdf".
  const QString pdf = QDir(here).filePath(QFileInfo(docx).completeBaseName() + ".pdf");
  QByteArray text, dests, info;
  // Short-circuits, so the first run that fails skips the rest and only one error is reported.
  if (RunProgram(Tool("pdftotext"), {pdf, "-"}, &text) != 0 || RunProgram(Tool("pdfinfo"), {"-dests", pdf}, &dests) != 0 ||
      RunProgram(Tool("pdfinfo"), {pdf}, &info) != 0) {
    r.error = QStringLiteral("LibreOffice made no readable PDF of %1").arg(docx);
    return r;
  }
  r.text = QString::fromUtf8(text);
  static const QRegularExpression kLine(QStringLiteral("^\\s*(\\d+)\\s+\\[.*\\]\\s+\"(.*)\"$"));
  for (const QString& line : QString::fromUtf8(dests).split('\n')) {
    const QRegularExpressionMatch m = kLine.match(line);
    // emplace keeps the first listed page when two destinations reduce to one name, e.g. "X Copy
    // 1" on page 2 then "X Copy 2" on page 3 leave x mapped to 2.
    if (m.hasMatch()) r.bookmarks.emplace(BookmarkOfDestination(m.captured(2)), m.captured(1).toInt());
  }
  // Stays 0 when pdfinfo prints no "Pages:" line.
  r.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info)).captured(1).toInt();
  return r;
}

}  // namespace qelm::templates
