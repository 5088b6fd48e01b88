// The office database: an SQLite file, or a PostgreSQL database several clerks
// share, reached through Qt SQL. It holds the nominations (one row per
// imported package, with the package's two files), a table per part family
// with the data (office_schema.h), and the intake log of every package seen.
// Values are always bound as parameters; the only names put into statements
// are those of the generated schema, quoted.
//
// Schema version 1. Opening a database creates the schema, or brings an older
// one up to date: the steps from its version to the program's run in one
// transaction, and tables and columns the profiles have gained are added.
// A database of a newer version is refused.
#pragma once

#include "office/code_texts.h"
#include "office/package_verification.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

class QSqlQuery;

namespace qelm::office {

inline constexpr int kSchemaVersion = 1;

// A database that cannot be opened, read or written; the message says why.
class OfficeDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ListFilter {
  QString awardCode;  // empty: every award type
  QString unit;       // the recommending unit's code or text; empty: any
  int year = 0;       // 0: any
  QString status;     // "current", "superseded"; empty: any
};

struct NominationRow {
  qint64 id = 0;
  QString awardCode;
  int awardYear = 0;
  QString title;
  QVariant unitCode;  // null when none
  QString unitText;
  QString status;
  QString importedAt;  // ISO 8601, UTC
  QString fileName;
  QString sha256;
};

class OfficeDatabase {
 public:
  enum class Outcome { Imported, AlreadyPresent };
  struct ImportResult {
    Outcome outcome;
    qint64 id = 0;       // the nomination's row
    int superseded = 0;  // earlier versions it made history
  };

  // url: "sqlite:PATH", "postgresql://[user[:password]@][host][:port]/database[?host=SOCKETDIR]",
  // or a plain path (an SQLite file). Opens, then creates or upgrades the schema.
  explicit OfficeDatabase(const QString& url);
  ~OfficeDatabase();
  OfficeDatabase(const OfficeDatabase&) = delete;
  OfficeDatabase& operator=(const OfficeDatabase&) = delete;

  bool isPostgres() const { return postgres_; }
  int schemaVersion();

  // Imports a verified package in one transaction: nothing, when a package
  // with its SHA-256 is present; otherwise the nomination, its parts and the
  // intake log's line, and earlier versions of the nomination become
  // superseded. Raises OfficeDatabaseError (the transaction rolled back).
  ImportResult Import(const VerifiedPackage& package, const QString& fileName);
  // The SHA-256 of every package in the database.
  std::set<QString> KnownPackages();
  // Writes the intake log's line of a package found present before it was
  // verified (KnownPackages) and returns its nomination's id.
  qint64 LogPresent(const QString& fileName, const QString& sha256);
  // Writes a refused package's line into the intake log.
  void LogRefusal(const QString& fileName, const QString& sha256, const QString& reason);

  std::vector<NominationRow> List(const ListFilter& filter);
  // The submit.doc of a nomination; raises OfficeDatabaseError when there is no such id.
  QByteArray SubmitDoc(qint64 id);

  QSqlDatabase& db() { return db_; }

 private:
  void EnsureSchema();
  void CreateOrAddPartTables();
  QSqlQuery& Prepared(const QString& sql);
  QString Quoted(const QString& identifier) const;
  // The prepared INSERT of a part table's rows, made once per table.
  QSqlQuery& PartInsert(const PartTable& table);
  void InsertParts(qint64 id, const QJsonObject& root);
  void Log(const QString& fileName, const QString& sha256, const QString& outcome,
           const QVariant& nominationId, const QString& reason);

  QString connection_;
  QSqlDatabase db_;
  bool postgres_ = false;
  CodeTexts codes_;
  std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;
  std::map<const PartTable*, QSqlQuery*> partInserts_;  // into prepared_
};

// The current time as the database records it: ISO 8601, UTC, seconds.
QString NowUtc();

}  // namespace qelm::office
