// The office's database tests run against SQLite always and against the
// PostgreSQL server that scripts/with_postgres starts (QELM_TEST_POSTGRES_URL).
// Without that server a PostgreSQL case skips, except in CI (CI=true), where
// it fails: the suite must never pass there without having run it.
#pragma once

#include "office/office_database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qelm::office::testing {

class OfficeDatabaseTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QLatin1String(GetParam()) == QLatin1String("sqlite")) {
      url_ = "sqlite:" + dir_.filePath("office.sqlite");
      return;
    }
    url_ = qEnvironmentVariable("QELM_TEST_POSTGRES_URL");
    if (url_.isEmpty()) {
      if (qEnvironmentVariable("CI") == QLatin1String("true"))
        FAIL() << "QELM_TEST_POSTGRES_URL is not set: run the tests through scripts/with_postgres";
      GTEST_SKIP() << "no PostgreSQL server (run through scripts/with_postgres)";
    }
    // Each case starts from an empty database.
    OfficeDatabase db(url_);
    QSqlQuery(db.db()).exec("DROP SCHEMA public CASCADE");
    QSqlQuery(db.db()).exec("CREATE SCHEMA public");
  }

  // A number the database gives for a query without parameters.
  qint64 Count(OfficeDatabase& db, const QString& sql) {
    QSqlQuery q(db.db());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    return q.next() ? q.value(0).toLongLong() : -1;
  }

  QTemporaryDir dir_;
  QString url_;
};

inline std::string BackendName(const ::testing::TestParamInfo<const char*>& info) {
  return info.param;
}

}  // namespace qelm::office::testing
