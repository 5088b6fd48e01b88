// qelm new AWARD DIR [--year YYYY]
#include "app/subcommands.h"
#include "templates/builtin_templates.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

namespace qelm::app {

int RunNew(const QStringList& args) {
  const Subcommand& self = FindSubcommand("new");
  QStringList positional;
  QString year = QString::number(QDate::currentDate().year());
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--year")) {
      if (i + 1 >= args.size()) return UsageError(self);
      year = args[++i];
    } else if (args[i].startsWith(QLatin1String("--"))) {
      return UsageError(self);
    } else {
      positional << args[i];
    }
  }
  if (positional.size() != 2) return UsageError(self);
  static const QRegularExpression kYear(QStringLiteral("^[0-9]{4}$"));
  if (!kYear.match(year).hasMatch())
    return Fail(QStringLiteral("the award year must be four digits, not \"%1\"").arg(year));
  const QString path = QDir(positional[1]).filePath(templates::NominationFileName());
  templates::CreateNomination(positional[0], path, year);
  PrintOut(QDir::toNativeSeparators(path));
  return 0;
}

}  // namespace qelm::app
