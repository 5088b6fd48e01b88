// qelm submit and unprotect as a script uses them: a submitted nomination
// refuses changes until it is unprotected with its password.
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "host/recording_ui_service.h"
#include "qelm_command.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::Qelm;

TEST(SubmitCommand, ASubmittedNominationRefusesChangesUntilItIsUnprotected) {
  // A recording UI, so that nothing in the test shows a dialog.
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  const QString doc = dir.filePath(templates::NominationFileName());
  templates::CreateNomination("JBJ", doc, "2026");
  InitiaMain(dir.path(), templates::NominationFileName(), "JBJ", 2026);
  testing::FillCompleteNomination();
  // The nomination is closed in Word before separate qelm processes open the file.
  word::RunningWord().Documents()->Open(doc)->Close();

  // Mismatched entries on a terminal are not possible through a pipe: the
  // password comes from standard input's first line; a blank one is refused.
  const CommandRun blank = Qelm({"submit", doc, "--desktop", dir.filePath("desk")}, "  \n");
  EXPECT_EQ(blank.exitCode, 1);
  EXPECT_TRUE(blank.err.contains("请输入密码")) << blank.err.toStdString();
  EXPECT_EQ(QDir(dir.filePath("desk")).entryList(QDir::Files), QStringList());

  ASSERT_EQ(Qelm({"submit", doc, "--desktop", dir.filePath("desk")}, "p@ss\n").exitCode, 0);
  // The notice each refused command prints on stderr while the nomination is protected.
  const QString notice = "文档受到保护，请先”解除保护“";
  const CommandRun field = Qelm({"field", doc, "bProjectName", "杂交水稻"});
  EXPECT_EQ(field.exitCode, 1);
  EXPECT_TRUE(field.err.contains(notice)) << field.err.toStdString();
  QFile values(dir.filePath("values.json"));
  // A minimal JSON file for the write commands; it is refused while protected and accepted after
  // unprotecting.
  values.open(QIODevice::WriteOnly), values.write("{}"), values.close();
  const CommandRun write =
      Qelm({"write", doc, "projectRecommendUnitSuggestion", values.fileName()});
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_TRUE(write.err.contains(notice)) << write.err.toStdString();
  // A second submit on a protected nomination is refused with the same notice, whatever password
  // it is given.
  const CommandRun again = Qelm({"submit", doc, "--desktop", dir.filePath("desk")}, "other\n");
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(again.err.contains(notice));

  // A trailing space makes the password differ, so unprotect fails and the nomination stays
  // protected.
  const CommandRun wrong = Qelm({"unprotect", doc}, "p@ss \n");
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_TRUE(wrong.err.contains("密码错误")) << wrong.err.toStdString();
  EXPECT_EQ(Qelm({"field", doc, "bProjectName", "杂交水稻"}).exitCode, 1);
  const CommandRun right = Qelm({"unprotect", doc}, "p@ss\n");
  EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
  // After the right password, both write and field succeed.
  EXPECT_EQ(Qelm({"write", doc, "projectRecommendUnitSuggestion", values.fileName()}).exitCode, 0);
  EXPECT_EQ(Qelm({"field", doc, "bProjectName", "杂交水稻"}).exitCode, 0);
}

}  // namespace
}  // namespace qelm
