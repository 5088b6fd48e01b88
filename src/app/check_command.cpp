// qelm check DOC [--data-file F]: writes the data file, prints each failing
// part's help line and, indented under it, the reasons the rulebook gives.
#include "app/nomination_context.h"
#include "app/subcommands.h"
#include "files/atomic_file.h"
#include "host/host_context.h"
#include "submit/kvx_part.h"
#include "templates/captions.h"

#include <QDir>

namespace qelm::app {

int RunCheck(const CommandLine& line) {
  const QStringList& args = line.positional();
  if (args.size() != 1) return UsageError(FindSubcommand("check"));
  QString dataFile;
  if (const auto file = line.value(QStringLiteral("data-file")))
    dataFile = QDir(*file).absolutePath();
  // Only looks: a nomination on a read-only medium is checked too.
  AttachNomination(args[0], Access::Read);
  HostContext& ctx = Ctx();
  if (dataFile.isEmpty()) dataFile = ctx.WorkPath + ctx.AwardCode + QStringLiteral(".json");
  auto manager = ctx.Registry.Create<TKVXPartManager>(QStringLiteral("uKVXPart.TKVXPartManager"),
                                                      QString(ctx.ProfileInfoStr));
  int result = 0;
  QString unwritten;
  try {
    result = manager->GenerateJsonFile(dataFile);
  } catch (const files::FileWriteError& e) {
    unwritten = e.message();  // the result is still told
    result = manager->Failures().empty() ? 0 : -1;
  }
  // Each failing part's help line, and under it why: entry, key, caption, what is wrong.
  for (const PartFailure& failure : manager->Failures()) {
    PrintOut(failure.help);
    for (rules::Refusal reason : failure.reasons) {
      if (reason.key != failure.part)
        reason.caption = templates::ValueCaption(ctx.AwardCode, failure.part, reason.key);
      PrintOut(QStringLiteral("  ") + reason.English());
    }
  }
  if (!unwritten.isEmpty())
    return Fail(unwritten + QStringLiteral(" (qelm check DOC --data-file F writes it elsewhere)"));
  return result == 0 ? 0 : 1;
}

}  // namespace qelm::app
