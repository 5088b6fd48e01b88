// qelm check DOC
#include "app/nomination_context.h"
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
  for (const QString& line : ctx.HelpText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    PrintOut(line);
  return result == 0 ? 0 : 1;
}

}  // namespace qelm::app
