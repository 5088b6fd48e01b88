/*
 * Produces real submission packages for tests and derives variants from them. SubmittedPackage
 * fills a complete nomination and runs the submission workflow with a front end that protects
 * without asking. The other functions unpack a package into its two files, replace text in
 * submit.json and in the document's XML parts, and pack it again with the default settings.
 * SubjectText and SubjectVariant pick the text that identifies a nomination and make replacements
 * of the same length, so replaced documents keep their layout.
 */
#include "office/testing/sample_packages.h"

#include "profile/id_verify.h"

#include "addin/class_registration.h"
#include "addin/host_main.h"
#include "complete_nomination.h"
#include "host/recording_ui_service.h"
#include "submit/nomination_protection.h"
#include "submit/package_settings.h"
#include "submit/package_transform.h"
#include "submit/submission_package.h"
#include "submit/submission_workflow.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace qelm::office::testing {

namespace {

class SilentSubmission : public SubmissionFrontEnd {
 public:
  // Protection uses a fixed password, so the workflow never asks for one.
  int Protect() override { return ProtectNomination(QStringLiteral("Geheim 1")); }
};

}  // namespace

QByteArray SubmittedPackage(const QString& award, const QString& workDir) {
  ScopedUi quiet(std::make_unique<RecordingUiService>());
  QDir().mkpath(workDir);
  const QString doc = QDir(workDir).filePath(templates::NominationFileName());
  templates::CreateNomination(award, doc, QStringLiteral("2026"));
  // InitiaMain points the host context at the new document before the filler writes into it.
  InitiaMain(RegisterCoreClasses, workDir, templates::NominationFileName(), award, 2026);
  qelm::testing::FillCompleteNomination();
  word::RunningWord().Documents()->Open(doc)->Close();
  SilentSubmission frontEnd;
  const QString desktop = QDir(workDir).filePath(QStringLiteral("desktop"));
  const SubmissionResult result = RunSubmission(frontEnd, desktop);
  word::RunningWord().Documents()->Open(doc)->Close();
  // The error is raised only after the document is opened and closed again, so a failed run still
  // leaves it closed.
  if (result.outcome != SubmissionOutcome::Submitted)
    throw std::runtime_error("the sample " + award.toStdString() +
                             " could not be submitted: " + result.error.toStdString());
  QFile package(QDir(desktop).filePath(PackageFileName()));
  if (!package.open(QIODevice::ReadOnly)) throw std::runtime_error("no sample package");
  return package.readAll();
}

SubmissionFiles FilesOf(const QByteArray& package) {
  return ReadSubmissionPackage(package, PackageSettings::Defaults());
}

QByteArray PackageOf(const SubmissionFiles& files, bool stored) {
  zip::Writer writer;
  for (const auto& [name, bytes] :
       {std::pair{kSubmitJsonName, files.json}, {kSubmitDocName, files.doc}}) {
    if (stored)
      writer.AddPacked(QLatin1String(name), zip::kStore, zip::Crc32(bytes), bytes.size(), bytes);
    else
      writer.AddDeflated(QLatin1String(name), bytes);
  }
  return EncodePackage(writer.Finish(), PackageSettings::Defaults());
}

QByteArray ReplacedInDocument(const QByteArray& doc, const QString& from, const QString& to) {
  zip::Writer writer;
  for (const zip::Entry& e : zip::ReadDirectory(doc, 10000)) {
    QByteArray bytes = zip::Unpack(e, zip::PackedBytes(doc, e));
    // Only entries named .xml get the replacement; every entry, changed or not, is packed again.
    if (e.name.endsWith(QLatin1String(".xml"))) bytes.replace(from.toUtf8(), to.toUtf8());
    writer.AddDeflated(e.name, bytes, 1);
  }
  return writer.Finish();
}

QByteArray ReplacedInPackage(const QByteArray& package, const QString& from, const QString& to) {
  SubmissionFiles files = FilesOf(package);
  files.json.replace(from.toUtf8(), to.toUtf8());
  files.doc = ReplacedInDocument(files.doc, from, to);
  return PackageOf(files);
}

QString SubjectText(const QByteArray& package) {
  const QByteArray json = FilesOf(package).json;
  // A three-byte prefix at the start of the JSON is dropped before parsing.
  const QJsonObject root =
      QJsonDocument::fromJson(json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json)
          .object()
          .value(u"root")
          .toObject();
  // A project's name wins over a person's identity number; a package with neither falls back to
  // the HZJ nominee's name, which may be empty.
  if (root.contains(u"projectBasicInfo"))
    return root.value(u"projectBasicInfo")
        .toObject()
        .value(u"projectBasicInfoProjectName")
        .toString();
  if (root.contains(u"personBasicInfo"))
    return root.value(u"personBasicInfo").toObject().value(u"personBasicInfoIdentifier").toString();
  return root.value(u"hzjPersonBasicInfo").toObject().value(u"hzjPersonBasicInfoName").toString();
}

QString NumberText(int n) {
  static const QString digits = QStringLiteral("〇一二三四五六七八九");
  QString text;
  // Four digits, least significant first, each prepended: 42 gives the numerals for 0, 0, 4, 2,
  // and 12345 keeps only 2345.
  for (int i = 0; i < 4; ++i, n /= 10) text.prepend(digits[n % 10]);
  return text;
}

QString SubjectVariant(const QString& subject, int n) {
  // Anything that is not an 18-character valid identity number gets the numeral text instead.
  if (subject.size() != 18 || !IsValidIdentityNumber(subject)) return NumberText(n);
  // The region's county digits and the sequence number: ten million variants.
  QString id = subject.left(2) + QString::number(n / 1000 % 10000).rightJustified(4, u'0') +
               subject.mid(6, 8) + QString::number(n % 1000).rightJustified(3, u'0');
  return id + GetIdentityCheckChar(id);
}

}  // namespace qelm::office::testing
