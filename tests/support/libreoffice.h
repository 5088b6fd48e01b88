// LibreOffice for the tests that hold documents against a real office suite.
// Every conversion runs headless, with a profile of its own, within a time
// limit, and under the project's font configuration
// (scripts/fontconfig/fonts.conf): LibreOffice sees only the pinned fonts, so
// the fonts a machine happens to have cannot move a page. The first
// conversion of a test program prints the fonts it resolved.
//
// Several documents convert in one call (one office start for all of them).
// The tests skip when LibreOffice or poppler-utils are missing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace qelm::libreoffice {

// The PDF filter that keeps the bookmarks as named destinations.
inline constexpr const char* kPdfWithBookmarks =
    "pdf:writer_pdf_Export:{\"ExportBookmarksToPDFDestination\":{\"type\":\"boolean\",\"value\":"
    "\"true\"}}";
inline constexpr const char* kDocx = "docx:MS Word 2007 XML";

struct RenderedPdf {
  QString error;                     // empty when the conversion succeeded
  QString text;                      // pdftotext's text
  std::map<QString, int> bookmarks;  // bookmark name (lower case) -> page
  int pages = 0;
};

// True when soffice, pdftotext and pdfinfo are installed.
bool Available();

// "Times New Roman -> Liberation Serif (file), SimSun -> …" as fontconfig
// resolves the documents' fonts under the project's configuration.
QString ResolvedFonts();

// Converts `files` with one soffice call into `outDir` (created); the
// converted files (same base names, the filter's extension) in the same
// order, an empty string for each that LibreOffice did not write.
QStringList Convert(const QStringList& files, const QString& filter, const QString& extension,
                    const QString& outDir);

// Converts each document to PDF (in a fresh folder under `workDir`, one call
// for all) and reads its text, its bookmarks' pages and its page count.
std::vector<RenderedPdf> Render(const QStringList& docx, const QString& workDir);
RenderedPdf Render(const QString& docx, const QString& workDir);

// Opens each document in LibreOffice and saves it as .docx again, as a user
// on Linux does, into a fresh folder under `workDir`: the saved files, or an
// empty string where LibreOffice failed.
QStringList SaveAsDocx(const QStringList& docx, const QString& workDir);
QString SaveAsDocx(const QString& docx, const QString& workDir);

// Runs a program to its end within the time limit; its exit code, or -1.
int RunProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr);

}  // namespace qelm::libreoffice
