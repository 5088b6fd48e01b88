// What LibreOffice makes of a document: converted headless to PDF (with its
// bookmarks as named destinations), the text and the page of every bookmark;
// or saved by LibreOffice as .docx again.
// For the tests that hold the templates against a real office suite; they
// skip when LibreOffice or poppler-utils are missing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace qelm::templates {

struct RenderedPdf {
  QString error;                      // empty when the conversion succeeded
  QString text;                       // pdftotext's text
  std::map<QString, int> bookmarks;   // bookmark name (lower case) -> page
  int pages = 0;
};

// True when soffice, pdftotext and pdfinfo are installed.
bool LibreOfficeAvailable();

// Converts `docx` with a LibreOffice profile of its own, in a fresh folder
// under `workDir`, within a time limit.
RenderedPdf RenderWithLibreOffice(const QString& docx, const QString& workDir);

// Opens `docx` in LibreOffice and saves it as .docx again, as a user on Linux
// does, into a fresh folder under `workDir`; the saved file, or empty when
// LibreOffice failed.
QString SaveWithLibreOffice(const QString& docx, const QString& workDir);

// Runs a program to its end within the time limit; its exit code, or -1.
int RunProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr);

}  // namespace qelm::templates
