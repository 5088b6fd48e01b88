// qelm read, write, field and check on a new nomination, as a script uses them.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "support/qt_printers.h"

namespace {

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};

class NominationCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Qelm({"new", "JBJ", dir_.path()}).exitCode, 0);
    doc_ = QDir(dir_.path()).filePath("推荐书.docx");
  }
  // `qelm args`, or `prefix qelm args` when a prefix is given (another user, a namespace).
  CommandRun Qelm(const QStringList& args, const QStringList& prefix = {}) {
    QProcess process;
    if (prefix.isEmpty())
      process.start(QStringLiteral(QELM_BINARY), args);
    else
      process.start(prefix[0], prefix.mid(1) + QStringList{QStringLiteral(QELM_BINARY)} + args);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  QString File(const QString& name, const QByteArray& json) {
    const QString path = QDir(dir_.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(json);
    return path;
  }

  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // A part file of `count` empty values.
  static QByteArray ManyValues(int count) {
    QByteArray json = "{";
    for (int i = 0; i < count; ++i)
      json += (i ? ",\"v" : "\"v") + QByteArray::number(i) + "\":\"\"";
    return json + "}";
  }

  QTemporaryDir dir_;
  QString doc_;
};

TEST_F(NominationCommands, WrittenPartsReadBackAndTheCheckReportsTheRest) {
  const QString opinion =
      File("opinion.json", R"({"projectRecommendUnitSuggestionWantedAwardGrade": "一等奖",
                                                   "projectRecommendUnitSuggestionContent": "同意\r\n推荐"})");
  ASSERT_EQ(Qelm({"write", doc_, "projectRecommendUnitSuggestion", opinion}).exitCode, 0);
  ASSERT_EQ(Qelm({"field", doc_, "bProjectName", "杂交水稻"}).exitCode, 0);

  const CommandRun readBack = Qelm({"read", doc_, "projectRecommendUnitSuggestion"});
  ASSERT_EQ(readBack.exitCode, 0) << readBack.err.toStdString();
  const QJsonObject values = QJsonDocument::fromJson(readBack.out.toUtf8()).object();
  EXPECT_EQ(values.value("projectRecommendUnitSuggestionWantedAwardGrade").toString(), "一等奖");
  EXPECT_EQ(values.value("projectRecommendUnitSuggestionContent").toString(), "同意\r推荐");

  const CommandRun check = Qelm({"check", doc_});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.startsWith("项目基本情况页中内容没有填写完整\n"))
      << check.out.toStdString();
  EXPECT_FALSE(check.out.contains("推荐单位意见没有填写"));
  QFile data(QDir(dir_.path()).filePath("JBJ.json"));
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  const QJsonObject root =
      QJsonDocument::fromJson(data.readAll().mid(3)).object().value("root").toObject();
  EXPECT_EQ(root.value("projectRecommendUnitSuggestion")
                .toObject()
                .value("projectRecommendUnitSuggestionWantedAwardGrade")
                .toString(),
            "一等奖");
  EXPECT_TRUE(root.value("projectBasicInfo").isNull());
}

TEST_F(NominationCommands, RefusalsNameWhatIsWrong) {
  struct Case {
    QStringList args;
    QString error;
  };
  const QString serial = File("serial.json", R"({"awardInfoID1": "1"})");
  const QString unknown = File("unknown.json", R"({"awardInfoColour1": "红"})");
  const QString level =
      File("level.json", R"({"projectRecommendUnitSuggestionWantedAwardGrade": "三等奖"})");
  QFile original(doc_);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray before = original.readAll();
  original.close();
  // What a dialog would not let through is refused, before the nomination is touched.
  const struct {
    const char* part;
    QByteArray json;
    QString error;
  } refused[] = {
      {"awardInfo", R"({"awardInfoItemName26": "第二十六项"})", "awardInfoItemName26"},
      {"awardInfo", R"({"awardInfoItemName": "无编号"})", "awardInfoItemName"},
      {"jbjProjectSummary", R"({"textPagesContent1": "编号"})", "textPagesContent1"},
      {"awardInfo", "{\"awardInfoItemName1\": \"" + QByteArray("长").repeated(36) + "\"}", "35"},
      {"RecommendEtcInfo",
       R"({"projectBasicInfoIntroduction": "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11"})", "10 lines"},
      {"completePersonInfo", R"({"completePersonName1": "张三", "completePersonSex1": "未知"})",
       "未知"},
      {"completePersonInfo", R"({"completePersonName13": "第十三人"})", "completePersonName13"},
      {"awardInfo", R"({"awardInfoTypeNameExtra1": "无此奖项"})", "无此奖项"},
  };
  for (const auto& r : refused) {
    const CommandRun run = Qelm({"write", doc_, r.part, File("refused.json", r.json)});
    EXPECT_NE(run.exitCode, 0) << r.json.toStdString();
    EXPECT_TRUE(run.err.contains(r.error)) << r.json.toStdString() << ": " << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
  }
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), before);
  for (const Case& c :
       {Case{{"write", doc_, "awardInfo", serial}, "awardInfoID1"},
        Case{{"write", doc_, "5", unknown}, "awardInfoColour1"},
        Case{{"write", doc_, "projectRecommendUnitSuggestion", level}, "三等奖"},
        Case{{"read", doc_, "noSuchPart"}, "noSuchPart"},
        Case{{"field", doc_, "bNoSuchField", "x"}, "bNoSuchField"},
        Case{{"check", QDir(dir_.path()).filePath("missing.docx")}, "missing.docx"}}) {
    const CommandRun r = Qelm(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
  }
}

TEST_F(NominationCommands, TwoWritersStartedTogetherBothLandOrOneIsRefusedClearly) {
  const QString opinion =
      File("opinion.json", R"({"projectRecommendUnitSuggestionContent": "同意推荐"})");
  const QString summary = File("summary.json", R"({"textPagesContent": "项目简介文字"})");
  QProcess first, second;
  first.start(QStringLiteral(QELM_BINARY),
              {"write", doc_, "projectRecommendUnitSuggestion", opinion});
  second.start(QStringLiteral(QELM_BINARY), {"write", doc_, "jbjProjectSummary", summary});
  ASSERT_TRUE(first.waitForFinished(120000) && second.waitForFinished(120000));
  const struct {
    QProcess* writer;
    const char* part;
    const char* value;
  } writers[] = {{&first, "projectRecommendUnitSuggestion", "同意推荐"},
                 {&second, "jbjProjectSummary", "项目简介文字"}};
  for (const auto& w : writers) {
    const CommandRun read = Qelm({"read", doc_, w.part});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    if (w.writer->exitCode() == 0) {
      EXPECT_TRUE(read.out.contains(QString::fromUtf8(w.value)))
          << w.part << ": " << read.out.toStdString();
    } else {
      const QString err = QString::fromUtf8(w.writer->readAllStandardError());
      EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
      EXPECT_TRUE(err.contains("is open in another window")) << err.toStdString();
    }
  }
  EXPECT_EQ(QDir(dir_.path()).entryList({".*"}, QDir::Files | QDir::Hidden),
            QStringList());  // no lock or copy left
}

// The part file is read before the nomination's lock is taken: a writer still
// reading a large one (here a pipe that has not given its bytes yet) keeps no
// reader or other writer waiting.
TEST_F(NominationCommands, AWriterStillReadingItsPartFileKeepsNoOneWaiting) {
  const QString pipe = QDir(dir_.path()).filePath("slow.json");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // Held open for writing here, so that the writer's read waits for bytes.
  const int end = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(end, 0);
  QProcess slow;
  slow.start(QStringLiteral(QELM_BINARY), {"write", doc_, "projectRecommendUnitSuggestion", pipe});
  ASSERT_TRUE(slow.waitForStarted());
  // Once the pipe is among its open files, the writer is at the read.
  const QString fds = QStringLiteral("/proc/%1/fd").arg(slow.processId());
  const auto opened = [&] {
    for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::System | QDir::NoDotAndDotDot))
      if (fd.symLinkTarget() == pipe) return true;
    return false;
  };
  QDeadlineTimer patience(60000);
  while (!opened() && slow.state() == QProcess::Running && !patience.hasExpired())
    QThread::msleep(10);
  ASSERT_TRUE(opened()) << QString::fromUtf8(slow.readAllStandardError()).toStdString();

  const CommandRun read = Qelm({"read", doc_, "projectRecommendUnitSuggestion"});
  EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
  const CommandRun other = Qelm({"write", doc_, "jbjProjectSummary",
                                 File("summary.json", R"({"textPagesContent": "项目简介文字"})")});
  EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();

  const QByteArray json = R"({"projectRecommendUnitSuggestionContent": "同意推荐"})";
  ASSERT_EQ(::write(end, json.constData(), size_t(json.size())), json.size());
  ::close(end);
  ASSERT_TRUE(slow.waitForFinished(120000));
  EXPECT_EQ(slow.exitCode(), 0) << QString::fromUtf8(slow.readAllStandardError()).toStdString();
  EXPECT_TRUE(Qelm({"read", doc_, "projectRecommendUnitSuggestion"}).out.contains("同意推荐"));
  EXPECT_TRUE(Qelm({"read", doc_, "jbjProjectSummary"}).out.contains("项目简介文字"));
}

// `field` and `write` (of the part file `partFile`) of a nomination that may
// not be changed: each refused in one line.
void ExpectEveryWriterRefused(const QString& doc, const QString& partFile,
                              const std::function<CommandRun(const QStringList&)>& run) {
  for (const QStringList& change :
       {QStringList{"field", doc, "bProjectName", "x"},
        QStringList{"write", doc, "projectRecommendUnitSuggestion", partFile}}) {
    const CommandRun refused = run(change);
    EXPECT_NE(refused.exitCode, 0) << change.join(' ').toStdString();
    EXPECT_EQ(refused.err.count(u'\n'), 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("is read-only")) << refused.err.toStdString();
  }
}

// What a user who may not write where the nomination lies can do: read it,
// see its pages, check it (the data file written elsewhere on request, or the
// result still told with one line on why the data file is not written), and
// nothing that would change it. `run` runs a command as that user.
void ExpectReadAndCheckedButNotChanged(const QString& doc, const QString& dataFile,
                                       const std::function<CommandRun(const QStringList&)>& run) {
  const CommandRun read = run({"read", doc, "projectRecommendUnitSuggestion"});
  EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
  EXPECT_TRUE(read.out.contains("projectRecommendUnitSuggestionWantedAwardGrade"))
      << read.out.toStdString();
  EXPECT_EQ(read.err, QString());
  const CommandRun pages = run({"pages", doc});
  EXPECT_EQ(pages.exitCode, 0) << pages.err.toStdString();
  EXPECT_TRUE(pages.out.contains("pages\t")) << pages.out.toStdString();

  const QString result = QStringLiteral("项目基本情况页中内容没有填写完整\n");
  const CommandRun check = run({"check", doc});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.startsWith(result)) << check.out.toStdString();
  const QStringList unwritten = check.err.split(u'\n').filter("cannot write");
  ASSERT_EQ(unwritten.size(), 1) << check.err.toStdString();
  EXPECT_TRUE(unwritten[0].contains("JBJ.json") && unwritten[0].contains("--data-file"))
      << check.err.toStdString();
  const CommandRun elsewhere = run({"check", doc, "--data-file", dataFile});
  EXPECT_EQ(elsewhere.exitCode, 1);  // the nomination is not complete
  EXPECT_TRUE(elsewhere.out.startsWith(result)) << elsewhere.out.toStdString();
  EXPECT_FALSE(elsewhere.err.contains("cannot write")) << elsewhere.err.toStdString();
  QFile data(dataFile);
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QJsonDocument::fromJson(data.readAll().mid(3)).object().contains("root"));

  ExpectEveryWriterRefused(doc, dataFile, run);
}

// A folder the user may not write in: mode 0555. Root may write anywhere, so
// there the commands run as the unprivileged user nobody.
TEST_F(NominationCommands, ANominationInAFolderWithoutWriteAccessIsReadAndCheckedButNotChanged) {
  QStringList asUser;
  if (::geteuid() == 0) {
    asUser = {QStandardPaths::findExecutable("setpriv"), "--reuid=65534", "--regid=65534",
              "--clear-groups"};
    if (asUser[0].isEmpty()) GTEST_SKIP() << "running as root, and no setpriv to run as nobody";
    if (Qelm({"--version"}, asUser).exitCode != 0)
      GTEST_SKIP() << "running as root, and nobody may not run " QELM_BINARY
                      " (a folder on its way is closed to other users)";
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::Permissions(0x7755)));
  }
  const QString folder = QDir(dir_.path()).filePath("locked");
  const QString out = QDir(dir_.path()).filePath("out");
  ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(out));
  const QString doc = QDir(folder).filePath("推荐书.docx");
  ASSERT_TRUE(QFile::copy(doc_, doc));
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x5555)));
  ASSERT_TRUE(QFile::setPermissions(out, QFile::Permissions(0x7777)));
  const QByteArray before = Bytes(doc);
  ExpectReadAndCheckedButNotChanged(doc, QDir(out).filePath("JBJ.json"),
                                    [&](const QStringList& args) { return Qelm(args, asUser); });
  EXPECT_EQ(Bytes(doc), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"推荐书.docx"});
  QFile::setPermissions(folder, QFile::Permissions(0x7755));
}

// A read-only medium (a CD, a read-only share): a tmpfs in a user and mount
// namespace of the command's own, the nomination copied in, remounted read-only.
TEST_F(NominationCommands, ANominationOnAReadOnlyMediumIsReadAndCheckedButNotChanged) {
  const QString medium = QDir(dir_.path()).filePath("medium");
  ASSERT_TRUE(QDir().mkpath(medium));
  const QString unshare = QStandardPaths::findExecutable("unshare");
  const QStringList onMedium = {
      unshare,
      "--user",
      "--map-root-user",
      "--mount",
      "sh",
      "-c",
      R"(mount -t tmpfs tmpfs "$1" && cp "$2" "$1/" && mount -o remount,ro "$1" && shift 2 &&
         exec "$@")",
      "-",
      medium,
      doc_};
  QProcess probe;
  if (!unshare.isEmpty()) {
    probe.start(onMedium[0], onMedium.mid(1) + QStringList{"sh", "-c", "! touch \"$0/x\"", medium});
    probe.waitForFinished(60000);
  }
  if (unshare.isEmpty() || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    GTEST_SKIP() << "no read-only tmpfs can be mounted in a namespace of our own here";
  ExpectReadAndCheckedButNotChanged(QDir(medium).filePath("推荐书.docx"),
                                    QDir(dir_.path()).filePath("JBJ.json"),
                                    [&](const QStringList& args) { return Qelm(args, onMedium); });
}

// A nomination without write permission in a folder that has it: its mode is
// respected (also by root), and it stays byte for byte as it was.
TEST_F(NominationCommands, ANominationWithoutWritePermissionIsRefusedByEveryWriterAndLeftAlone) {
  const QString opinion =
      File("opinion.json", R"({"projectRecommendUnitSuggestionContent": "同意推荐"})");
  ASSERT_TRUE(QFile::setPermissions(doc_, QFile::Permissions(0x4444)));
  const QByteArray before = Bytes(doc_);
  ExpectEveryWriterRefused(doc_, opinion, [&](const QStringList& args) { return Qelm(args); });
  EXPECT_EQ(Bytes(doc_), before);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(doc_).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(Qelm({"read", doc_, "projectRecommendUnitSuggestion"}).exitCode, 0);
}

// The temporary copies that a killed check (of the data file), a killed save
// or a killed `qelm new` left are removed by the next writer, which alone can
// know that no one is still writing them.
TEST_F(NominationCommands, WhatKilledChecksSavesAndMakersLeftIsRemovedByTheNextWriter) {
  const QStringList left = {".JBJ.json.qelm-save-Ab12Cd", ".推荐书.docx.qelm-new-Ef56Gh",
                            ".推荐书.docx.qelm-save-Cd34Ef"};
  File(left[0], "cut short by a kill");
  ASSERT_TRUE(QDir(dir_.path()).mkpath(left[1] + "/emptied"));  // killed after the naming
  File(left[2], "cut short by a kill");
  const auto hidden = [&] {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression("^\\."));
  };
  ASSERT_EQ(Qelm({"check", doc_}).exitCode, 1);
  EXPECT_EQ(hidden(), left);  // a reader may share the folder with another check
  ASSERT_EQ(Qelm({"field", doc_, "bProjectName", "杂交水稻"}).exitCode, 0);
  EXPECT_EQ(hidden(), QStringList());
}

// A file name that is not UTF-8 (a GBK name from an old archive) cannot reach
// the program unchanged: it is refused in one line, and nothing is written,
// neither beside it nor under another name.
TEST_F(NominationCommands, ANameThatIsNotUtf8IsRefusedInOneLineAndNothingIsWritten) {
  const QByteArray gbkName = QFile::encodeName(dir_.path()) + "/\xcd\xc6\xbc\xf6.docx";
  ASSERT_EQ(::rename(QFile::encodeName(doc_).constData(), gbkName.constData()), 0);
  const QStringList before =
      QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  // The shell makes the name's bytes: a process's arguments are given here as text.
  const QString escaped = dir_.path() + "/\\xcd\\xc6\\xbc\\xf6.docx";
  for (const char* command :
       {"read \"$n\" 1", "field \"$n\" bProjectName x", "check \"$n\"", "gui \"$n\""}) {
    QProcess shell;
    shell.start("bash", {"-c", QStringLiteral("n=$(printf %b \"$1\"); exec \"$0\" %1").arg(command),
                         QELM_BINARY, escaped});
    ASSERT_TRUE(shell.waitForFinished(120000));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_NE(shell.exitCode(), 0) << command;
    EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("\\xcd\\xc6\\xbc\\xf6.docx\" is not UTF-8 text")) << err.toStdString();
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            before);
}

// Broken or hostile input: one line on stderr naming what is wrong, a
// non-zero exit, and the nomination left byte for byte as it was.
TEST_F(NominationCommands, HostileInputIsRefusedWithOneLineAndTheNominationIsLeftAlone) {
  const QString fixtures = QStringLiteral(QELM_SOURCE_DIR "/tests/fixtures/");
  const QString lostSettings = QDir(dir_.path()).filePath("lost-settings.docx");
  ASSERT_TRUE(QFile::copy(fixtures + "settings-without-relationship.docx", lostSettings));
  struct Case {
    QStringList args;
    QString error;
  };
  const Case cases[] = {
      {{"write", doc_, "projectRecommendUnitSuggestion",
        File("ffff.json", "{\"projectRecommendUnitSuggestionContent\": \"\u53d1\uffff\u660e\"}")},
       "U+FFFF at character 2"},
      {{"write", doc_, "projectRecommendUnitSuggestion",
        File("surrogate.json", R"({"projectRecommendUnitSuggestionContent": "a\ud800"})")},
       "U+D800"},
      {{"field", doc_, "bProjectName", QStringLiteral("水稻\x01")}, "U+0001"},
      // Part files are bounded and UTF-8: refused before they are parsed.
      {{"write", doc_, "projectRecommendUnitSuggestion",
        File("huge.json", QByteArray(16 * 1024 * 1024 + 1, ' '))},
       "too large for a part"},
      {{"write", doc_, "projectRecommendUnitSuggestion", File("many.json", ManyValues(100001))},
       "too many values for a part (100001; at most 100000)"},
      {{"write", doc_, "projectRecommendUnitSuggestion",
        File("latin1.json",
             "{\"projectRecommendUnitSuggestionContent\": \"Stra\xdf"
             "e\"}")},
       "is not UTF-8 text"},
      {{"read", lostSettings, "1"}, "relationship rIdSettings"},
      {{"check", lostSettings}, "relationship rIdSettings"},
      {{"field", lostSettings, "bProjectName", "x"}, "relationship rIdSettings"},
  };
  for (const Case& c : cases) {
    const QString target = c.args[1];
    const QByteArray before = Bytes(target);
    const CommandRun r = Qelm(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
    EXPECT_EQ(Bytes(target), before) << c.args.join(' ').toStdString();
  }
}

TEST_F(NominationCommands, EveryValueFollowsTheRulebookAndTheCheckSaysWhy) {
  // What the rulebook refuses, qelm write refuses, naming the key and what is wrong.
  const struct {
    const char* part;
    QByteArray json;
    QString error;
  } refused[] = {
      {"RecommendEtcInfo", R"({"CanPublic": "yes"})", "neither 是 nor 否"},
      {"economyBenefit", R"({"economyBenefitNewProfit1": "1e3"})", "no amount"},
      {"economyBenefit", R"({"economyBenefitNewProfit1": "+5"})", "no amount"},
      {"economyBenefit", R"({"economyBenefitInvestYear1": "10"})", "no year"},
      {"awardInfo", R"({"awardInfoItemName01": "第一项"})", "awardInfoItemName01"},
      {"completePersonInfo", R"({"completePersonIdentifier1": "110105194912310021"})",
       "identity number"},
      {"RecommendEtcInfo",
       "{\"projectBasicInfoIntroduction\": \"" + QByteArray("一\\u000b").repeated(30) + "\"}",
       "30 lines"},
  };
  for (const auto& r : refused) {
    const CommandRun run = Qelm({"write", doc_, r.part, File("refused.json", r.json)});
    EXPECT_NE(run.exitCode, 0) << r.json.toStdString();
    EXPECT_TRUE(run.err.contains(r.error)) << r.json.toStdString() << ": " << run.err.toStdString();
  }
  // A code-table text is stored trimmed; a yes/no between blanks is 是.
  const QString person =
      File("person.json", R"({"completePersonName1": "张三", "completePersonSex1": " 女 "})");
  ASSERT_EQ(Qelm({"write", doc_, "completePersonInfo", person}).exitCode, 0);
  const CommandRun read = Qelm({"read", doc_, "completePersonInfo"});
  EXPECT_EQ(
      QJsonDocument::fromJson(read.out.toUtf8()).object().value("completePersonSex1").toString(),
      "女")
      << read.out.toStdString();
  // The check prints, under each failing part's help line, why.
  const CommandRun check = Qelm({"check", doc_});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_TRUE(check.out.contains("主要完成人情况表页内容没有填写完整\n  complete"))
      << check.out.toStdString();
  EXPECT_TRUE(check.out.contains("is required but blank")) << check.out.toStdString();
}

TEST_F(NominationCommands, AnOfficeSuppliesItsOwnCodeTables) {
  qputenv("QELM_DATA_DIR", QDir(dir_.path()).filePath("data").toUtf8());
  QFile builtin(QStringLiteral(QELM_SOURCE_DIR "/src/profile/resources/AWARDDB.json"));
  ASSERT_TRUE(builtin.open(QIODevice::ReadOnly));
  QByteArray tables = builtin.readAll();
  tables.replace("\"tTechAwardTypeAndUnit\":{",
                 "\"tTechAwardTypeAndUnit\":{\"300\":{\"strDesc\":\"某省青年科技奖\",\"strDesc1\":"
                 "\"某省科协\"},");
  QByteArray broken = tables;
  broken.replace("\"女\":\"2\"", "\"女\":\"3\"");
  const CommandRun refused = Qelm({"codes", "--install", File("broken.json", broken)});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_EQ(refused.err.count(u'\n'), 1) << refused.err.toStdString();
  EXPECT_TRUE(refused.err.contains("tSex")) << refused.err.toStdString();
  EXPECT_FALSE(Qelm({"codes", "tTechAwardTypeAndUnit"}).out.contains("某省青年科技奖"));

  // A data folder that cannot be made (a file stands in its way) fails in one line.
  qputenv("QELM_DATA_DIR", QDir(File("blocked", "")).filePath("data").toUtf8());
  const CommandRun unwritable = Qelm({"codes", "--install", File("office.json", tables)});
  EXPECT_NE(unwritable.exitCode, 0);
  EXPECT_EQ(unwritable.err.count(u'\n'), 1) << unwritable.err.toStdString();
  EXPECT_TRUE(unwritable.err.contains("cannot write")) << unwritable.err.toStdString();
  qputenv("QELM_DATA_DIR", QDir(dir_.path()).filePath("data").toUtf8());

  ASSERT_EQ(Qelm({"codes", "--install", File("office.json", tables)}).exitCode, 0);
  const CommandRun codes = Qelm({"codes", "tTechAwardTypeAndUnit", "--codes"});
  EXPECT_TRUE(codes.out.contains("300\t某省青年科技奖\t某省科协\n")) << codes.out.toStdString();
  EXPECT_TRUE(Qelm({"codes", "tTechAwardTypeAndUnit", "--bodies"}).out.contains("某省科协\n"));
  EXPECT_TRUE(Qelm({"codes", "tUnitNature", "--codes"}).out.contains("H\t其他\n"));
  ASSERT_EQ(Qelm({"codes", "--remove"}).exitCode, 0);
  EXPECT_FALSE(Qelm({"codes", "tTechAwardTypeAndUnit"}).out.contains("某省青年科技奖"));
  qunsetenv("QELM_DATA_DIR");
}

}  // namespace
