// qelm codes TABLE [PARENT] [--codes] | qelm codes tTechAwardTypeAndUnit --bodies
// qelm codes --install FILE | qelm codes --remove
#include "app/subcommands.h"
#include "profile/code_table_file.h"
#include "profile/code_tables.h"

namespace qelm::app {

int RunCodes(const CommandLine& line) {
  const Subcommand& self = FindSubcommand("codes");
  const QStringList& args = line.positional();
  // --install must be the only option and take no positional arguments, so `--install F --codes`
  // is a usage error.
  if (const auto file = line.value(QStringLiteral("install"))) {
    if (!args.isEmpty() || line.optionNames().size() != 1) return UsageError(self);
    try {
      InstallCodeTables(*file);
    } catch (const CodeTablesRefused& e) {
      // A refused file leaves the tables in force unchanged.
      return Fail(QStringLiteral("%1 is refused, the tables in force stay: %2")
                      .arg(*file, QString::fromUtf8(e.what())));
    }
    PrintOut(QStringLiteral("installed as %1").arg(InstalledCodeTablesPath()));
    return 0;
  }
  if (line.isSet(QStringLiteral("remove"))) {
    if (!args.isEmpty() || line.optionNames().size() != 1) return UsageError(self);
    // False means nothing was installed to remove.
    if (!RemoveInstalledCodeTables()) return Fail(QStringLiteral("no code tables are installed"));
    PrintOut(QStringLiteral("the built-in code tables are in force again"));
    return 0;
  }
  const bool codes = line.isSet(QStringLiteral("codes"));
  const bool bodies = line.isSet(QStringLiteral("bodies"));
  // One or two positional arguments, TABLE and an optional PARENT; --codes and --bodies exclude
  // each other.
  if (args.size() < 1 || args.size() > 2 || (codes && bodies)) return UsageError(self);
  const TJsonDB& db = CodeTablesInForce();
  const QString& table = args[0];
  const int kind = db.TableKind(table);
  // A negative kind means no table of that name.
  if (kind < 0) return Fail(QStringLiteral("no code table \"%1\"").arg(table));
  if (bodies && kind != TJsonDB::kDescribed)
    return Fail(QStringLiteral("the code table \"%1\" names no awarding bodies").arg(table));
  QStringList rows;
  // With PARENT the rows are listed under it, else TJsonDB::kFlatList is passed in its place; any
  // nonzero result is a failure.
  if (db.GetList(table, args.size() == 2 ? args[1] : TJsonDB::kFlatList, rows) != 0)
    return Fail(QStringLiteral("the code table \"%1\" cannot be listed").arg(table));
  QStringList seen;
  for (const QString& row : rows) {
    if (bodies) {
      // The bodies that grant the awards, each once, in the awards' order.
      const QString body = db.GetNameFromName(table, row);
      // Rows whose bodies are X, X and Y print X then Y; an empty body prints nothing.
      if (!body.isEmpty() && !seen.contains(body)) PrintOut(body);
      seen << body;
    } else if (codes && kind == TJsonDB::kHierarchy) {
      // Only the first hyphen becomes a tab, so "01-Physics" prints as "01\tPhysics".
      PrintOut(QString(row).replace(row.indexOf(u'-'), 1, u'\t'));
    } else if (codes) {
      const QString code = db.GetCodeFromName(table, row);
      const QString body = kind == TJsonDB::kDescribed ? db.GetNameFromName(table, row) : QString();
      // Code, tab, row name, and for described tables a tab and the body when it is not empty.
      PrintOut(code + u'\t' + row + (body.isEmpty() ? QString() : u'\t' + body));
    } else {
      PrintOut(row);
    }
  }
  return 0;
}

}  // namespace qelm::app
