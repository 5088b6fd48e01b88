// qelm codes TABLE [PARENT]
#include "app/subcommands.h"
#include "profile/code_tables.h"

namespace qelm::app {

int RunCodes(const QStringList& args) {
  const Subcommand& self = FindSubcommand("codes");
  if (args.size() < 1 || args.size() > 2) return UsageError(self);
  const TJsonDB db;
  const QString& table = args[0];
  if (db.TableKind(table) < 0) return Fail(QStringLiteral("no code table \"%1\"").arg(table));
  QStringList rows;
  if (db.GetList(table, args.size() == 2 ? args[1] : TJsonDB::kFlatList, rows) != 0)
    return Fail(QStringLiteral("the code table \"%1\" cannot be listed").arg(table));
  for (const QString& row : rows) PrintOut(row);
  return 0;
}

}  // namespace qelm::app
