/*
 * Builds the shared test material for the office tests and runs the built program. Sample makes
 * each award type's package on first request and keeps it in a static map, alongside a static
 * directory that lives as long. DamagedPackages derives every broken package from the FMJ and HZJ
 * samples by editing submit.json or submit.doc and repacking, and pairs each with the text its
 * refusal must contain. Qelm and Verifier both start the binary named by QELM_BINARY.
 */
#include "office_samples.h"

#include "office/testing/sample_packages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

namespace qelm::office::testing {

const QStringList& AwardTypes() {
  static const QStringList awards = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
  return awards;
}

const QByteArray& Sample(const QString& award) {
  // Both are static, so the files a package is built from last for the whole program, and the
  // returned references stay valid because std::map does not move its elements on emplace.
  static QTemporaryDir dir;
  static std::map<QString, QByteArray> samples;
  auto it = samples.find(award);
  if (it == samples.end())
    it = samples.emplace(award, SubmittedPackage(award, dir.filePath(award))).first;
  return it->second;
}

std::vector<Damaged> DamagedPackages() {
  const SubmissionFiles fmj = FilesOf(Sample("FMJ"));
  const SubmissionFiles hzj = FilesOf(Sample("HZJ"));
  QByteArray surrogate = fmj.json;
  const QByteArray name = SubjectText(Sample("FMJ")).toUtf8();
  surrogate.replace("\"" + name + "\"", "\"\\ud800" + name + "\"");
  QByteArray edited = fmj.json;
  // Only submit.json is edited, so it no longer reads back as the unchanged submit.doc holds it.
  edited.replace("第一段", "第壹段");
  // The order is relied on elsewhere: index 1, the surrogate package, is the one the command tests
  // drop into their inbox.
  return {
      {"entries stored, not deflated", PackageOf(fmj, true), "stored, not compressed with Deflate"},
      {"a lone surrogate in submit.json", PackageOf({surrogate, fmj.doc}),
       "submit.json holds a lone surrogate escape \\ud800"},
      {"a submit.doc of five bytes", PackageOf({fmj.json, "PK\x03\x04\x00"}),
       "submit.doc is not a Word document"},
      {"an FMJ submit.json with an HZJ nomination", PackageOf({fmj.json, hzj.doc}),
       "submit.doc is a HZJ nomination, submit.json a FMJ one"},
      {"submit.json changed after the submission", PackageOf({edited, fmj.doc}),
       "does not read back as submit.json holds it"},
      {"submit.doc not protected",
       PackageOf(
           {fmj.json, ReplacedInDocument(fmj.doc, "w:enforcement=\"1\"", "w:enforcement=\"0\"")}),
       "submit.doc is not protected as a submitted nomination is"},
      {"submit.json as submit.doc", PackageOf({fmj.json, fmj.json}),
       "submit.doc is not a Word document"},
      {"a required value blanked in submit.doc",
       PackageOf({fmj.json, ReplacedInDocument(fmj.doc, QString::fromUtf8(name), QString())}),
       "submit.doc fails the check of its part projectBasicInfo"},
  };
}

VerifierCommand Verifier() {
  return {QStringLiteral(QELM_BINARY), {QStringLiteral("office"), QStringLiteral("worker")}};
}

CommandRun Qelm(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(QELM_BINARY), args);
  // Closing stdin lets a child that reads its input see end of file instead of waiting.
  process.closeWriteChannel();
  // The limit is 600000 ms, ten minutes; past it the function throws rather than returning a
  // partial run.
  if (!process.waitForFinished(600000)) throw std::runtime_error("qelm did not finish");
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  // Missing parent folders are created, so callers can write straight into paths such as
  // inbox/hostile/noise.KVXD.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A short write counts as a failure, just like a failed open.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace qelm::office::testing
