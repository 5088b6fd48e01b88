// The .docx loader over any file: the package (zip, limits), its XML parts,
// the relationships, the story index of the main text, the layout and page
// estimate, tables, bookmarks, variables, form fields, footers and the
// protection. An AutomationError is a refusal.
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/scratch_folder.h"
#include "word/automation_error.h"
#include "word/docx/docx_document.h"
#include "word/range.h"
#include "word/table.h"
#include "word/wd_constants.h"

namespace qelm::fuzz {

int LoadDocx(const std::uint8_t* data, std::size_t size) {
  const QString path =
      WriteScratchFile(QStringLiteral("input.docx"),
                       QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  try {
    const auto doc = word::docx::DocxDocument::Load(path);
    (void)doc->Content()->Text();
    (void)doc->Content()->Information(word::wdNumberOfPagesInDocument);
    const auto tables = doc->Tables();
    for (int t = 1; t <= tables->Count() && t <= 20; ++t) {
      const auto table = tables->Item(t);
      (void)table->Rows()->Count();
      (void)table->Range()->Information(word::wdActiveEndPageNumber);
    }
    const auto bookmarks = doc->Bookmarks();
    for (int b = 1; b <= bookmarks->Count() && b <= 50; ++b) {
      const auto range = bookmarks->Item(b)->Range();
      (void)range->Text();
      (void)range->Information(word::wdActiveEndPageNumber);
    }
    const auto variables = doc->Variables();
    for (int v = 1; v <= variables->Count(); ++v) (void)variables->Item(v)->Value();
    const auto fields = doc->FormFields();
    for (int f = 1; f <= fields->Count() && f <= 50; ++f) (void)fields->Item(f)->Result();
    (void)doc->ProtectionType();
    const auto sections = doc->Sections();
    for (int s = 1; s <= sections->Count() && s <= 10; ++s) {
      const auto footer = sections->Item(s)->Footers()->Item(word::wdHeaderFooterPrimary);
      if (footer->Exists()) (void)footer->Range()->Text();
    }
    doc->Close();
  } catch (const word::AutomationError&) {
  }
  return 0;
}

}  // namespace qelm::fuzz
