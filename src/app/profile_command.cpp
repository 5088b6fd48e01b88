// qelm profile AWARD [PATH]
#include "app/subcommands.h"
#include "host/profile_lookups.h"
#include "profile/award_model.h"
#include "profile/json/json_writer.h"

namespace qelm::app {

// Takes one or two arguments. Unlike parts and keys, the award name is looked up exactly as typed.
// An unknown award exits 1.
int RunProfile(const CommandLine& line) {
  const QStringList& args = line.positional();
  const Subcommand& self = FindSubcommand("profile");
  if (args.size() < 1 || args.size() > 2) return UsageError(self);
  const QString award = args[0];
  const QString text = LoadProfileText(award);
  if (text.isEmpty())
    return Fail(
        QStringLiteral("no award profile for \"%1\" (FMJ, GZJ, HZJ, JBJ, JCJ, ZRJ)").arg(award));
  const json::Value& profile = rules::ModelOf(text).profile;
  // With a second argument, at() resolves the dotted path and gives null when the path is missing;
  // without one, the whole profile is printed.
  const json::Value* value = args.size() == 2 ? profile.at(args[1]) : &profile;
  if (!value) return Fail(QStringLiteral("the %1 profile has no value at %2").arg(award, args[1]));
  // Objects and arrays are printed as compact JSON; any other value is printed as its plain text,
  // not quoted.
  PrintOut(value->isObject() || value->isArray() ? json::WriteCompact(*value) : value->toString());
  return 0;
}

}  // namespace qelm::app
