// The .docx loader over any bytes: the package (zip, bounds), its XML parts,
// the relationships, the story index of the main text, the layout and page
// estimate, the variables, controls and protection. An AutomationError is a
// refusal; anything else (a crash, a sanitizer finding) is a fault.
#include "word/automation_error.h"
#include "word/docx/docx_document.h"
#include "word/range.h"
#include "word/table.h"
#include "word/wd_constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

QString InputPath() {
  static const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("qelm-fuzz-%1.docx").arg(::getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QFile file(InputPath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();
  try {
    const auto doc = qelm::word::docx::DocxDocument::Load(InputPath());
    const auto content = doc->Content();
    (void)content->Text();
    (void)content->Information(qelm::word::wdNumberOfPagesInDocument);
    const auto tables = doc->Tables();
    for (int t = 1; t <= tables->Count() && t <= 20; ++t) {
      const auto table = tables->Item(t);
      (void)table->Rows()->Count();
      (void)table->Range()->Information(qelm::word::wdActiveEndPageNumber);
    }
    const auto bookmarks = doc->Bookmarks();
    for (int b = 1; b <= bookmarks->Count() && b <= 50; ++b) (void)bookmarks->Item(b)->Range()->Text();
    const auto variables = doc->Variables();
    for (int v = 1; v <= variables->Count(); ++v) (void)variables->Item(v)->Value();
    const auto fields = doc->FormFields();
    for (int f = 1; f <= fields->Count() && f <= 50; ++f) (void)fields->Item(f)->Result();
    (void)doc->ProtectionType();
    const auto sections = doc->Sections();
    for (int s = 1; s <= sections->Count() && s <= 10; ++s) (void)sections->Item(s)->Footers()->Count();
  } catch (const qelm::word::AutomationError&) {
  }
  return 0;
}
