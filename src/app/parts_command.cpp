// qelm parts AWARD and qelm keys AWARD PART
#include "app/part_catalog.h"
#include "app/subcommands.h"
#include "host/profile_lookups.h"
#include "profile/award_model.h"

#include <stdexcept>

namespace qelm::app {

namespace {

// Upper-cases the award type before the lookup; an empty profile text means the type is unknown,
// and that throws with the known types listed.
const rules::AwardModel& ModelOfAward(const QString& award) {
  const QString text = LoadProfileText(award.toUpper());
  if (text.isEmpty())
    throw std::runtime_error(QStringLiteral("no award type %1 (FMJ, JBJ, ZRJ, GZJ, JCJ or HZJ)")
                                 .arg(award)
                                 .toStdString());
  // The model is built from the loaded text.
  return rules::ModelOf(text);
}

}  // namespace

// Exactly one argument, else the usage error (exit 2). Prints one tab-separated line per part: its
// tag, or "-" when the tag is 0, then its name, then its caption, or "-" when empty. Example: tag
// 0, name "x", empty caption gives "-\tx\t-".
int RunParts(const CommandLine& line) {
  const QStringList& args = line.positional();
  if (args.size() != 1) return UsageError(FindSubcommand("parts"));
  const QString award = args[0].toUpper();
  for (const PartEntry& p : PartsOf(award, ModelOfAward(award)))
    PrintOut(QStringLiteral("%1\t%2\t%3")
                 .arg(p.tag ? QString::number(p.tag) : QStringLiteral("-"), p.name,
                      p.caption.isEmpty() ? QStringLiteral("-") : p.caption));
  return 0;
}

int RunKeys(const CommandLine& line) {
  const QStringList& args = line.positional();
  // Two arguments: the award type and the part name. The part name is passed to model.Part
  // unchanged.
  if (args.size() != 2) return UsageError(FindSubcommand("keys"));
  const QString award = args[0].toUpper();
  const rules::AwardModel& model = ModelOfAward(award);  // refuses an award type qelm does not know
  const rules::PartModel* part = model.Part(args[1]);
  // A part that is absent or has an empty partType is refused the same way, with exit 1.
  if (!part || part->partType.isEmpty())
    return Fail(QStringLiteral("the %1 profile has no part %2 (qelm parts %1 lists them)")
                    .arg(award, args[1]));
  for (const QString& line : KeyLines(award, model, *part)) PrintOut(line);
  return 0;
}

}  // namespace qelm::app
