// The painted pages on paper and in PDF: the very pages the view shows (the
// layout the page limits are judged on), each at its own size, without margins
// of the printer's own.
#pragma once

#include "editor/page_scene.h"

class QPagedPaintDevice;

namespace qelm::editor {

// Paints the pages `first` to `last` (0-based; -1: to the end) onto `device`, one page each.
void PaintPages(QPagedPaintDevice& device, const Scene& scene, int first = 0, int last = -1);

// Writes every page into the PDF file `path` through the atomic writer.
// Raises std::runtime_error with a one-line reason when it cannot.
void ExportPdf(const Scene& scene, const QString& path, const QString& title);

}  // namespace qelm::editor
