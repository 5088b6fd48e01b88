// qelm pages DOC
#include "app/subcommands.h"
#include "word/application.h"
#include "word/wd_constants.h"

#include <QFileInfo>

namespace qelm::app {

// Opens DOC in the running Word and prints, tab-separated, each bookmark's name with the page on
// which its range ends. It then prints a "pages" line with the document's page count and closes
// the document. Bookmarks are indexed from 1 to Count.
int RunPages(const CommandLine& line) {
  const QStringList& args = line.positional();
  const Subcommand& self = FindSubcommand("pages");
  if (args.size() != 1) return UsageError(self);
  const QFileInfo file(args[0]);
  if (!file.isFile()) return Fail(QStringLiteral("no document %1").arg(args[0]));
  word::DocumentPtr doc = word::RunningWord().Documents()->Open(file.absoluteFilePath());
  const auto bookmarks = doc->Bookmarks();
  for (int i = 1; i <= bookmarks->Count(); ++i) {
    const auto bookmark = bookmarks->Item(i);
    PrintOut(QStringLiteral("%1\t%2")
                 .arg(bookmark->Name())
                 .arg(bookmark->Range()->Information(word::wdActiveEndPageNumber)));
  }
  PrintOut(QStringLiteral("pages\t%1")
               .arg(doc->Content()->Information(word::wdNumberOfPagesInDocument)));
  doc->Close();
  return 0;
}

}  // namespace qelm::app
