// Importing packages into the office database, SQLite and PostgreSQL alike: a
// folder of good, damaged and hostile packages of all six award types; every
// good one present with its data, every bad one refused with its reason and
// kept in the intake log; a second import changing nothing; a newer version
// of a nomination superseding the older; the schema upgraded by the program.
#include "office/office_import.h"

#include "office/office_schema.h"
#include "office/testing/sample_packages.h"
#include "office_database_fixture.h"
#include "office_samples.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qelm::office {
namespace {

using namespace testing;

ListFilter WithStatus(const QString& status) {
  ListFilter filter;
  filter.status = status;
  return filter;
}

class OfficeImport : public OfficeDatabaseTest {
 protected:
  // A folder of the six samples in subfolders, the damaged packages, a file
  // that is no package, and a stray file that is not looked at.
  QString Inbox() {
    const QString inbox = dir_.filePath("inbox");
    for (const QString& award : AwardTypes())
      WriteFile(inbox + "/" + award + "/推荐书提交.kvxd", Sample(award));
    int i = 0;
    for (const Damaged& d : DamagedPackages())
      WriteFile(QString("%1/damaged/%2.kvxd").arg(inbox).arg(i++), d.package);
    WriteFile(inbox + "/hostile/noise.KVXD", QByteArray(4096, '\x45'));
    WriteFile(inbox + "/readme.txt", "not a package");
    return inbox;
  }
};

TEST_P(OfficeImport, AFolderOfGoodAndBadPackagesImportsOnceAndOnlyTheGoodOnes) {
  const QStringList files = FindPackages({Inbox()});
  ASSERT_EQ(files.size(), 6 + qsizetype(DamagedPackages().size()) + 1);
  OfficeDatabase db(url_);
  const ImportSummary first = ImportPackages(db, files, PackageSettings::Defaults(), Verifier(), 2);
  EXPECT_EQ(first.imported, 6);
  EXPECT_EQ(first.present, 0);
  EXPECT_EQ(first.superseded, 0);
  ASSERT_EQ(first.refused.size(), DamagedPackages().size() + 1);
  for (const Refusal& r : first.refused) {
    EXPECT_FALSE(r.reason.isEmpty()) << r.file.toStdString();
    EXPECT_FALSE(r.reason.contains(u'\n'));
  }

  // Every good one with its data: the list parts as numbered entries, the
  // codes beside their texts.
  const std::vector<NominationRow> rows = db.List({});
  ASSERT_EQ(rows.size(), 6u);
  for (const NominationRow& row : rows) {
    SCOPED_TRACE(row.awardCode.toStdString());
    EXPECT_EQ(row.awardYear, 2026);
    EXPECT_EQ(row.status, "current");
    EXPECT_FALSE(row.title.isEmpty());
    EXPECT_EQ(row.sha256, PackageSha256(Sample(row.awardCode)));
    EXPECT_EQ(row.unitText.isEmpty(), row.awardCode == "GZJ" || row.awardCode == "JCJ");
  }
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"awardInfo\" WHERE entry_no = 1"), 5);
  // An award beside the body that grants it: the body's code reads back as
  // the body, not as the award of its row.
  EXPECT_EQ(Count(db,
                  "SELECT COUNT(*) FROM \"awardInfo\" WHERE "
                  "\"awardInfoTypeName_text\" = '南宁市科学技术进步奖' AND "
                  "\"awardInfoUnit_text\" = '南宁市人民政府'"),
            5);
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"completePersonInfo\""), 3);
  EXPECT_EQ(Count(db,
                  "SELECT COUNT(*) FROM \"projectBasicInfo\" WHERE "
                  "\"projectBasicInfoRecommendUnit_text\" IS NOT NULL AND "
                  "\"projectBasicInfoNationalEconomy\" = 1 AND "
                  "\"projectBasicInfoNationalEconomy_text\" = '农、林、牧、渔业'"),
            3);
  EXPECT_EQ(Count(db,
                  "SELECT COUNT(*) FROM intake_log WHERE outcome = 'refused' AND reason LIKE "
                  "'%submit.doc is a HZJ nomination, submit.json a FMJ one%'"),
            1);

  // The same folder again changes nothing but the intake log.
  const ImportSummary second =
      ImportPackages(db, files, PackageSettings::Defaults(), Verifier(), 2);
  EXPECT_EQ(second.imported, 0);
  EXPECT_EQ(second.present, 6);
  EXPECT_EQ(second.refused.size(), first.refused.size());
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM nominations"), 6);
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"awardInfo\""),
            Count(db, "SELECT COUNT(*) FROM \"awardInfo\" WHERE entry_no = 1"));
}

TEST_P(OfficeImport, ANewerVersionSupersedesTheOlderWhichStaysAsHistory) {
  const QByteArray first = Sample("JCJ");
  const QByteArray revised = ReplacedInPackage(first, "第一段", "第壹段");
  const QByteArray other =
      ReplacedInPackage(first, SubjectText(first), SubjectVariant(SubjectText(first), 17));
  WriteFile(dir_.filePath("a/1.kvxd"), first);
  WriteFile(dir_.filePath("a/2.kvxd"), revised);
  WriteFile(dir_.filePath("a/3.kvxd"), other);
  OfficeDatabase db(url_);
  const ImportSummary s = ImportPackages(db, FindPackages({dir_.filePath("a")}),
                                         PackageSettings::Defaults(), Verifier());
  EXPECT_EQ(s.imported, 3);
  EXPECT_EQ(s.superseded, 1);
  EXPECT_TRUE(s.refused.empty()) << s.refused[0].reason.toStdString();
  const std::vector<NominationRow> current = db.List(WithStatus("current"));
  ASSERT_EQ(current.size(), 2u);
  EXPECT_EQ(current[0].sha256, PackageSha256(revised));
  EXPECT_EQ(current[1].sha256, PackageSha256(other));
  const std::vector<NominationRow> history = db.List(WithStatus("superseded"));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].sha256, PackageSha256(first));
  EXPECT_EQ(Count(db, "SELECT superseded_by FROM nominations WHERE status = 'superseded'"),
            current[0].id);
  // The old version's package is kept whole.
  EXPECT_EQ(db.SubmitDoc(history[0].id), FilesOf(first).doc);
}

// A verifier that dies, or takes longer than it may, fails the package it was
// judging, with one line, and leaves nothing of it in the database; the next
// package gets a new worker.
TEST_P(OfficeImport, AWorkerThatCrashesOrHangsRefusesItsPackageAndImportsNothingOfIt) {
  WriteFile(dir_.filePath("a/1.kvxd"), Sample("FMJ"));
  WriteFile(dir_.filePath("a/2.kvxd"), Sample("HZJ"));
  OfficeDatabase db(url_);
  const VerifierCommand crashing{"/bin/sh", {"-c", "kill -SEGV $$"}};
  const ImportSummary s = ImportPackages(db, FindPackages({dir_.filePath("a")}),
                                         PackageSettings::Defaults(), crashing, 1);
  EXPECT_EQ(s.imported, 0);
  ASSERT_EQ(s.refused.size(), 2u);
  for (const Refusal& r : s.refused)
    EXPECT_TRUE(
        r.reason.startsWith("cannot be verified: its verifier stopped (killed by signal 11"))
        << r.reason.toStdString();
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM nominations"), 0);
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM \"awardInfo\""), 0);
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM intake_log WHERE outcome = 'refused'"), 2);

  // A worker that never answers is stopped at its time limit.
  const VerifierCommand hanging{"/bin/sh", {"-c", "exec sleep 60"}, std::chrono::milliseconds(300)};
  const ImportSummary hung = ImportPackages(db, FindPackages({dir_.filePath("a")}),
                                            PackageSettings::Defaults(), hanging, 2);
  ASSERT_EQ(hung.refused.size(), 2u);
  EXPECT_EQ(hung.refused[0].reason,
            "cannot be verified: its verifier took longer than 0.3 s and was stopped");
  EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM nominations"), 0);

  // The same packages with a sound worker import whole.
  const ImportSummary again = ImportPackages(db, FindPackages({dir_.filePath("a")}),
                                             PackageSettings::Defaults(), Verifier(), 1);
  EXPECT_EQ(again.imported, 2);
}

TEST_P(OfficeImport, AnOlderSchemaIsUpgradedAndANewerOneRefused) {
  {
    OfficeDatabase db(url_);
    EXPECT_EQ(db.schemaVersion(), kSchemaVersion);
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec("DROP TABLE \"workHistory\""));
    ASSERT_TRUE(q.exec("ALTER TABLE \"awardInfo\" DROP COLUMN \"awardInfoRank\""));
  }
  {
    OfficeDatabase db(url_);  // what the profiles ask for is there again
    EXPECT_TRUE(db.db().tables().contains("workHistory"));
    EXPECT_GE(db.db()
                  .record(db.db().driver()->escapeIdentifier("awardInfo", QSqlDriver::TableName))
                  .indexOf("awardInfoRank"),
              0);
    QSqlQuery(db.db()).exec(
        QString("UPDATE office_schema SET version = %1").arg(kSchemaVersion + 1));
  }
  try {
    OfficeDatabase db(url_);
    ADD_FAILURE() << "a newer schema was opened";
  } catch (const OfficeDatabaseError& e) {
    EXPECT_TRUE(QString(e.what()).contains("made by a newer program")) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, OfficeImport, ::testing::Values("sqlite", "postgresql"),
                         BackendName);

}  // namespace
}  // namespace qelm::office
