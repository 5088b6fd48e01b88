// qelm new AWARD DIR [--year YYYY]
#include "app/subcommands.h"
#include "templates/builtin_templates.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

namespace qelm::app {

int RunNew(const CommandLine& line) {
  const QStringList& positional = line.positional();
  // Exactly two positionals are taken: the award (positional[0]) and the folder that receives the
  // nomination (positional[1]).
  if (positional.size() != 2) return UsageError(FindSubcommand("new"));
  // Without --year the current year is used; either way the text must then be exactly four digits,
  // so "25" or "02025" is refused.
  const QString year =
      line.value(QStringLiteral("year")).value_or(QString::number(QDate::currentDate().year()));
  static const QRegularExpression kYear(QStringLiteral("^[0-9]{4}$"));
  if (!kYear.match(year).hasMatch())
    return Fail(QStringLiteral("the award year must be four digits, not \"%1\"").arg(year));
  // The file name inside DIR is fixed by the templates, and the printed path uses the platform's
  // separators.
  const QString path = QDir(positional[1]).filePath(templates::NominationFileName());
  templates::CreateNomination(positional[0], path, year);
  PrintOut(QDir::toNativeSeparators(path));
  return 0;
}

}  // namespace qelm::app
