/*
 * Stores verified nomination packages in SQLite or PostgreSQL through Qt SQL: one nominations row
 * per package, one row per part or list entry in tables laid out from PartTables, and intake_log
 * rows recording each outcome. The constructor opens a connection of its own name and runs
 * EnsureSchema, which moves the schema up to kSchemaVersion and adds missing part tables and
 * columns. Import does everything in one transaction: look the hash up, insert the nomination,
 * mark earlier current versions of the same identity superseded, store the parts and log.
 * Statements are cached per SQL text in prepared_, and partInserts_ points into that cache.
 */
#include "office/office_database.h"

#include "office/nomination_identity.h"
#include "office/office_schema.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace qelm::office {

namespace {

// Every failure here becomes an OfficeDatabaseError; callers that opened a transaction roll back
// in their catch.
[[noreturn]] void Fail(const QString& message) { throw OfficeDatabaseError(message.toStdString()); }

// For a query already prepared and bound; the message carries the driver's error text.
void Exec(QSqlQuery& query, const QString& what) {
  if (!query.exec())
    Fail(QStringLiteral("the database refused to %1: %2").arg(what, query.lastError().text()));
}

// A statement run once, with its values bound in order. One without values
// is not prepared: PostgreSQL prepares no schema statements.
QSqlQuery Run(QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
              const QString& what = QStringLiteral("run a statement")) {
  // Without values the SQL runs directly, unprepared.
  QSqlQuery query(db);
  if (values.isEmpty()) {
    if (!query.exec(sql))
      Fail(QStringLiteral("the database refused to %1: %2").arg(what, query.lastError().text()));
    return query;
  }
  if (!query.prepare(sql))
    Fail(QStringLiteral("the database refused to %1: %2").arg(what, query.lastError().text()));
  // Values bind positionally to the ? marks, in list order.
  for (const QVariant& v : values) query.addBindValue(v);
  Exec(query, what);
  return query;
}

// E.g. n = 3 gives "?, ?, ?"; n = 0 gives an empty text.
QString Placeholders(qsizetype n) {
  QStringList marks;
  for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(QStringLiteral(", "));
}

// The database's name for the value a data file holds.
QVariant ValueOf(const QJsonValue& v, ColumnType type) {
  // A value of the wrong JSON type becomes NULL rather than failing; only Text converts, e.g. the
  // number 12 stored in a Text column becomes "12".
  switch (type) {
    case ColumnType::Text:
      if (v.isString()) return v.toString();
      return v.isNull() || v.isUndefined() ? QVariant() : v.toVariant().toString();
    case ColumnType::Integer:
    case ColumnType::Code:
      // Numbers are truncated toward zero, e.g. 3.7 is stored as 3.
      return v.isDouble() ? QVariant(qint64(v.toDouble())) : QVariant();
    case ColumnType::Real:
      return v.isDouble() ? QVariant(v.toDouble()) : QVariant();
    case ColumnType::Boolean:
      return v.isBool() ? QVariant(v.toBool()) : QVariant();
  }
  return {};
}

}  // namespace

// ISO 8601 text in UTC, as the TEXT columns at and imported_at hold it.
QString NowUtc() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

OfficeDatabase::OfficeDatabase(const QString& url) {
  // A process-wide counter gives each instance its own Qt connection name, since Qt registers
  // connections by name.
  static std::atomic<int> connections{0};
  connection_ = QStringLiteral("qelm-office-%1").arg(connections++);
  QString shown;  // the database as messages name it: never its password
  if (url.startsWith(QLatin1String("postgresql://")) ||
      url.startsWith(QLatin1String("postgres://"))) {
    postgres_ = true;
    const QUrl u(url);
    // Even the error message names the address with its password removed.
    if (!u.isValid())
      Fail(QStringLiteral("%1 is not a database address")
               .arg(u.toDisplayString(QUrl::RemovePassword)));
    shown = u.toDisplayString(QUrl::RemovePassword);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    const QUrlQuery query(u);
    // A host query item takes precedence over the address's host.
    db_.setHostName(query.hasQueryItem(QStringLiteral("host"))
                        ? query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded)
                        : u.host());
    if (u.port() > 0) db_.setPort(u.port());
    // Set after the address's port, so a port query item wins.
    if (query.hasQueryItem(QStringLiteral("port")))
      db_.setPort(query.queryItemValue(QStringLiteral("port")).toInt());
    db_.setUserName(u.userName(QUrl::FullyDecoded));
    db_.setPassword(u.password(QUrl::FullyDecoded));
    // The path without its leading slash names the database, e.g. "/office" becomes "office".
    db_.setDatabaseName(u.path(QUrl::FullyDecoded).mid(1));
  } else {
    // A "sqlite:" prefix is dropped, e.g. "sqlite:/data/o.db" opens "/data/o.db"; any other text
    // is taken as the file path.
    const QString path = url.startsWith(QLatin1String("sqlite:")) ? url.mid(7) : url;
    shown = path;
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path);
    // Waits up to 30000 ms for another connection's lock instead of failing at once.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
  }
  // The connection is invalid when Qt has no plugin for the driver.
  if (!db_.isValid())
    Fail(QStringLiteral("the database driver %1 is not installed (Debian: %2)")
             .arg(postgres_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                  postgres_ ? QStringLiteral("libqt6sql6-psql")
                            : QStringLiteral("libqt6sql6-sqlite")));
  if (!db_.open())
    Fail(QStringLiteral("cannot open the database %1: %2").arg(shown, db_.lastError().text()));
  if (!postgres_) {
    // One writer, readers beside it; a commit is durable once the log is
    // written, and the file stays consistent whatever interrupts it.
    Run(db_, QStringLiteral("PRAGMA foreign_keys = ON"));
    Run(db_, QStringLiteral("PRAGMA journal_mode = WAL"));
    Run(db_, QStringLiteral("PRAGMA synchronous = NORMAL"));
  }
  // Runs on every open, for new and existing databases alike.
  EnsureSchema();
}

// Cached queries go first and db_ is emptied, so no query or handle still uses the connection when
// Qt removes it.
OfficeDatabase::~OfficeDatabase() {
  prepared_.clear();
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(connection_);
}

// Escaped by the driver, because part and column names come from the schema and are used as SQL
// identifiers.
QString OfficeDatabase::Quoted(const QString& identifier) const {
  return db_.driver()->escapeIdentifier(identifier, QSqlDriver::TableName);
}

// The cache holds each query through a unique_ptr, so the reference returned stays valid while its
// entry lives; a failed prepare erases the entry so a later call tries again.
QSqlQuery& OfficeDatabase::Prepared(const QString& sql) {
  std::unique_ptr<QSqlQuery>& query = prepared_[sql];
  if (!query) {
    query = std::make_unique<QSqlQuery>(db_);
    if (!query->prepare(sql)) {
      const QString error = query->lastError().text();
      prepared_.erase(sql);
      Fail(QStringLiteral("the database refused a statement: %1").arg(error));
    }
  }
  return *query;
}

int OfficeDatabase::schemaVersion() {
  QSqlQuery q = Run(db_, QStringLiteral("SELECT version FROM office_schema"), {},
                    QStringLiteral("read the schema version"));
  // A table without a row reads as version 0.
  return q.next() ? q.value(0).toInt() : 0;
}

void OfficeDatabase::EnsureSchema() {
  // Only the id and binary column types differ between the two databases.
  const QString id = postgres_ ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                               : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  const QString blob = postgres_ ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
  // All schema steps share one transaction, so a failing step leaves the schema as it was.
  if (!db_.transaction())
    Fail(QStringLiteral("cannot start a transaction: %1").arg(db_.lastError().text()));
  try {
    // Clerks importing at once into a new shared database would both create
    // the tables: the first takes the schema over, the others wait for it.
    if (postgres_) Run(db_, QStringLiteral("SELECT pg_advisory_xact_lock(7170000001)"));
    // A new database gets the version table at 0, so the steps below run from the start.
    if (!db_.tables().contains(QStringLiteral("office_schema"))) {
      Run(db_, QStringLiteral("CREATE TABLE office_schema (version INTEGER NOT NULL)"));
      Run(db_, QStringLiteral("INSERT INTO office_schema (version) VALUES (0)"));
    }
    const int version = schemaVersion();
    // A database newer than this program is refused before any change.
    if (version > kSchemaVersion)
      Fail(QStringLiteral("the database has schema version %1, made by a newer program; this one "
                          "knows versions up to %2")
               .arg(version)
               .arg(kSchemaVersion));
    // The steps from each version to the next. Version 1 is the first.
    if (version < 1) {
      // submit_json and submit_doc hold the package as bound by Import; sha256 UNIQUE keeps one
      // row per package.
      Run(db_,
          QStringLiteral(
              "CREATE TABLE nominations (id %1, award_type TEXT NOT NULL, award_year INTEGER "
              "NOT NULL, identity TEXT NOT NULL, title TEXT NOT NULL, recommend_unit_code "
              "BIGINT, recommend_unit_text TEXT, sha256 TEXT NOT NULL UNIQUE, file_name TEXT "
              "NOT NULL, imported_at TEXT NOT NULL, status TEXT NOT NULL, superseded_by BIGINT "
              "REFERENCES nominations (id), submit_json %2 NOT NULL, submit_doc %2 NOT NULL)")
              .arg(id, blob));
      // Serves the lookup by identity and status that marks earlier versions superseded.
      Run(db_,
          QStringLiteral("CREATE INDEX nominations_identity ON nominations (identity, status)"));
      Run(db_,
          QStringLiteral("CREATE TABLE intake_log (id %1, at TEXT NOT NULL, file_name TEXT NOT "
                         "NULL, sha256 TEXT, outcome TEXT NOT NULL, nomination_id BIGINT "
                         "REFERENCES nominations (id), reason TEXT)")
              .arg(id));
    }
    // Runs whatever the version, so part tables and columns the schema lists are added to an
    // existing database.
    CreateOrAddPartTables();
    // The version row is written only when it changes.
    if (version != kSchemaVersion)
      Run(db_, QStringLiteral("UPDATE office_schema SET version = ?"), {kSchemaVersion});
  } catch (...) {
    // Rolls the whole schema change back, then passes the error on.
    db_.rollback();
    throw;
  }
  if (!db_.commit())
    Fail(QStringLiteral("cannot write the schema: %1").arg(db_.lastError().text()));
}

void OfficeDatabase::CreateOrAddPartTables() {
  // Code columns are stored as BIGINT, each with a TEXT column for its text beside it.
  auto sqlType = [&](ColumnType type) {
    switch (type) {
      case ColumnType::Text:
        return QStringLiteral("TEXT");
      case ColumnType::Integer:
      case ColumnType::Code:
        return QStringLiteral("BIGINT");
      case ColumnType::Real:
        return postgres_ ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
      case ColumnType::Boolean:
        return QStringLiteral("BOOLEAN");
    }
    return QStringLiteral("TEXT");
  };
  // Read once; tables created in this loop are not in the list.
  const QStringList tables = db_.tables();
  for (const PartTable& table : PartTables()) {
    std::vector<std::pair<QString, QString>> columns;  // name, type
    for (const PartColumn& c : table.columns) {
      columns.emplace_back(c.key, sqlType(c.type));
      if (c.type == ColumnType::Code)
        columns.emplace_back(CodeTextColumn(c.key), QStringLiteral("TEXT"));
    }
    // A new table keys on nomination_id, with entry_no added for list parts.
    if (!tables.contains(table.part)) {
      QStringList defs;
      defs << QStringLiteral("nomination_id BIGINT NOT NULL REFERENCES nominations (id)");
      if (table.list) defs << QStringLiteral("entry_no INTEGER NOT NULL");
      for (const auto& [name, type] : columns) defs << Quoted(name) + u' ' + type;
      defs << (table.list ? QStringLiteral("PRIMARY KEY (nomination_id, entry_no)")
                          : QStringLiteral("PRIMARY KEY (nomination_id)"));
      Run(db_, QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(table.part), defs.join(u", ")), {},
          QStringLiteral("create the table ") + table.part);
      continue;
    }
    // An existing table only gains the columns it lacks; no column is dropped or retyped.
    const QSqlRecord present = db_.record(Quoted(table.part));
    for (const auto& [name, type] : columns)
      if (present.indexOf(name) < 0)
        Run(db_,
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(Quoted(table.part), Quoted(name), type),
            {}, QStringLiteral("add the column %1 to %2").arg(name, table.part));
  }
}

// Runs inside the caller's transaction; an empty hash or reason is stored as NULL.
void OfficeDatabase::Log(const QString& fileName, const QString& sha256, const QString& outcome,
                         const QVariant& nominationId, const QString& reason) {
  QSqlQuery& q =
      Prepared(QStringLiteral("INSERT INTO intake_log (at, file_name, sha256, outcome, "
                              "nomination_id, reason) VALUES (?, ?, "
                              "?, ?, ?, ?)"));
  for (const QVariant& v :
       {QVariant(NowUtc()), QVariant(fileName), sha256.isEmpty() ? QVariant() : QVariant(sha256),
        QVariant(outcome), nominationId, reason.isEmpty() ? QVariant() : QVariant(reason)})
    q.addBindValue(v);
  Exec(q, QStringLiteral("write the intake log"));
}

// A refusal is logged in a transaction of its own, with no nomination id.
void OfficeDatabase::LogRefusal(const QString& fileName, const QString& sha256,
                                const QString& reason) {
  if (!db_.transaction())
    Fail(QStringLiteral("cannot start a transaction: %1").arg(db_.lastError().text()));
  try {
    Log(fileName, sha256, QStringLiteral("refused"), QVariant(), reason);
  } catch (...) {
    db_.rollback();
    throw;
  }
  if (!db_.commit())
    Fail(QStringLiteral("cannot write the intake log: %1").arg(db_.lastError().text()));
}

std::set<QString> OfficeDatabase::KnownPackages() {
  std::set<QString> known;
  QSqlQuery q = Run(db_, QStringLiteral("SELECT sha256 FROM nominations"));
  while (q.next()) known.insert(q.value(0).toString());
  return known;
}

// Returns 0 when no nomination has that hash, and logs "present" in either case.
qint64 OfficeDatabase::LogPresent(const QString& fileName, const QString& sha256) {
  QSqlQuery q = Run(db_, QStringLiteral("SELECT id FROM nominations WHERE sha256 = ?"), {sha256},
                    QStringLiteral("look the package up"));
  const QVariant id = q.next() ? q.value(0) : QVariant();
  if (!db_.transaction())
    Fail(QStringLiteral("cannot start a transaction: %1").arg(db_.lastError().text()));
  try {
    Log(fileName, sha256, QStringLiteral("present"), id, QString());
  } catch (...) {
    db_.rollback();
    throw;
  }
  if (!db_.commit())
    Fail(QStringLiteral("cannot write the intake log: %1").arg(db_.lastError().text()));
  return id.toLongLong();
}

// Cached by the table's address, so each PartTable must stay at one address while the database
// lives; the column order here is the order InsertParts binds in.
QSqlQuery& OfficeDatabase::PartInsert(const PartTable& table) {
  QSqlQuery*& query = partInserts_[&table];
  if (!query) {
    QStringList names{QStringLiteral("nomination_id")};
    if (table.list) names << QStringLiteral("entry_no");
    for (const PartColumn& c : table.columns) {
      names << Quoted(c.key);
      if (c.type == ColumnType::Code) names << Quoted(CodeTextColumn(c.key));
    }
    query = &Prepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(Quoted(table.part), names.join(u", "), Placeholders(names.size())));
  }
  return *query;
}

void OfficeDatabase::InsertParts(qint64 id, const QJsonObject& root) {
  // Root keys that name no part table are skipped.
  for (auto it = root.begin(); it != root.end(); ++it) {
    const PartTable* table = FindPartTable(it.key());
    if (!table) continue;
    QSqlQuery& q = PartInsert(*table);
    auto insert = [&](const QJsonObject& values, int entry) {
      q.addBindValue(id);
      if (table->list) q.addBindValue(entry);
      for (const PartColumn& c : table->columns) {
        const QVariant v = ValueOf(values.value(c.key), c.type);
        q.addBindValue(v);
        if (c.type == ColumnType::Code) {
          // The text is NULL when the code is NULL or the code tables do not know it.
          const QString text = v.isNull() ? QString() : codes_.Text(c, v.toLongLong());
          q.addBindValue(text.isEmpty() ? QVariant() : QVariant(text));
        }
      }
      Exec(q, QStringLiteral("store the part ") + table->part);
    };
    if (table->list) {
      const QJsonArray entries = it.value().toArray();
      // Entries are numbered from 1; a value that is not an array stores no entries.
      for (qsizetype i = 0; i < entries.size(); ++i) insert(entries.at(i).toObject(), int(i + 1));
    } else {
      // A single part binds no entry number; the 0 is unused.
      insert(it.value().toObject(), 0);
    }
  }
}

OfficeDatabase::ImportResult OfficeDatabase::Import(const VerifiedPackage& package,
                                                    const QString& fileName) {
  // Used before storing and again after a failure; finish frees the cached query for its next use.
  auto present = [&]() -> qint64 {
    QSqlQuery& q = Prepared(QStringLiteral("SELECT id FROM nominations WHERE sha256 = ?"));
    q.addBindValue(package.sha256);
    Exec(q, QStringLiteral("look the package up"));
    const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return id;
  };
  if (!db_.transaction())
    Fail(QStringLiteral("cannot start a transaction: %1").arg(db_.lastError().text()));
  ImportResult result{Outcome::Imported};
  try {
    // A known package is only logged and committed, reporting its id and nothing superseded.
    if (const qint64 id = present()) {
      Log(fileName, package.sha256, QStringLiteral("present"), id, QString());
      if (!db_.commit()) Fail(QStringLiteral("cannot commit: %1").arg(db_.lastError().text()));
      return {Outcome::AlreadyPresent, id, 0};
    }
    const NominationSummary summary =
        SummarizeNomination(package.awardCode, package.awardYear, package.root);
    // The lock, keyed on the identity's hash text, lasts until the transaction ends, so two
    // imports of one nomination mark versions superseded one after the other.
    if (postgres_) {
      // Clerks importing versions of one nomination at once take turns.
      QSqlQuery& lock = Prepared(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"));
      lock.addBindValue(summary.identity);
      Exec(lock, QStringLiteral("lock the nomination"));
      lock.finish();
    }
    // The unit's text comes from the tRecommendUnit table; unknown codes store NULL.
    const QString unitText =
        summary.recommendUnitCode.isNull()
            ? QString()
            : codes_.Text(QStringLiteral("tRecommendUnit"), summary.recommendUnitCode.toLongLong());
    // The id of the new row comes back through RETURNING.
    QSqlQuery& insert = Prepared(QStringLiteral(
        "INSERT INTO nominations (award_type, award_year, identity, title, recommend_unit_code, "
        "recommend_unit_text, sha256, file_name, imported_at, status, submit_json, submit_doc) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'current', ?, ?) RETURNING id"));
    for (const QVariant& v :
         {QVariant(package.awardCode), QVariant(package.awardYear), QVariant(summary.identity),
          QVariant(summary.title), summary.recommendUnitCode,
          unitText.isEmpty() ? QVariant() : QVariant(unitText), QVariant(package.sha256),
          QVariant(fileName), QVariant(NowUtc()), QVariant(package.json), QVariant(package.doc)})
      insert.addBindValue(v);
    Exec(insert, QStringLiteral("store the nomination"));
    if (!insert.next()) Fail(QStringLiteral("the database gave no id for the nomination"));
    result.id = insert.value(0).toLongLong();
    insert.finish();

    // Every other current row with the same identity is marked; the new row is excluded by its id.
    // E.g. A current and B newly inserted: A becomes superseded with superseded_by B, and
    // superseded is 1.
    QSqlQuery& supersede = Prepared(QStringLiteral(
        "UPDATE nominations SET status = 'superseded', superseded_by = ? WHERE identity = ? AND "
        "status = 'current' AND id <> ?"));
    supersede.addBindValue(result.id);
    supersede.addBindValue(summary.identity);
    supersede.addBindValue(result.id);
    Exec(supersede, QStringLiteral("supersede the earlier versions"));
    result.superseded = supersede.numRowsAffected();

    InsertParts(result.id, package.root);
    Log(fileName, package.sha256, QStringLiteral("imported"), result.id,
        result.superseded
            ? QStringLiteral("superseding %1 earlier version(s)").arg(result.superseded)
            : QString());
  } catch (...) {
    // When the failed insert was a clash on sha256 because another connection stored the same
    // package, this reports it present; nothing is logged in that case.
    db_.rollback();
    // A clerk beside us may have imported the same package meanwhile.
    if (const qint64 id = present()) return {Outcome::AlreadyPresent, id, 0};
    throw;
  }
  // A failed commit is rolled back before the error is thrown.
  if (!db_.commit()) {
    const QString error = db_.lastError().text();
    db_.rollback();
    Fail(QStringLiteral("cannot commit the import: %1").arg(error));
  }
  return result;
}

std::vector<NominationRow> OfficeDatabase::List(const ListFilter& filter) {
  QString sql = QStringLiteral(
      "SELECT id, award_type, award_year, title, recommend_unit_code, recommend_unit_text, status, "
      "imported_at, file_name, sha256 FROM nominations WHERE 1 = 1");
  QVariantList values;
  // The comma operator adds the condition and its value together, keeping them in step.
  if (!filter.awardCode.isEmpty())
    sql += QStringLiteral(" AND award_type = ?"), values << filter.awardCode;
  // Year 0 means any year.
  if (filter.year) sql += QStringLiteral(" AND award_year = ?"), values << filter.year;
  if (!filter.status.isEmpty()) sql += QStringLiteral(" AND status = ?"), values << filter.status;
  if (!filter.unit.isEmpty()) {
    bool numeric = false;
    // A unit that parses as a number filters by code, e.g. "1001"; any other text filters by the
    // stored unit text.
    const qint64 code = filter.unit.toLongLong(&numeric);
    if (numeric)
      sql += QStringLiteral(" AND recommend_unit_code = ?"), values << code;
    else
      sql += QStringLiteral(" AND recommend_unit_text = ?"), values << filter.unit;
  }
  // Import order, since ids only grow.
  sql += QStringLiteral(" ORDER BY id");
  QSqlQuery q = Run(db_, sql, values, QStringLiteral("list the nominations"));
  std::vector<NominationRow> rows;
  while (q.next()) {
    NominationRow r;
    r.id = q.value(0).toLongLong();
    r.awardCode = q.value(1).toString();
    r.awardYear = q.value(2).toInt();
    r.title = q.value(3).toString();
    // A NULL unit code stays null rather than becoming 0.
    r.unitCode = q.value(4).isNull() ? QVariant() : QVariant(q.value(4).toLongLong());
    r.unitText = q.value(5).toString();
    r.status = q.value(6).toString();
    r.importedAt = q.value(7).toString();
    r.fileName = q.value(8).toString();
    r.sha256 = q.value(9).toString();
    rows.push_back(std::move(r));
  }
  return rows;
}

QByteArray OfficeDatabase::SubmitDoc(qint64 id) {
  QSqlQuery q = Run(db_, QStringLiteral("SELECT submit_doc FROM nominations WHERE id = ?"), {id},
                    QStringLiteral("read the nomination"));
  // An unknown id is an error, not an empty document.
  if (!q.next()) Fail(QStringLiteral("the database holds no nomination %1").arg(id));
  return q.value(0).toByteArray();
}

}  // namespace qelm::office
