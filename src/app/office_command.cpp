// qelm office import [--db URL] [--jobs N] PACKAGE|DIR...
// qelm office list [--db URL] [--award A] [--unit U] [--year Y] [--status S] [--format F]
// qelm office export --xlsx OUT [--db URL] [filters]
// qelm office doc ID OUT [--db URL]
// qelm office worker: a verifying worker of import, on a socket as stdin
#include "app/subcommands.h"
#include "office/office_database.h"
#include "office/office_import.h"
#include "office/package_verifier.h"
#include "office/sheet_export.h"
#include "submit/package_settings.h"
#include "word/automation_error.h"
#include "word/docx/atomic_file.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace qelm::app {

namespace {

using office::ListFilter;
using office::NominationRow;
using office::OfficeDatabase;

// Without --db the URL sqlite:office.sqlite is used, the same default for every action.
QString DatabaseUrl(const CommandLine& line) {
  return line.value(QStringLiteral("db")).value_or(QStringLiteral("sqlite:office.sqlite"));
}

// Reads the shared filter options into a ListFilter. The award code is upper-cased, and an absent
// award or unit stays an empty string. --year must parse to a positive integer, so "--year 0" or
// "--year abc" throws. defaultStatus applies only when --status is absent.
ListFilter Filter(const CommandLine& line, const QString& defaultStatus) {
  ListFilter filter;
  filter.awardCode = line.value(QStringLiteral("award")).value_or(QString()).toUpper();
  filter.unit = line.value(QStringLiteral("unit")).value_or(QString());
  if (const auto year = line.value(QStringLiteral("year"))) {
    bool ok = false;
    filter.year = year->toInt(&ok);
    if (!ok || filter.year <= 0)
      throw std::runtime_error("--year needs a year, not " + year->toStdString());
  }
  filter.status = line.value(QStringLiteral("status")).value_or(defaultStatus);
  // "all" becomes the empty status, which is also list's default; export defaults to "current", so
  // it needs --status all to take superseded rows as well.
  if (filter.status == QLatin1String("all")) filter.status.clear();
  if (!filter.status.isEmpty() && filter.status != QLatin1String("current") &&
      filter.status != QLatin1String("superseded"))
    throw std::runtime_error("--status is current, superseded or all, not " +
                             filter.status.toStdString());
  return filter;
}

// isatty returns 1 only for a terminal; the result picks both the progress style of import and
// list's default format.
bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

void PrintErr(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }

// The progress of an import: a bar on a terminal, a line a package otherwise.
class ImportProgressView {
 public:
  // The style is fixed once, at construction, from whether stderr is a terminal.
  ImportProgressView() : bar_(IsTerminal(stderr)) {}
  // Ends the bar's line, which is redrawn with \r and never ends in a newline, so later output
  // does not continue it; nothing is written if no event was drawn.
  ~ImportProgressView() {
    if (bar_ && drawn_) std::fputc('\n', stderr);
  }
  void operator()(const office::ImportEvent& e) {
    if (!bar_) {
      // Without a terminal each event is one line, as "[3/10] OUTCOME FILE", with ": REASON"
      // appended only when the event has a reason.
      PrintErr(QStringLiteral("[%1/%2] %3 %4%5")
                   .arg(e.done)
                   .arg(e.total)
                   .arg(e.outcome, e.file,
                        e.reason.isEmpty() ? QString() : QStringLiteral(": ") + e.reason));
      return;
    }
    // A reason gets its own line: \r\033[K first erases the partial bar, and the bar is drawn
    // again below it, so reasons scroll up while the bar stays last.
    if (!e.reason.isEmpty()) {
      std::fputs("\r\033[K", stderr);
      PrintErr(QStringLiteral("%1: %2").arg(e.file, e.reason));
    }
    const int width = 40;
    // With a width of 40, done 3 of total 10 fills 3*40/10 = 12 cells and leaves 28 dots; a total
    // of zero draws a full bar instead of dividing by zero.
    const int filled = e.total ? e.done * width / e.total : width;
    std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(filled, '#').constData(),
                 QByteArray(width - filled, '.').constData(), e.done, e.total);
    // The bar line has no newline, so it is flushed to appear at once.
    std::fflush(stderr);
    drawn_ = true;
  }

 private:
  bool bar_;
  bool drawn_ = false;
};

// --jobs must be a positive count and is left at 0 when absent; the count is checked before the
// arguments, so a bad --jobs throws even with no packages. The arguments are expanded into package
// files and imported into the database. The exit code is 1 when any package was refused.
int RunImport(const CommandLine& line, const QStringList& args) {
  const QString url = DatabaseUrl(line);
  int jobs = 0;
  if (const auto j = line.value(QStringLiteral("jobs"))) {
    bool ok = false;
    jobs = j->toInt(&ok);
    if (!ok || jobs < 1) throw std::runtime_error("--jobs needs a number of workers");
  }
  if (args.isEmpty()) return UsageError(FindSubcommand("office"));
  const QStringList files = office::FindPackages(args);
  OfficeDatabase db(url);
  office::ImportSummary summary;
  {
    ImportProgressView view;
    // The workers are this very program.
    const office::VerifierCommand verifier{QCoreApplication::applicationFilePath(),
                                           {QStringLiteral("office"), QStringLiteral("worker")}};
    // Each import event is passed to the view. Each worker runs this executable as "office
    // worker", which RunWorker below serves.
    summary = office::ImportPackages(db, files, PackageSettings::FromEnvironment(), verifier, jobs,
                                     [&](const office::ImportEvent& e) { view(e); });
  }
  // refused is a collection, so its size is the count printed.
  PrintOut(QStringLiteral("imported %1, already present %2, superseded %3, refused %4")
               .arg(summary.imported)
               .arg(summary.present)
               .arg(summary.superseded)
               .arg(summary.refused.size()));
  // Each refusal has had its line on stderr as it happened.
  return summary.refused.empty() ? 0 : 1;
}

// Columns on a terminal: Chinese characters take two cells.
int DisplayWidth(const QString& text) {
  // Counts UTF-16 code units, two columns for any at or above U+1100 and one for the rest: "ab中"
  // gives 1+1+2 = 4.
  int width = 0;
  for (const QChar c : text) width += c.unicode() >= 0x1100 ? 2 : 1;
  return width;
}

// Maps a column index to its text in kColumns order; any index past 7 gives the file name, and a
// null unit code gives an empty cell.
QString Cell(const NominationRow& row, int column) {
  switch (column) {
    case 0:
      return QString::number(row.id);
    case 1:
      return row.awardCode;
    case 2:
      return QString::number(row.awardYear);
    case 3:
      return row.unitCode.isNull() ? QString() : row.unitCode.toString();
    case 4:
      return row.unitText;
    case 5:
      return row.status;
    case 6:
      return row.importedAt;
    case 7:
      return row.title;
    default:
      return row.fileName;
  }
}

// These are the header names of the table and the CSV; their order must match Cell's cases.
const char* const kColumns[] = {"id",
                                "award_type",
                                "award_year",
                                "recommend_unit_code",
                                "recommend_unit_text",
                                "status",
                                "imported_at",
                                "title",
                                "file_name"};
constexpr int kColumnCount = int(std::size(kColumns));

// Works in two passes. First, each column's width becomes the widest of its header and its cells,
// in display columns. Then every line pads each cell to that width plus two spaces. For example,
// an id column with cells 1 and 12 has width 2, so "1" is followed by three spaces. The last
// column is not padded.
void PrintTable(const std::vector<NominationRow>& rows) {
  std::vector<int> widths(kColumnCount);
  for (int c = 0; c < kColumnCount; ++c) widths[c] = int(qstrlen(kColumns[c]));
  for (const NominationRow& row : rows)
    for (int c = 0; c < kColumnCount; ++c)
      widths[c] = std::max(widths[c], DisplayWidth(Cell(row, c)));
  auto line = [&](const std::function<QString(int)>& cell) {
    QString out;
    for (int c = 0; c < kColumnCount; ++c) {
      const QString text = cell(c);
      out += text;
      // The padding count is never negative, because widths[c] took the maximum over these same
      // texts.
      if (c + 1 < kColumnCount) out += QString(widths[c] - DisplayWidth(text) + 2, u' ');
    }
    PrintOut(out);
  };
  line([](int c) { return QString::fromLatin1(kColumns[c]); });
  for (const NominationRow& row : rows) line([&](int c) { return Cell(row, c); });
}

// A field is quoted only when it holds a comma, a quote or a line break, and inner quotes are
// doubled: a,"b becomes "a,""b".
QString CsvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r'))
    return text;
  QString quoted = text;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

void PrintCsv(const std::vector<NominationRow>& rows) {
  QStringList header;
  for (const char* c : kColumns) header << QString::fromLatin1(c);
  PrintOut(header.join(u','));
  for (const NominationRow& row : rows) {
    QStringList fields;
    for (int c = 0; c < kColumnCount; ++c) fields << CsvField(Cell(row, c));
    PrintOut(fields.join(u','));
  }
}

// Unlike the table and CSV, the JSON adds sha256, keeps id and year as numbers, and writes a null
// unit code as JSON null rather than an empty string.
void PrintJson(const std::vector<NominationRow>& rows) {
  QJsonArray array;
  for (const NominationRow& row : rows)
    array.append(
        QJsonObject{{"id", row.id},
                    {"award_type", row.awardCode},
                    {"award_year", row.awardYear},
                    {"recommend_unit_code",
                     row.unitCode.isNull() ? QJsonValue() : QJsonValue(row.unitCode.toLongLong())},
                    {"recommend_unit_text", row.unitText},
                    {"status", row.status},
                    {"imported_at", row.importedAt},
                    {"title", row.title},
                    {"file_name", row.fileName},
                    {"sha256", row.sha256}});
  std::fputs(QJsonDocument(array).toJson(QJsonDocument::Indented).constData(), stdout);
}

// Without --format the output is a table on a terminal and CSV otherwise. No --status leaves the
// status empty, as --status all does.
int RunList(const CommandLine& line, const QStringList& args) {
  const QString url = DatabaseUrl(line);
  const ListFilter filter = Filter(line, QString());
  const QString format =
      line.value(QStringLiteral("format"))
          .value_or(IsTerminal(stdout) ? QStringLiteral("table") : QStringLiteral("csv"));
  // Options are read and the filter is checked before this test, so a bad --year throws even when
  // stray arguments are also given.
  if (!args.isEmpty()) return UsageError(FindSubcommand("office"));
  if (format != QLatin1String("table") && format != QLatin1String("csv") &&
      format != QLatin1String("json"))
    throw std::runtime_error("--format is table, csv or json, not " + format.toStdString());
  OfficeDatabase db(url);
  const std::vector<NominationRow> rows = db.List(filter);
  if (format == QLatin1String("table"))
    PrintTable(rows);
  else if (format == QLatin1String("csv"))
    PrintCsv(rows);
  else
    PrintJson(rows);
  return 0;
}

// Export differs from list in needing --xlsx and in defaulting the status to current.
int RunExport(const CommandLine& line, const QStringList& args) {
  const QString url = DatabaseUrl(line);
  const std::optional<QString> out = line.value(QStringLiteral("xlsx"));
  const ListFilter filter = Filter(line, QStringLiteral("current"));
  if (!out || !args.isEmpty()) return UsageError(FindSubcommand("office"));
  OfficeDatabase db(url);
  const std::vector<NominationRow> rows = db.List(filter);
  office::ExportSheet(rows, *out);
  // The count is that of the rows exported, as in "12 nominations in out.xlsx".
  PrintOut(QStringLiteral("%1 nominations in %2").arg(rows.size()).arg(*out));
  return 0;
}

// Takes ID then OUT. The id must parse as an integer, and the document SubmitDoc returns is
// written to OUT through WriteFileAtomically. Only an AutomationError becomes a failure message
// here; other exceptions propagate.
int RunDoc(const CommandLine& line, const QStringList& args) {
  const QString url = DatabaseUrl(line);
  if (args.size() != 2) return UsageError(FindSubcommand("office"));
  bool ok = false;
  const qint64 id = args[0].toLongLong(&ok);
  if (!ok) throw std::runtime_error("no nomination id " + args[0].toStdString());
  OfficeDatabase db(url);
  try {
    word::docx::WriteFileAtomically(args[1], db.SubmitDoc(id));
  } catch (const word::AutomationError& e) {
    return Fail(e.message());
  }
  return 0;
}

// Runs as a child of import, with stdin expected to be its socket. A non-zero result from
// ServeVerifications ends in Fail with 2 and a message saying the worker serves import only.
int RunWorker(const QStringList& args) {
  if (!args.isEmpty()) return UsageError(FindSubcommand("office"));
  if (office::ServeVerifications(STDIN_FILENO) != 0)
    return Fail(QStringLiteral("office worker: serves qelm office import only, on a socket"), 2);
  return 0;
}

// The options each action takes; another is a usage error.
const std::map<QString, QStringList>& ActionOptions() {
  // The four filters are shared by list and export; doc takes only --db and worker takes no
  // option.
  static const QStringList filters = {"award", "unit", "year", "status"};
  static const std::map<QString, QStringList> options = {
      {"import", {"db", "jobs"}},
      {"list", QStringList{"db", "format"} + filters},
      {"export", QStringList{"db", "xlsx"} + filters},
      {"doc", {"db"}},
      {"worker", {}},
  };
  return options;
}

}  // namespace

// Takes the first positional as the action and checks every given option against ActionOptions:
// "office doc 5 out.docx --unit U" is a usage error, because doc takes only --db. An unknown
// action is also a usage error, so only doc reaches the final return.
int RunOffice(const CommandLine& line) {
  const Subcommand& self = FindSubcommand("office");
  if (line.positional().isEmpty()) return UsageError(self);
  QStringList args = line.positional();
  const QString action = args.takeFirst();
  const auto allowed = ActionOptions().find(action);
  if (allowed == ActionOptions().end()) return UsageError(self);
  for (const QString& option : line.optionNames())
    if (!allowed->second.contains(option))
      return UsageError(self, QStringLiteral("office %1 takes no --%2").arg(action, option));
  // Qt SQL finds its drivers through the application object.
  static int argc = 1;
  // static because QCoreApplication keeps referring to argc and argv for as long as it lives.
  static char name[] = "qelm";
  static char* argv[] = {name, nullptr};
  // Built only after every usage check has passed, it lives until the chosen action returns.
  QCoreApplication app(argc, argv);
  if (action == QLatin1String("import")) return RunImport(line, args);
  if (action == QLatin1String("list")) return RunList(line, args);
  if (action == QLatin1String("export")) return RunExport(line, args);
  if (action == QLatin1String("worker")) return RunWorker(args);
  return RunDoc(line, args);
}

}  // namespace qelm::app
