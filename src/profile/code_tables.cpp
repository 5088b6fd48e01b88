#include "profile/code_tables.h"

#include "profile/json/json_reader.h"
#include "profile/resource_text.h"

#include <algorithm>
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

TJsonDB::TJsonDB() {
  const std::optional<QString> text = LoadResourceText(QStringLiteral("AWARDDB"));
  if (!text) throw std::runtime_error("the library holds no code tables (AWARDDB)");
  FJoDB = json::Parse(*text);
}

TJsonDB::TJsonDB(QStringView databaseText) : FJoDB(json::Parse(databaseText)) {}

const json::Value* TJsonDB::Table(const QString& strTableName) const {
  const json::Value* tables = FJoDB.find(u"TableList");
  if (!tables) return nullptr;
  const json::Value* table = tables->find(strTableName);
  return table && table->isObject() ? table : nullptr;
}

int TJsonDB::TableKind(const QString& strTableName) const {
  const json::Value* tables = FJoDB.find(u"TableList");
  const json::Value* types = tables ? tables->find(u"Type") : nullptr;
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

int TJsonDB::GetList(const QString& strTableName, const QString& strParentCode, QStringList& lstResult) const {
  return strParentCode == kFlatList ? GetLstResult(strTableName, lstResult)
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
      QString code;
      for (const json::Member& row : table->members()) {
        if (MemberText(row.value, u"strDesc") == strName || MemberText(row.value, u"strDesc1") == strName)
          code = row.name;
      }
      return code;
    }
    default: return {};
  }
}

QString TJsonDB::GetNameFromName(const QString& strTableName, const QString& strName) const {
  if (IsBlank(strTableName) || IsBlank(strName)) return {};
  const json::Value* table = Table(strTableName);
  if (!table) return {};
  QString name;
  for (const json::Member& row : table->members()) {
    if (MemberText(row.value, u"strDesc") == strName)
      name = MemberText(row.value, u"strDesc1");
  }
  return name;
}

}  // namespace qelm
