// qelm field DOC NAME TEXT
#include "app/nomination_context.h"
#include "app/subcommands.h"
#include "document/protected_nomination.h"
#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/award_model.h"

namespace qelm::app {

int RunField(const CommandLine& line) {
  const QStringList& args = line.positional();
  const Subcommand& self = FindSubcommand("field");
  if (args.size() != 3) return UsageError(self);
  // Attached for writing, unlike check's read-only attach.
  AttachNomination(args[0], Access::Write);
  // The same rules as the editor's in-place edit: limits, kind, storable text.
  const rules::Verdict verdict =
      rules::JudgeField(rules::ModelOf(Ctx().ProfileInfoStr), args[1], args[2]);
  // A refused value stops the command before the document is opened, so nothing is written.
  if (verdict.refusal) return Fail(verdict.refusal->English());
  auto doc = CreateRecommendation(Ctx().AwardCode, Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0);
  if (!doc->FResult) return Fail(QStringLiteral("cannot open %1").arg(args[0]));
  // A protected nomination is released unchanged and exits with 1.
  if (RefusedAsProtected(*doc)) {
    doc->Release();
    return 1;
  }
  // The verdict's stored text is written, which can differ from the TEXT argument.
  doc->Document()->FormFields()->Item(args[1])->SetResult(verdict.stored);
  doc->Release();
  return 0;
}

}  // namespace qelm::app
