// 用办公软件打开: the nomination in the desktop's program for .docx files, or,
// on a desktop without one, in LibreOffice or WPS found directly (on PATH, then
// where their packages install them). The program is started with the
// nomination's path as its argument, no shell in between.
#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace qelm::editor {

// No program to open the nomination with; the message is one line for the user.
class NoOfficeProgram : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OfficeProgram {
  QString name;  // as the user knows it: "LibreOffice", "WPS"
  QString path;  // the executable
};

// The office program installed here: LibreOffice first, then WPS.
std::optional<OfficeProgram> FindOfficeProgram();

// Whether the desktop names a program for .docx files (xdg-open and a default for the type).
bool HasDesktopOpener();

// Opens `documentPath` and says with what ("LibreOffice", "WPS", or "默认的办公软件" for the
// desktop's choice). Raises NoOfficeProgram when nothing can open it.
QString OpenInOfficeProgram(const QString& documentPath);

}  // namespace qelm::editor
