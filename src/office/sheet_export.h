// The summary sheet an office works from: one row per nomination, written as
// an .xlsx workbook with libxlsxwriter.
#pragma once

#include "office/office_database.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace qelm::office {

class SheetExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes (replacing) the workbook at path through the atomic writer. Raises
// SheetExportError.
void ExportSheet(const std::vector<NominationRow>& rows, const QString& path);

}  // namespace qelm::office
