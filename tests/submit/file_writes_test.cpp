// Every kind of file the program writes goes through the one atomic writer: a
// failure at any step of the write is one line, leaves the old file as it was
// and no temporary copy behind; a failure after the rename says so with the
// new file in place. Then the same on a real full disk (a small tmpfs).
#include "addin/addin_main.h"
#include "complete_nomination.h"
#include "files/atomic_file.h"
#include "files/scratch_file.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "office/package_decode.h"
#include "submit/kvx_part.h"
#include "submit/package_transform.h"
#include "submit/submission_zip.h"
#include "support/file_bytes.h"
#include "support/qt_printers.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/automation_error.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace qelm {
namespace {

using files::SaveStep;
using testing::Bytes;
using testing::Put;

// The temporary copies left in a folder.
QStringList Copies(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.qelm-save-*")},
                                QDir::Files | QDir::Hidden | QDir::System);
}

// One kind of file: where it goes, and the call that writes it, returning the
// one line of its failure (empty on success).
struct Kind {
  const char* name;
  QString target;
  std::function<QString()> write;
};

template <class Error>
QString LineOf(const std::function<void()>& call,
               const std::function<QString(const Error&)>& line = {}) {
  try {
    call();
  } catch (const Error& e) {
    return line ? line(e) : QString::fromUtf8(e.what());
  }
  return {};
}

class FileWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = dir_.filePath(templates::NominationFileName());
    templates::CreateNomination("ZRJ", doc_, "2026");
    InitiaMain(dir_.path(), templates::NominationFileName(), "ZRJ", 2026);
    QDir().mkpath(dir_.filePath("desk"));
    QDir().mkpath(dir_.filePath("out"));
    Put(dir_.filePath("submit.json"), "{\"root\": {}}");
    Put(dir_.filePath("submit.doc"), Bytes(doc_));
    zip_ = dir_.filePath("desk/推荐书提交.zip");
    WriteSubmissionZip(zip_, dir_.filePath("submit.json"), dir_.filePath("submit.doc"));
    Put(dir_.filePath("a.kvxd"), EncodePackage(Bytes(zip_), PackageSettings::Defaults()));
  }
  void TearDown() override { word::RunningWord().Documents()->Open(doc_)->Close(); }

  std::vector<Kind> Kinds() {
    const QString data = dir_.filePath("ZRJ.json");
    const QString package = dir_.filePath("desk/推荐书提交.kvxd");
    const QString zip = dir_.filePath("desk/second.zip");
    const QString decoded = dir_.filePath("out/submit.json");
    return {
        {"nomination", doc_,
         [this] {
           return LineOf<word::AutomationError>([this] {
             auto doc = word::RunningWord().Documents()->Open(doc_);
             doc->Tables()->Item(1)->Cell(1, 1)->Range()->SetText(QStringLiteral("改"));
             doc->Save();
           });
         }},
        {"data file", data,
         [data] {
           return LineOf<files::FileWriteError>(
               [data] { TKVXPartManager(Ctx().ProfileInfoStr).GenerateJsonFile(data); });
         }},
        {"submission zip", zip,
         [this, zip] {
           return LineOf<SubmissionZipError>([this, zip] {
             WriteSubmissionZip(zip, dir_.filePath("submit.json"), dir_.filePath("submit.doc"));
           });
         }},
        {"package", package,
         [this, package] {
           return LineOf<PackageWriteError>(
               [this, package] { EncodeSubmitFile(zip_, package, PackageSettings::Defaults()); },
               [](const PackageWriteError& e) {
                 return QString::fromUtf8(e.what()) + QStringLiteral(" ") + e.reason;
               });
         }},
        {"decoded file", decoded,
         [this] {
           const office::DecodeResult r = office::DecodePackageInto(
               dir_.filePath("a.kvxd"), dir_.filePath("out"), PackageSettings::Defaults());
           return r.verdict == office::PackageVerdict::Unreadable ? r.line : QString();
         }},
    };
  }

  ScopedUi quiet_{std::make_unique<RecordingUiService>()};
  QTemporaryDir dir_;
  QString doc_, zip_;
};

TEST_F(FileWrites, EveryKindFailingAtEveryStepSaysSoInOneLineAndKeepsTheOldFile) {
  const struct {
    SaveStep step;
    int error;
  } steps[] = {{SaveStep::Create, EACCES}, {SaveStep::Write, ENOSPC}, {SaveStep::Sync, EIO},
               {SaveStep::Close, EDQUOT},  {SaveStep::Rename, EXDEV}, {SaveStep::SyncFolder, EIO}};
  for (const Kind& kind : Kinds()) {
    const QString name = QFileInfo(kind.target).fileName();
    const QString folder = QFileInfo(kind.target).absolutePath();
    if (kind.target != doc_) Put(kind.target, "the old file");
    for (const auto& s : steps) {
      SCOPED_TRACE(std::string(kind.name) + ", step " + std::to_string(int(s.step)));
      const QByteArray old = Bytes(kind.target);
      int asked = 0;
      const files::SaveFaultHook previous =
          files::SetSaveFaultHook([&](SaveStep step, const QString& copy) {
            if (!QFileInfo(copy).fileName().startsWith(u'.' + name + u'.')) return 0;
            ++asked;
            return step == s.step ? s.error : 0;
          });
      const QString line = kind.write();
      files::SetSaveFaultHook(previous);
      EXPECT_GT(asked, 0);
      EXPECT_FALSE(line.isEmpty());
      EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
      EXPECT_TRUE(line.contains(QString::fromLocal8Bit(std::strerror(s.error))))
          << line.toStdString();
      EXPECT_EQ(Copies(folder), QStringList());
      if (s.step == SaveStep::SyncFolder) {
        EXPECT_NE(Bytes(kind.target), old);  // in place, but not confirmed: said so
        EXPECT_TRUE(line.contains("not confirmed")) << line.toStdString();
        if (kind.target != doc_) Put(kind.target, "the old file");
      } else {
        EXPECT_EQ(Bytes(kind.target), old);
      }
    }
    // And without a fault, the file is written.
    EXPECT_EQ(kind.write(), QString()) << kind.name;
    EXPECT_NE(Bytes(kind.target), "the old file") << kind.name;
  }
}

TEST(AtomicFile, WritesPiecesKeepsTheModeOfTheFileItReplacesAndDiscardsAnUnfinishedOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath("f");
  Put(path, "old");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  const QFile::Permissions mode = QFile::permissions(path);
  {
    files::AtomicFile file(path);
    file.Write("new ");
    file.Write("bytes");
    EXPECT_EQ(Copies(dir.path()).size(), 1);
    EXPECT_EQ(Bytes(path), "old");
    const files::FileIdentity id = file.Commit();
    EXPECT_EQ(id, files::FileIdentity::Of(path));
  }
  EXPECT_EQ(Bytes(path), "new bytes");
  EXPECT_EQ(QFile::permissions(path), mode);
  {
    files::AtomicFile abandoned(path);
    abandoned.Write("half");
  }
  EXPECT_EQ(Bytes(path), "new bytes");
  EXPECT_EQ(Copies(dir.path()), QStringList());
  Put(dir.filePath(".f.qelm-save-Ab12Cd"), "left by a kill");
  Put(dir.filePath(".g.qelm-save-Ab12Cd"), "another file's");
  EXPECT_EQ(files::RemoveStaleSaveCopies(path), 1);
  EXPECT_EQ(Copies(dir.path()), QStringList({".g.qelm-save-Ab12Cd"}));
}

// A scratch copy (the office's copy of a submitted document, opened only to
// be checked) is written with every write checked, but neither synced nor
// renamed: a failure at any of its steps is one line and leaves no file.
TEST(ScratchFile, EveryWriteIsCheckedAndAFailureLeavesNoFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("submit.doc");
  for (const SaveStep failing : {SaveStep::Create, SaveStep::Write, SaveStep::Close}) {
    SCOPED_TRACE(int(failing));
    const files::SaveFaultHook previous = files::SetSaveFaultHook(
        [&](SaveStep step, const QString&) { return step == failing ? ENOSPC : 0; });
    const QString line =
        LineOf<files::FileWriteError>([&] { files::WriteScratchFile(path, "doc"); });
    files::SetSaveFaultHook(previous);
    EXPECT_TRUE(line.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << line.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
  }
  files::WriteScratchFile(path, "doc");
  EXPECT_EQ(Bytes(path), "doc");
  EXPECT_EQ(QFile::permissions(path) & ~QFile::Permissions(0x0F00),
            QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_THROW(files::WriteScratchFile(path, "another"), files::FileWriteError);
  EXPECT_EQ(Bytes(path), "doc");
}

// A new nomination is made whole beside its place and then given its name: a
// failure at any step of any of its writes says why in one line and leaves no
// nomination and nothing hidden, also none of what a killed maker left.
TEST(NewNomination, FailingAtAnyStepLeavesNoNominationAndNothingBehind) {
  QTemporaryDir dir;
  const QString doc = dir.filePath(templates::NominationFileName());
  const QString killed = dir.filePath(".推荐书.docx.qelm-new-Ab12Cd");
  ASSERT_TRUE(QDir().mkpath(killed));
  Put(killed + "/推荐书.docx", "half a nomination");
  const auto hidden = [&] {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression("^\\."));
  };
  int failing = 1;
  for (;; ++failing) {
    SCOPED_TRACE("failing step " + std::to_string(failing));
    int asked = 0;
    SaveStep failed{};
    const files::SaveFaultHook previous =
        files::SetSaveFaultHook([&](SaveStep step, const QString&) {
          // A kill at any step before the last leaves no nomination.
          if (QFileInfo::exists(doc)) {
            EXPECT_EQ(step, SaveStep::SyncFolder);
          }
          if (++asked != failing) return 0;
          failed = step;
          return EIO;
        });
    QString line;
    try {
      templates::CreateNomination("ZRJ", doc, "2026");
    } catch (const std::exception& e) {
      line = QString::fromUtf8(e.what());
    }
    files::SetSaveFaultHook(previous);
    if (asked < failing) {  // every step has failed once: now it is made
      EXPECT_EQ(line, QString());
      break;
    }
    EXPECT_TRUE(line.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << line.toStdString();
    EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
    EXPECT_EQ(hidden(), QStringList());
    if (failed == SaveStep::SyncFolder && QFileInfo::exists(doc)) {  // named, not confirmed
      EXPECT_TRUE(line.contains("not confirmed")) << line.toStdString();
      QFile::remove(doc);
    }
    EXPECT_FALSE(QFileInfo::exists(doc));
  }
  EXPECT_GT(failing, 10);  // the template, its edit and the naming: each through the writer
  EXPECT_EQ(hidden(), QStringList());
  auto made = word::RunningWord().Documents()->Open(doc);
  EXPECT_EQ(made->Variables()->Item(QStringLiteral("AwardYear"))->Value(), "2026");
  made->Close();
  // And never over a file that is there.
  const QByteArray before = Bytes(doc);
  EXPECT_THROW(templates::CreateNomination("ZRJ", doc, "2026"), std::runtime_error);
  EXPECT_EQ(Bytes(doc), before);
}

// Runs `script` as root of its own user and mount namespaces, where it may
// mount a tmpfs; false when the system allows no such namespace.
bool RunInOwnNamespace(const QString& script, const QStringList& args) {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty()) return false;
  QProcess p;
  p.start(unshare,
          QStringList{"--user", "--map-root-user", "--mount", "bash", "-c", script, "-"} + args);
  p.waitForFinished(300000);
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

qint64 KiB(qint64 bytes) { return (bytes + 4095) / 4096 * 4; }  // in whole pages

TEST(FullDisk, CheckNewAndSubmitThatCannotFinishSayWhyInOneLineAndLeaveNoCutFile) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QTemporaryDir dir;
  const QString work = dir.filePath("work");
  QDir().mkpath(work);
  const QString doc = QDir(work).filePath(templates::NominationFileName());
  templates::CreateNomination("ZRJ", doc, "2026");
  InitiaMain(work, templates::NominationFileName(), "ZRJ", 2026);
  testing::FillCompleteNomination();
  word::RunningWord().Documents()->Open(doc)->Close();
  Put(dir.filePath("password"), "Geheim 1\n");
  for (const char* folder : {"small", "desk", "out"}) QDir().mkpath(dir.filePath(folder));
  const qint64 docSize = QFileInfo(doc).size();

  // check, new: the nomination on a tmpfs that holds it and nothing more.
  // submit: a desktop that holds the zip but not the package beside it.
  const QString script = QStringLiteral(R"SH(
    set -u
    small=$1 desk=$2 out=$3 doc=$4 qelm=$5 smallKiB=$6 deskKiB=$7 password=$8
    mount -t tmpfs -o size=${smallKiB}k tmpfs "$small" || exit 1
    mount -t tmpfs -o size=${deskKiB}k tmpfs "$desk" || exit 1
    cp "$doc" "$small/" || exit 1
    "$qelm" check "$small/$(basename "$doc")" >"$out/check.out" 2>"$out/check.err"
    echo $? >"$out/check.rc"
    ls -A "$small" >"$out/check.ls"
    cp "$small/ZRJ.json" "$out/" 2>/dev/null
    "$qelm" new ZRJ "$small/new" >"$out/new.out" 2>"$out/new.err"
    echo $? >"$out/new.rc"
    ls -A "$small/new" >"$out/new.ls" 2>/dev/null
    printf 'the old package' >"$desk/推荐书提交.kvxd"
    "$qelm" submit "$doc" --desktop "$desk" --password-file "$password" >"$out/submit.out" 2>"$out/submit.err"
    echo $? >"$out/submit.rc"
    ls -A "$desk" >"$out/submit.ls"
    cp "$desk/推荐书提交.kvxd" "$out/package"
    exit 0)SH");
  if (!RunInOwnNamespace(script, {dir.filePath("small"), dir.filePath("desk"), dir.filePath("out"),
                                  doc, QStringLiteral(QELM_BINARY), QString::number(KiB(docSize)),
                                  QString::number(KiB(docSize * 3 / 2)), dir.filePath("password")}))
    GTEST_SKIP() << "no tmpfs can be mounted in a namespace of our own here";
  const QString out = dir.filePath("out/");
  EXPECT_EQ(Bytes(out + "check.rc").trimmed(), "1");
  const QString checkError = QString::fromUtf8(Bytes(out + "check.err")).trimmed();
  EXPECT_TRUE(checkError.contains("No space left on device")) << checkError.toStdString();
  EXPECT_FALSE(checkError.contains(u'\n')) << checkError.toStdString();
  EXPECT_EQ(Bytes(out + "check.ls"), templates::NominationFileName().toUtf8() + "\n");
  EXPECT_FALSE(QFile::exists(out + "ZRJ.json"));
  // A new nomination where there is no room for it: none at all.
  EXPECT_EQ(Bytes(out + "new.rc").trimmed(), "1");
  const QString newError = QString::fromUtf8(Bytes(out + "new.err")).trimmed();
  EXPECT_TRUE(newError.contains("No space left on device")) << newError.toStdString();
  EXPECT_FALSE(newError.contains(u'\n')) << newError.toStdString();
  EXPECT_EQ(Bytes(out + "new.ls"), "");

  EXPECT_EQ(Bytes(out + "submit.rc").trimmed(), "1");
  const QString submitError = QString::fromUtf8(Bytes(out + "submit.err")).trimmed();
  EXPECT_TRUE(submitError.contains("No space left on device")) << submitError.toStdString();
  EXPECT_FALSE(submitError.contains(u'\n')) << submitError.toStdString();
  EXPECT_EQ(Bytes(out + "submit.ls"), "推荐书提交.kvxd\n");
  EXPECT_EQ(Bytes(out + "package"), "the old package");
}

}  // namespace
}  // namespace qelm
