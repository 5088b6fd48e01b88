// qelm check DOC: writes the data file, prints each failing part's help line
// and, indented under it, the reasons the rulebook gives.
#include "app/nomination_context.h"
#include "app/part_catalog.h"
#include "app/subcommands.h"
#include "host/host_context.h"
#include "submit/kvx_part.h"

namespace qelm::app {

int RunCheck(const QStringList& args) {
  const Subcommand& self = FindSubcommand("check");
  if (args.size() != 1) return UsageError(self);
  AttachNomination(args[0]);
  HostContext& ctx = Ctx();
  auto manager = ctx.Registry.Create<TKVXPartManager>(QStringLiteral("uKVXPart.TKVXPartManager"),
                                                      QString(ctx.ProfileInfoStr));
  const int result =
      manager->GenerateJsonFile(ctx.WorkPath + ctx.AwardCode + QStringLiteral(".json"));
  // Each failing part's help line, and under it why: entry, key, caption, what is wrong.
  for (const PartFailure& failure : manager->Failures()) {
    PrintOut(failure.help);
    for (rules::Refusal reason : failure.reasons) {
      if (reason.key != failure.part)
        reason.caption = ValueCaptionOf(ctx.AwardCode, failure.part, reason.key);
      PrintOut(QStringLiteral("  ") + reason.English());
    }
  }
  return result == 0 ? 0 : 1;
}

}  // namespace qelm::app
