/*
 * Validates a code-table file and installs it in the data folder. ValidatedCodeTables decodes the
 * bytes, parses them as JSON and checks the layout against the built-in database's table kinds and
 * code forms. It then builds a TJsonDB from the decoded text and compares the fixed rows with the
 * built-in ones. InstallCodeTables runs that validation before writing anything, then discards the
 * validated database, so only a refusal stops the copy.
 */
#include "profile/code_table_file.h"

#include "files/atomic_file.h"
#include "profile/gbk.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>

namespace qelm {

namespace {

[[noreturn]] void Refuse(const QString& message) { throw CodeTablesRefused(message.toStdString()); }

// A leading BOM means UTF-8; without one, a stateless UTF-8 decoder tries the whole body, and any
// decoding error sends the bytes to GBK instead.
QString DecodeFile(const QByteArray& bytes) {
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(body.mid(3));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(body);
  if (!utf8.hasError()) return text;
  return FromGbk(body);
}

// Empty text counts as no digits, so a row with an empty code is refused.
bool IsDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The tables whose rows the nomination's rules fix in full.
bool IsFixedTable(const QString& table) {
  // Only these three tables may hold rows other than the built-in ones; every other built-in table
  // is compared row for row.
  return table != QLatin1String("tTechAwardTypeAndUnit") &&
         table != QLatin1String("tRecommendUnit") && table != QLatin1String("tSubjectCategory");
}

void ValidateLayout(const json::Value& root, const TJsonDB& builtin) {
  const json::Value* list = root.find(u"TableList");
  if (!list || !list->isObject()) Refuse(QStringLiteral("the file has no object TableList"));
  const json::Value* types = list->find(u"Type");
  if (!types || !types->isObject()) Refuse(QStringLiteral("TableList has no object Type"));
  for (const json::Member& type : types->members()) {
    const QString& name = type.name;
    const int kind = static_cast<int>(type.value.toInteger());
    // TableKind gives -1 for a table the built-in database lacks, so an extra table keeps the kind
    // it declares and is checked by that kind's rules.
    const int expected = builtin.TableKind(name);
    if (expected >= 0 && kind != expected)
      Refuse(
          QStringLiteral("the table %1 is of kind %2, not %3").arg(name).arg(kind).arg(expected));
    const json::Value* rows = list->find(name);
    if (!rows || !rows->isObject())
      Refuse(QStringLiteral("Type names the table %1, which is missing").arg(name));
    QSet<QString> codes;
    for (const json::Member& row : rows->members()) {
      QString code;
      // A flat row maps a text (the member name) to its code string; "H" passes only in
      // tUnitNature.
      if (kind == TJsonDB::kFlat) {
        code = row.value.toString();
        const bool other = name == QLatin1String("tUnitNature") && code == QLatin1String("H");
        if (!row.value.isString() || (!IsDigits(code) && !other))
          Refuse(
              QStringLiteral("%1: the code of %2 is not a string of digits").arg(name, row.name));
      } else if (kind == TJsonDB::kDescribed) {
        // In a described table the member name is the code itself.
        code = row.name;
        if (!IsDigits(code) || !row.value.find(u"strDesc") || !row.value.find(u"strDesc1"))
          Refuse(QStringLiteral("%1: the row %2 needs a code of digits, strDesc and strDesc1")
                     .arg(name, row.name));
      } else if (kind == TJsonDB::kHierarchy) {
        const json::Value* c = row.value.find(u"strCode");
        const json::Value* parent = row.value.find(u"strParentCode");
        code = c ? c->toString() : QString();
        const QString p = parent ? parent->toString() : QString();
        // A top-level code (parent "0") has three digits; a lower one is its parent's code plus
        // two, e.g. parent "110" allows "11001" but not "1101" or "12001".
        const bool placed = p == QLatin1String("0")
                                ? code.size() == 3
                                : code.size() == p.size() + 2 && code.startsWith(p);
        if (!IsDigits(code) || !placed)
          Refuse(QStringLiteral("%1: the code %2 of %3 does not extend its parent's code %4")
                     .arg(name, code, row.name, p));
        continue;  // the same discipline may stand under two parents
      } else {
        Refuse(QStringLiteral("the table %1 is of an unknown kind %2").arg(name).arg(kind));
      }
      // Two texts of one table with the same code, e.g. both "01", are refused.
      if (codes.contains(code))
        Refuse(QStringLiteral("%1: the code %2 is given twice").arg(name, code));
      codes.insert(code);
    }
  }
}

// Each row becomes "code=text" in GetLstResult's sorted order, so two tables compare equal only
// when their codes, texts and list order all agree.
QStringList Rows(const TJsonDB& db, const QString& table) {
  QStringList texts, rows;
  db.GetLstResult(table, texts);
  for (const QString& t : texts) rows << db.GetCodeFromName(table, t) + u'=' + t;
  return rows;
}

void ValidateFixedRows(const TJsonDB& db, const TJsonDB& builtin, const json::Value& root) {
  // ValidateLayout has already refused a root without TableList.Type, so this pointer is set.
  const json::Value* types = root.at(u"TableList.Type");
  const QStringList builtinTables = [&] {
    QStringList names;
    // The built-in table names come from parsing the resource text whole.
    const json::Value original = json::Parse(*LoadResourceText(QStringLiteral("AWARDDB")));
    for (const json::Member& m : original.at(u"TableList.Type")->members()) names << m.name;
    return names;
  }();
  for (const QString& table : builtinTables) {
    // A built-in table missing from the file is refused even when its rows are free.
    if (!types->find(table)) Refuse(QStringLiteral("the table %1 is missing").arg(table));
    if (IsFixedTable(table) && Rows(db, table) != Rows(builtin, table))
      Refuse(QStringLiteral("the rows of %1 differ from the fixed ones (qelm codes %1 --codes)")
                 .arg(table));
  }
  if (db.GetCodeFromName(QStringLiteral("tTechAwardTypeAndUnit"), QStringLiteral("其它")) !=
      QLatin1String("999"))
    Refuse(QStringLiteral("tTechAwardTypeAndUnit lacks its row 999 其它"));
  for (const char* spare : {"备选单位1", "备选单位2", "备选单位3"})
    if (db.GetCodeFromName(QStringLiteral("tRecommendUnit"), QString::fromUtf8(spare)).isEmpty())
      Refuse(QStringLiteral("tRecommendUnit lacks its spare row %1").arg(QString::fromUtf8(spare)));
  // The first-level rows are sorted before comparing, so their order may differ, but every
  // "code-name" must match.
  QStringList top, builtinTop;
  db.GetMultiLevelLstResult(QStringLiteral("tSubjectCategory"), QStringLiteral("0"), top);
  builtin.GetMultiLevelLstResult(QStringLiteral("tSubjectCategory"), QStringLiteral("0"),
                                 builtinTop);
  top.sort();
  builtinTop.sort();
  if (top != builtinTop)
    Refuse(QStringLiteral(
        "the first-level disciplines of tSubjectCategory differ from the 48 fixed ones"));
}

}  // namespace

QString InstalledCodeTablesPath() {
  // An empty QELM_DATA_DIR counts as unset.
  QString dir = qEnvironmentVariable("QELM_DATA_DIR");
  if (dir.isEmpty())
    dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
          QStringLiteral("/qelm");
  return QDir(dir).filePath(QStringLiteral("AWARDDB.json"));
}

std::unique_ptr<TJsonDB> ValidatedCodeTables(const QByteArray& bytes) {
  const QString text = DecodeFile(bytes);
  json::Value root;
  try {
    root = json::Parse(text);
  } catch (const json::ParseError& e) {
    Refuse(QStringLiteral("the code tables are not JSON: %1").arg(QString::fromUtf8(e.what())));
  }
  const TJsonDB builtin;
  ValidateLayout(root, builtin);
  // The database is built from the decoded text, so a GBK file is read the same as a UTF-8 one.
  auto db = std::make_unique<TJsonDB>(text);
  ValidateFixedRows(*db, builtin, root);
  return db;
}

void InstallCodeTables(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.toStdString());
  const QByteArray bytes = in.readAll();
  ValidatedCodeTables(bytes);
  const QString target = InstalledCodeTablesPath();
  // A folder that cannot be made shows up as a failure of the write.
  QDir().mkpath(QFileInfo(target).absolutePath());
  // The original bytes are written, so the installed file keeps its own encoding.
  files::WriteFileAtomically(target, bytes);
}

// QFile::remove also gives false when the file exists but cannot be removed.
bool RemoveInstalledCodeTables() { return QFile::remove(InstalledCodeTablesPath()); }

}  // namespace qelm
