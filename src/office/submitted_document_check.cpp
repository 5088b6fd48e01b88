#include "office/submitted_document_check.h"

#include "addin/class_registration.h"
#include "addin/host_main.h"
#include "files/scratch_file.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "office/package_verification.h"
#include "office/submitted_part_reader.h"
#include "profile/award_model.h"
#include "word/application.h"
#include "word/automation_error.h"
#include "word/protection/document_protection.h"
#include "word/wd_constants.h"
#include "word/write_lock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <mutex>
#include <optional>

namespace qelm::office {

namespace {

constexpr char kDocName[] = "submit.doc";

[[noreturn]] void Refuse(const QString& reason) {
  throw PackageRefused(PackageRefused::Kind::Invalid, reason);
}

QString VariableOf(word::Document& doc, const QString& name) {
  const auto variables = doc.Variables();
  for (int i = 1; i <= variables->Count(); ++i)
    if (variables->Item(i)->Name() == name) return variables->Item(i)->Value();
  return {};
}

// Where two data values first differ: a dotted path below the part ("3.awardInfoRank"
// is member awardInfoRank of entry 3), empty when they are equal.
QString FirstDifference(const QJsonValue& a, const QJsonValue& b, const QString& path = {}) {
  auto at = [&](const QString& step) { return path.isEmpty() ? step : path + u'.' + step; };
  if (a.isObject() && b.isObject()) {
    const QJsonObject x = a.toObject(), y = b.toObject();
    for (auto it = x.begin(); it != x.end(); ++it) {
      const QString d = FirstDifference(it.value(), y.value(it.key()), at(it.key()));
      if (!d.isNull()) return d;
    }
    for (auto it = y.begin(); it != y.end(); ++it)
      if (!x.contains(it.key())) return at(it.key());
    return {};
  }
  if (a.isArray() && b.isArray()) {
    const QJsonArray x = a.toArray(), y = b.toArray();
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
      const QString d = FirstDifference(x.at(i), y.at(i), at(QString::number(i + 1)));
      if (!d.isNull()) return d;
    }
    return {};
  }
  return a == b ? QString() : (path.isEmpty() ? QStringLiteral("(the whole part)") : path);
}

// Reads every checked part back from the attached document and compares it
// with the data.
void CompareParts(const QJsonObject& root) {
  const rules::AwardModel& model = rules::ModelOf(Ctx().ProfileInfoStr);
  std::optional<SubmittedPartReader> reader;  // opened under the first part's recorder
  for (const QString& part : model.checkedParts) {
    QString data;
    RecordingUiService* shown = nullptr;
    int result = -1;
    {
      auto recorder = std::make_unique<RecordingUiService>();
      shown = recorder.get();
      ScopedUi quiet(std::move(recorder));
      if (!reader) reader.emplace();
      result = reader->Generate(part, data);
      if (result == -1) {
        const QStringList texts = shown->texts();
        Refuse(QStringLiteral("submit.doc fails the check of its part %1: %2")
                   .arg(part, texts.isEmpty() ? model.HelpOf(part) : texts.join(u' ')));
      }
    }
    const QJsonValue readBack =
        QJsonDocument::fromJson(QStringLiteral("[%1]").arg(data).toUtf8()).array().at(0);
    const QString difference = FirstDifference(readBack, root.value(part));
    if (!difference.isNull())
      Refuse(QStringLiteral("the part %1 of submit.doc does not read back as submit.json holds it "
                            "(at %2)")
                 .arg(part, difference));
  }
}

}  // namespace

int CheckSubmittedDocument(const QByteArray& bytes, const QString& awardCode,
                           const QJsonObject& root) {
  static std::mutex oneAtATime;
  std::lock_guard<std::mutex> lock(oneAtATime);
  // One private folder for every document this process judges (a worker
  // judges thousands), removed at exit; each document replaces the one before.
  static const QTemporaryDir dir;
  if (!dir.isValid())
    throw std::runtime_error("cannot create a temporary folder: " +
                             dir.errorString().toStdString());
  const QString path = dir.filePath(QLatin1String(kDocName));
  QFile::remove(path);  // the document judged before
  files::WriteScratchFile(path, bytes);
  // Held for the whole judgement: each part's reader then shares it instead
  // of taking and giving up the lock file of its own.
  const word::WriteLock held(path);
  word::DocumentPtr doc;
  try {
    doc = word::RunningWord().Documents()->Open(path);
  } catch (const word::AutomationError& e) {
    Refuse(QStringLiteral("submit.doc is not a Word document (%1)").arg(e.message()));
  }
  // The document leaves the process's document service whatever happens.
  struct Closer {
    word::DocumentPtr& doc;
    ~Closer() { doc->Close(); }
  } closer{doc};

  const QString docAward = VariableOf(*doc, QStringLiteral("AwardType")).trimmed();
  if (docAward != awardCode)
    Refuse(docAward.isEmpty()
               ? QStringLiteral("submit.doc records no award type, submit.json is a %1 nomination")
                     .arg(awardCode)
               : QStringLiteral("submit.doc is a %1 nomination, submit.json a %2 one")
                     .arg(docAward, awardCode));
  // The copy taken at submission: form fields protected, the user's password
  // stored, and the title page's button gone (the submitted look).
  bool submitted = false;
  try {
    submitted = doc->ProtectionType() == word::wdAllowOnlyFormFields &&
                !word::DocumentProtection(doc).GetUserPasswd().isEmpty() &&
                doc->Control(QStringLiteral("lbCreateKVXD"))->Caption().trimmed().isEmpty();
  } catch (const word::AutomationError& e) {
    Refuse(QStringLiteral("submit.doc is not a submitted nomination (%1)").arg(e.message()));
  }
  if (!submitted)
    Refuse(QStringLiteral("submit.doc is not protected as a submitted nomination is"));
  bool yearOk = false;
  const int year = VariableOf(*doc, QStringLiteral("AwardYear")).trimmed().toInt(&yearOk);
  if (!yearOk) Refuse(QStringLiteral("submit.doc records no award year"));

  InitiaMain(RegisterCoreClasses, dir.path(), QLatin1String(kDocName), awardCode, year);
  CompareParts(root);
  return year;
}

}  // namespace qelm::office
