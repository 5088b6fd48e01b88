#include "profile/code_tables.h"

#include "profile/code_table_file.h"
#include "profile/gbk.h"
#include "profile/json/json_reader.h"
#include "profile/resource_text.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qelm {

namespace {

bool IsBlank(const QString& s) { return s.trimmed().isEmpty(); }

// A member of a row read as text; empty when the row has no such member.
QString MemberText(const json::Value& row, QStringView name) {
  const json::Value* member = row.find(name);
  return member ? member->toString() : QString();
}

// The number before the first "-" of a list text; 9999 when it is not one.
int SortNumber(const QString& text) {
  bool ok = false;
  const int number = QStringView(text).left(text.indexOf(u'-')).toInt(&ok, 10);
  return ok ? number : 9999;
}

}  // namespace

namespace {

// Where each member of the database's TableList lies in its GBK text, found
// without parsing the members. Inside strings a byte of 0x81 or more leads a
// two-byte character whose second byte may look like a quotation mark or a
// backslash. Nothing when the text is not shaped as expected (the caller then
// parses it whole and reports what is wrong).
class TableScanner {
 public:
  explicit TableScanner(QByteArrayView text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

  std::optional<std::map<QString, QByteArrayView>> Members() {
    std::map<QString, QByteArrayView> members;
    bool ok = Object([&](const QByteArray& name) {
      if (name != "TableList") return SkipValue();
      members.clear();  // a later TableList replaces an earlier one
      return Object([&](const QByteArray& table) {
        const unsigned char* start = p_;
        if (!SkipValue()) return false;
        members[QString::fromLatin1(table)] =
            QByteArrayView(reinterpret_cast<const char*>(start), p_ - start);
        return true;
      });
    });
    Space();
    if (!ok || p_ != end_) return std::nullopt;
    return members;
  }

 private:
  void Space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) ++p_;
  }
  bool Take(unsigned char c) {
    Space();
    if (p_ >= end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool String() {
    for (++p_; p_ < end_;) {
      const unsigned char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      p_ += c == '\\' || c >= 0x81 ? 2 : 1;
    }
    return false;
  }
  static bool IsNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '-' || c == '.';
  }
  // An ASCII member name without escapes, quoted or not; empty otherwise.
  QByteArray Name() {
    Space();
    const bool quoted = p_ < end_ && *p_ == '"';
    const unsigned char* start = p_ + (quoted ? 1 : 0);
    const unsigned char* q = start;
    while (q < end_ && IsNameChar(*q)) ++q;
    if (quoted ? q >= end_ || *q != '"' : q == start) return {};
    p_ = q + (quoted ? 1 : 0);
    return QByteArray(reinterpret_cast<const char*>(start), q - start);
  }
  // {name: value, ...} with a comma allowed before the brace; `member` reads
  // each value.
  template <typename ReadMember>
  bool Object(ReadMember member) {
    if (!Take('{')) return false;
    while (true) {
      if (Take('}')) return true;
      const QByteArray name = Name();
      if (name.isEmpty() || !Take(':')) return false;
      Space();
      if (!member(name)) return false;
      if (!Take(',')) return Take('}');
    }
  }
  // Up to the comma or closing bracket after the value.
  bool SkipValue() {
    int depth = 0;
    while (p_ < end_) {
      const unsigned char c = *p_;
      if (c == '"') {
        if (!String()) return false;
        continue;
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
      p_ += c >= 0x81 ? 2 : 1;
    }
    if (p_ > end_) p_ = end_;  // a lead byte at the very end
    return depth == 0;
  }

  const unsigned char* p_;
  const unsigned char* end_;
};

// GBK text as the resource reader gives it: CR LF line ends.
QString FromGbkLines(QByteArrayView bytes) {
  QString text = FromGbk(QByteArray::fromRawData(bytes.data(), bytes.size()));
  if (text.contains(u'\r') || text.contains(u'\n')) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  }
  return text;
}

void KeepTableList(const json::Value& database, std::map<QString, json::Value>& parsed) {
  if (const json::Value* tables = database.find(u"TableList"))
    for (const json::Member& table : tables->members()) parsed[table.name] = table.value;
}

}  // namespace

TJsonDB::TJsonDB() {
  const std::optional<QByteArrayView> bytes = ResourceBytes(QStringLiteral("AWARDDB"));
  if (!bytes) throw std::runtime_error("the library holds no code tables (AWARDDB)");
  if (auto members = TableScanner(*bytes).Members())
    FTables->unparsed = std::move(*members);
  else
    KeepTableList(json::Parse(*LoadResourceText(QStringLiteral("AWARDDB"))), FTables->parsed);
}

TJsonDB::TJsonDB(QStringView databaseText) {
  KeepTableList(json::Parse(databaseText), FTables->parsed);
}

const json::Value* TJsonDB::TableListMember(const QString& name) const {
  std::lock_guard<std::mutex> guard(FTables->lock);
  auto found = FTables->parsed.find(name);
  if (found == FTables->parsed.end()) {
    auto text = FTables->unparsed.find(name);
    if (text == FTables->unparsed.end()) return nullptr;
    found = FTables->parsed.emplace(name, json::Parse(FromGbkLines(text->second))).first;
    FTables->unparsed.erase(text);
  }
  return &found->second;
}

const json::Value* TJsonDB::Table(const QString& strTableName) const {
  const json::Value* table = TableListMember(strTableName);
  return table && table->isObject() ? table : nullptr;
}

int TJsonDB::TableKind(const QString& strTableName) const {
  const json::Value* types = TableListMember(QStringLiteral("Type"));
  const json::Value* kind = types ? types->find(strTableName) : nullptr;
  if (!kind || !Table(strTableName)) return -1;
  bool ok = false;
  const auto value = kind->toInteger(&ok);
  return ok && value >= kFlat && value <= kHierarchy ? static_cast<int>(value) : -1;
}

int TJsonDB::GetLstResult(const QString& strTableName, QStringList& lstResult) const {
  if (IsBlank(strTableName)) return 0;
  lstResult.clear();
  const json::Value* table = Table(strTableName);
  const int kind = TableKind(strTableName);
  if (!table || kind < 0) return -1;

  // "code-display text" per row with the number it sorts by.
  std::vector<std::pair<int, QString>> sorted;
  for (const json::Member& row : table->members()) {
    QString text;
    if (kind == kFlat)
      text = row.value.toString() + u'-' + row.name;
    else if (kind == kDescribed)
      text = row.name + u'-' + MemberText(row.value, u"strDesc");
    else
      continue;
    sorted.emplace_back(SortNumber(text), std::move(text));
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, text] : sorted) lstResult << text.mid(text.indexOf(u'-') + 1);
  return 0;
}

int TJsonDB::GetMultiLevelLstResult(const QString& strTableName, const QString& strParentCode,
                                    QStringList& lstResult) const {
  if (IsBlank(strTableName) || IsBlank(strParentCode)) return 0;
  lstResult.clear();
  const json::Value* table = Table(strTableName);
  if (!table) return -1;
  for (const json::Member& row : table->members()) {
    if (MemberText(row.value, u"strParentCode") == strParentCode)
      lstResult << MemberText(row.value, u"strCode") + u'-' + row.name;
  }
  return 0;
}

int TJsonDB::GetList(const QString& strTableName, const QString& strParentCode,
                     QStringList& lstResult) const {
  return strParentCode == kFlatList
             ? GetLstResult(strTableName, lstResult)
             : GetMultiLevelLstResult(strTableName, strParentCode, lstResult);
}

QString TJsonDB::GetCodeFromName(const QString& strTableName, const QString& strName) const {
  if (IsBlank(strName)) return {};
  const json::Value* table = Table(strTableName);
  if (!table) return {};
  switch (TableKind(strTableName)) {
    case kFlat: {
      const json::Value* code = table->find(strName);
      return code ? code->toString() : QString();
    }
    case kHierarchy: {
      const json::Value* row = table->find(strName);
      return row ? MemberText(*row, u"strCode") : QString();
    }
    case kDescribed: {
      // A row's own display text comes before another row's second text of
      // the same spelling (an award named like a granting body).
      const QString* byDesc = nullptr;
      const QString* byDesc1 = nullptr;
      for (const json::Member& row : table->members()) {
        if (MemberText(row.value, u"strDesc") == strName)
          byDesc = &row.name;
        else if (MemberText(row.value, u"strDesc1") == strName)
          byDesc1 = &row.name;
      }
      return byDesc ? *byDesc : byDesc1 ? *byDesc1 : QString();
    }
    default:
      return {};
  }
}

QString TJsonDB::GetNameFromName(const QString& strTableName, const QString& strName) const {
  if (IsBlank(strTableName) || IsBlank(strName)) return {};
  const json::Value* table = Table(strTableName);
  if (!table) return {};
  QString name;
  for (const json::Member& row : table->members()) {
    if (MemberText(row.value, u"strDesc") == strName) name = MemberText(row.value, u"strDesc1");
  }
  return name;
}

}  // namespace qelm

namespace qelm {
const TJsonDB& CodeTablesInForce() {
  static const std::unique_ptr<TJsonDB> db = [] {
    QFile file(InstalledCodeTablesPath());
    if (file.open(QIODevice::ReadOnly)) {
      try {
        return ValidatedCodeTables(file.readAll());
      } catch (const CodeTablesRefused&) {
        // A file that no longer passes leaves the built-in tables in force.
      }
    }
    return std::make_unique<TJsonDB>();
  }();
  return *db;
}
}  // namespace qelm
