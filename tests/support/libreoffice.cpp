/*
 * Drives LibreOffice and poppler-utils for document tests. Every program runs through Run, which
 * applies the time limit and gives -1 on a timeout or crash. Conversions run under
 * FONTCONFIG_FILE, and CheckFonts first confirms, once per process, that each document font
 * resolves to its pinned family; if one does not, Convert fails the test and returns no files.
 * Render converts to PDF with soffice, then ReadPdf pulls the text, the named destinations and the
 * page count from pdftotext and pdfinfo. Results stay index-aligned with the inputs, with an empty
 * entry where a step produced nothing.
 */
#include "support/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>

namespace qelm::libreoffice {

namespace {

// 300000 ms, five minutes, for each program run.
constexpr int kTimeLimitMs = 300000;
const QString kFontConfig = QStringLiteral(QELM_SOURCE_DIR "/scripts/fontconfig/fonts.conf");

// The documents' font names and the families they must resolve to.
struct PinnedFont {
  const char* pattern;
  const char* name;
  const char* family;
};
// Each pattern goes to fc-match, and the first family it answers with must equal the family here.
constexpr PinnedFont kPinnedFonts[] = {{"Times New Roman", "Times New Roman", "Liberation Serif"},
                                       {"SimSun:lang=zh-cn", "SimSun", "Noto Serif CJK SC"}};

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QProcessEnvironment PinnedFontsEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FONTCONFIG_FILE"), kFontConfig);
  return env;
}

// On a timeout the process is killed and waited for before returning -1. A crash also gives -1,
// and standard output is read only after a normal finish when out is non-null.
int Run(const QString& program, const QStringList& args, QByteArray* out,
        const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  if (!process.waitForFinished(kTimeLimitMs)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (out) *out = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

struct FontCheck {
  QString resolved;  // one line per font
  QString problem;   // empty when every font resolved to its pinned family
};

// Computed once per process through a static local. The fc-match format prints "family<TAB>file",
// split by section into the two parts. problem keeps the message of the last font that failed.
const FontCheck& CheckFonts() {
  static const FontCheck check = [] {
    FontCheck c;
    QStringList lines;
    for (const PinnedFont& font : kPinnedFonts) {
      QByteArray out;
      const int code = Run(Tool("fc-match"),
                           {QStringLiteral("-f"), QStringLiteral("%{family[0]}\t%{file}"),
                            QString::fromLatin1(font.pattern)},
                           &out, PinnedFontsEnvironment());
      const QString family = QString::fromUtf8(out).section(u'\t', 0, 0);
      lines << QStringLiteral("%1 -> %2 (%3)")
                   .arg(QString::fromLatin1(font.name), family,
                        QString::fromUtf8(out).section(u'\t', 1));
      if (code != 0 || family != QLatin1String(font.family))
        c.problem =
            QStringLiteral(
                "%1 does not resolve to %2 under %3: the pinned fonts are missing "
                "(scripts/setup installs them)")
                .arg(QString::fromLatin1(font.name), QString::fromLatin1(font.family), kFontConfig);
    }
    c.resolved = lines.join(QStringLiteral(", "));
    return c;
  }();
  return check;
}

// A fresh folder under workDir, removed with it.
QString FreshFolder(const QString& workDir) {
  QDir().mkpath(workDir);
  QTemporaryDir fresh(QDir(workDir).filePath("lo-XXXXXX"));
  fresh.setAutoRemove(false);
  return fresh.path();
}

// The bookmark a PDF destination stands for: LibreOffice writes a percent sign
// as "25" before its two hex digits, an underscore as "5F", and renames the
// bookmark around a form field "NAME Copy N".
QString BookmarkOfDestination(QString name) {
  // Each pass decodes the first "25" plus two hex digits and searches again from the start. For
  // example, "Field5Fname Copy 2" becomes "Field_name Copy 2", then "Field_name", then
  // "field_name".
  static const QRegularExpression kEscaped(QStringLiteral("25([0-9A-F]{2})"));
  QRegularExpressionMatch m;
  while ((m = kEscaped.match(name)).hasMatch())
    name.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt(nullptr, 16)));
  name.replace(QStringLiteral("5F"), QStringLiteral("_"));
  name.remove(QRegularExpression(QStringLiteral(" Copy \\d+$")));
  return name.toLower();
}

// An empty pdf path, meaning soffice wrote nothing, or any tool failing, gives only the error. A
// dests line such as 3 [ XYZ … ] "bName" maps "bname" to page 3. emplace keeps the first page for
// a repeated name, and pages is 0 when "Pages:" is absent.
RenderedPdf ReadPdf(const QString& pdf, const QString& docx) {
  RenderedPdf r;
  QByteArray text, dests, info;
  if (pdf.isEmpty() || RunProgram(Tool("pdftotext"), {pdf, "-"}, &text) != 0 ||
      RunProgram(Tool("pdfinfo"), {"-dests", pdf}, &dests) != 0 ||
      RunProgram(Tool("pdfinfo"), {pdf}, &info) != 0) {
    r.error = QStringLiteral("LibreOffice made no readable PDF of %1").arg(docx);
    return r;
  }
  r.text = QString::fromUtf8(text);
  static const QRegularExpression kLine(QStringLiteral("^\\s*(\\d+)\\s+\\[.*\\]\\s+\"(.*)\"$"));
  for (const QString& line : QString::fromUtf8(dests).split('\n')) {
    const QRegularExpressionMatch m = kLine.match(line);
    if (m.hasMatch())
      r.bookmarks.emplace(BookmarkOfDestination(m.captured(2)), m.captured(1).toInt());
  }
  r.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                .match(QString::fromUtf8(info))
                .captured(1)
                .toInt();
  return r;
}

}  // namespace

// Uses the unmodified environment, without the pinned fonts.
int RunProgram(const QString& program, const QStringList& args, QByteArray* out) {
  return Run(program, args, out, QProcessEnvironment::systemEnvironment());
}

bool Available() {
  return !Tool("soffice").isEmpty() && !Tool("pdftotext").isEmpty() && !Tool("pdfinfo").isEmpty();
}

QString ResolvedFonts() { return CheckFonts().resolved; }

// converted starts with one empty string per input, so a failure leaves the positions aligned. The
// printed font line appears once per process, even when several tests convert.
QStringList Convert(const QStringList& files, const QString& filter, const QString& extension,
                    const QString& outDir) {
  QStringList converted;
  for (qsizetype i = 0; i < files.size(); ++i) converted << QString();
  const FontCheck& fonts = CheckFonts();
  static std::once_flag printed;
  std::call_once(printed, [&] {
    std::cout << "LibreOffice lays out with: " << fonts.resolved.toStdString() << std::endl;
  });
  if (!fonts.problem.isEmpty()) {
    ADD_FAILURE() << fonts.problem.toStdString();
    return converted;
  }
  QDir().mkpath(outDir);
  // Documents of the same name would overwrite each other's result: such
  // ones go in as numbered copies.
  QStringList inputs = files;
  QSet<QString> names;
  bool clash = false;
  for (const QString& f : files) {
    const QString base = QFileInfo(f).completeBaseName();
    clash = clash || names.contains(base);
    names.insert(base);
  }
  // For example, a/x.docx and b/x.docx would both become x.pdf. Every input is copied as
  // "1-x.docx", "2-x.docx" into a fresh folder, and the results are looked up by those new base
  // names.
  if (clash) {
    const QString in = FreshFolder(outDir);
    for (qsizetype i = 0; i < files.size(); ++i) {
      inputs[i] =
          QDir(in).filePath(QStringLiteral("%1-%2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
      QFile::copy(files[i], inputs[i]);
    }
  }
  // A throwaway profile, removed after the call, so no earlier soffice state can affect the
  // conversion. The soffice exit code is ignored; only the presence of each output file counts.
  QTemporaryDir profile;
  Run(Tool("soffice"),
      QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(),
                  "--headless", "--convert-to", filter, "--outdir", outDir} +
          inputs,
      nullptr, PinnedFontsEnvironment());
  for (qsizetype i = 0; i < inputs.size(); ++i) {
    const QString out =
        QDir(outDir).filePath(QFileInfo(inputs[i]).completeBaseName() + u'.' + extension);
    if (QFile::exists(out)) converted[i] = out;
  }
  return converted;
}

std::vector<RenderedPdf> Render(const QStringList& docx, const QString& workDir) {
  const QStringList pdfs = Convert(docx, QString::fromLatin1(kPdfWithBookmarks),
                                   QStringLiteral("pdf"), FreshFolder(workDir));
  std::vector<RenderedPdf> rendered;
  // pdfs has one entry per input in the same order, so pdfs[i] belongs to docx[i].
  for (qsizetype i = 0; i < docx.size(); ++i) rendered.push_back(ReadPdf(pdfs[i], docx[i]));
  return rendered;
}

RenderedPdf Render(const QString& docx, const QString& workDir) {
  return Render(QStringList{docx}, workDir).front();
}

// The output goes to a fresh folder, so a saved x.docx never overwrites an input of the same name
// sitting directly in workDir.
QStringList SaveAsDocx(const QStringList& docx, const QString& workDir) {
  return Convert(docx, QString::fromLatin1(kDocx), QStringLiteral("docx"), FreshFolder(workDir));
}

QString SaveAsDocx(const QString& docx, const QString& workDir) {
  return SaveAsDocx(QStringList{docx}, workDir).front();
}

}  // namespace qelm::libreoffice
