/*
 * Writes the nomination rows into a one-sheet .xlsx with libxlsxwriter: a bold header row kept
 * frozen, one row per nomination and an autofilter over the filled range. The workbook is first
 * written to a private temporary folder, read back and handed whole to the atomic writer. Every
 * failure, from the library or from the writer, leaves as SheetExportError.
 */
#include "office/sheet_export.h"

#include "word/automation_error.h"
#include "word/docx/atomic_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace qelm::office {

namespace {

[[noreturn]] void Fail(const QString& message) { throw SheetExportError(message.toStdString()); }

// Turns a libxlsxwriter error code into a SheetExportError that names the step and the library's
// text.
void Check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR)
    Fail(QStringLiteral("cannot write the sheet (%1: %2)")
             .arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(error))));
}

const char* const kHeaders[] = {"编号",         "奖种",     "年度", "项目名称或被推荐人",
                                "推荐单位代码", "推荐单位", "状态", "导入时间",
                                "文件",         "SHA-256"};
// One width per header, by position; the header loop indexes this array with the header count, so
// both arrays must keep the same length.
const double kWidths[] = {8, 8, 8, 40, 12, 30, 12, 22, 40, 66};

}  // namespace

void ExportSheet(const std::vector<NominationRow>& rows, const QString& path) {
  // libxlsxwriter writes a file of its own; it is made in a private folder and
  // then put in place whole by the atomic writer.
  QTemporaryDir dir;
  if (!dir.isValid())
    Fail(QStringLiteral("cannot create a temporary folder: %1").arg(dir.errorString()));
  const QByteArray scratch = dir.filePath(QStringLiteral("sheet.xlsx")).toUtf8();
  lxw_workbook_options options{};
  QByteArray tmpdir = dir.path().toUtf8();
  // options keeps only a pointer, so tmpdir must outlive workbook_close; the library's own scratch
  // files then land in the private folder too.
  options.tmpdir = tmpdir.data();
  lxw_workbook* book = workbook_new_opt(scratch.constData(), &options);
  if (!book) Fail(QStringLiteral("cannot start the workbook"));
  lxw_worksheet* sheet = workbook_add_worksheet(book, "推荐书汇总");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  for (int c = 0; c < int(std::size(kHeaders)); ++c) {
    worksheet_write_string(sheet, 0, lxw_col_t(c), kHeaders[c], bold);
    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), kWidths[c], nullptr);
  }
  worksheet_freeze_panes(sheet, 1, 0);
  // Row 0 holds the headers, so data starts at row 1; the lambda below captures r by reference and
  // writes into the current row.
  lxw_row_t r = 1;
  for (const NominationRow& row : rows) {
    auto text = [&](int col, const QString& value) {
      worksheet_write_string(sheet, r, lxw_col_t(col), value.toUtf8().constData(), nullptr);
    };
    worksheet_write_number(sheet, r, 0, double(row.id), nullptr);
    text(1, row.awardCode);
    worksheet_write_number(sheet, r, 2, row.awardYear, nullptr);
    text(3, row.title);
    // A null unit code leaves its cell empty instead of writing 0.
    if (!row.unitCode.isNull())
      worksheet_write_number(sheet, r, 4, row.unitCode.toDouble(), nullptr);
    text(5, row.unitText);
    text(6, row.status);
    text(7, row.importedAt);
    text(8, row.fileName);
    text(9, row.sha256);
    ++r;
  }
  // The filter spans the header and every data row: three rows give rows 0 to 3 over columns 0 to
  // 9.
  if (!rows.empty())
    worksheet_autofilter(sheet, 0, 0, lxw_row_t(rows.size()), lxw_col_t(std::size(kHeaders) - 1));
  // Closing the workbook writes the file and frees book, so book must not be used afterwards.
  Check(workbook_close(book), "closing the workbook");
  QFile file(QString::fromUtf8(scratch));
  if (!file.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("cannot read the sheet back: %1").arg(file.errorString()));
  try {
    word::docx::WriteFileAtomically(path, file.readAll());
  } catch (const word::AutomationError& e) {
    Fail(e.message());
  }
}

}  // namespace qelm::office
