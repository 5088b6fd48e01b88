// The painted pages on paper and in PDF: the very pages the view shows (the
// layout the page limits are judged on), each at its own size, without margins
// of the printer's own.
#pragma once

#include "editor/page_scene.h"

#include <stdexcept>

class QPagedPaintDevice;

namespace qelm::editor {

// Pages that cannot be printed, or a PDF file that cannot be made or written:
// what() is the user's one line, and the file at the path is as it was (an
// earlier one, or none).
class PageOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Paints the pages `first` to `last` (0-based; -1: to the end) onto `device`,
// one page each. Raises PageOutputError.
void PaintPages(QPagedPaintDevice& device, const Scene& scene, int first = 0, int last = -1);

// Writes the pages `first` to `last` (0-based; -1: to the end) into the PDF
// file `path` through the atomic writer. Raises PageOutputError.
void ExportPdf(const Scene& scene, const QString& path, const QString& title, int first = 0,
               int last = -1);

}  // namespace qelm::editor
