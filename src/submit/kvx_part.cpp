/*
 * Checks a nomination part by part and writes the submission data file.
 * TKVXPartManager::GenerateJsonFile takes the profile's checked parts in order and creates one
 * registered TAbstractKVXPart per part. Each part then generates its JSON from the Word document
 * by invoking a named operation chosen by the part's type. A part that fails adds its help line to
 * HelpText and a PartFailure, and it is written as null. The parts are gathered under a "root"
 * object, written with CR LF line ends and a BOM through an atomic write.
 */
#include "submit/kvx_part.h"

#include "document/recommendation_operations.h"
#include "files/atomic_file.h"
#include "host/class_registry.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "profile/award_model.h"
#include "profile/json/json_reader.h"
#include "profile/json/json_writer.h"
#include "word/automation_error.h"

namespace qelm {

namespace {

// Registry names are this prefix plus the part name, so the part "awardInfo" is created as
// "uKVXPart.TawardInfo".
const QString kCheckerPrefix = QStringLiteral("uKVXPart.T");

// The data of one part as a value; null for a part that failed (no data).
// The engine writes the data itself: text that is no JSON raises.
json::Value ParseOrNull(const QString& text) {
  // An empty string maps to a JSON null, which is how failed parts appear in the file.
  return text.isEmpty() ? json::Value() : json::Parse(text);
}

void WriteDataFile(const QString& path, const json::Value& envelope) {
  QString text = json::WriteIndented(envelope);
  // The trailing newline is added before the LF to CR LF replacement, so the file always ends in
  // CR LF.
  if (!text.endsWith(u'\n')) text += u'\n';
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  // The bytes are the UTF-8 BOM followed by the UTF-8 text, handed to the atomic writer as one
  // buffer.
  files::WriteFileAtomically(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

}  // namespace

int TAbstractKVXPart::GenerateJsonData(QString& strJson, const QString& strPartName) {
  const HostContext& ctx = Ctx();
  // The document is released (saved) in every case, also when generating raises.
  auto doc = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), FProfileInfoStr, 0);
  // The result stays -1 unless the operation succeeds, so each failure path below needs no extra
  // assignment.
  int result = -1;
  FFailureReasons.clear();
  // When Word is not ready, the only refusal recorded is Unopenable, and the document is still
  // released at the end.
  if (!ctx.WordReady) {
    rules::Refusal r;
    r.problem = rules::Problem::Unopenable;
    r.key = strPartName;
    FFailureReasons.push_back(r);
  } else {
    const rules::PartModel* part = rules::ModelOf(FProfileInfoStr).Part(strPartName);
    // An unknown part raises before any operation runs, so FFailureReasons stays cleared.
    if (!part) throw rules::UnknownPart(strPartName);
    QString data;
    try {
      // The operation name is built from the part's type; for example, a partType of X invokes
      // "GenerateXJSon" with the document, the profile, the part name, the document class name,
      // and the output string.
      result = GenerateOperations().Invoke(
          QStringLiteral("Generate") + part->partType + QStringLiteral("JSon"), *doc,
          FProfileInfoStr, strPartName, RecommendationClassName(ctx.AwardCode), data);
    } catch (const word::AutomationError& e) {
      // The document lacks what the part's reader needs (a bookmark, a table,
      // a cell): the part fails, saying where.
      rules::Refusal r;
      r.problem = rules::Problem::Unreadable;
      r.key = strPartName;
      r.detail = QString::fromUtf8(e.what());
      // The refusal is stored on the document so that the failure branch below copies reasons the
      // same way for both kinds of failure.
      doc->FFailureReasons = {r};
      result = -1;
    }
    if (result != -1) {
      // Any result other than -1 is normalised to 0, and strJson is written only on success.
      result = 0;
      strJson = data;
    } else {
      FFailureReasons = doc->FFailureReasons;
    }
  }
  doc->Release();
  return result;
}

void TKVXPartManager::GetFormsToGetInfo(QStringList& list) const {
  list << rules::ModelOf(FProfileInfoStr).checkedParts;
}

int TKVXPartManager::GenerateJsonFile(const QString& strPath) {
  HostContext& ctx = Ctx();
  // HelpText, the part list and FFailures are all reset at the start, so each call reports only
  // its own pass.
  ctx.HelpText.clear();
  int result = 0;
  const rules::AwardModel& model = rules::ModelOf(FProfileInfoStr);
  FlstPartsName.clear();
  FFailures.clear();
  GetFormsToGetInfo(FlstPartsName);
  json::Value root = json::Value::MakeObject();
  for (const QString& part : FlstPartsName) {
    QString data;
    // The result starts at -1, so a part whose checker creation or generation throws a caught
    // error counts as failed, with empty reasons.
    int partResult = -1;
    std::vector<rules::Refusal> reasons;
    try {
      auto checker =
          ctx.Registry.Create<TAbstractKVXPart>(kCheckerPrefix + part, QString(FProfileInfoStr));
      partResult = checker->GenerateJsonData(data, part);
      reasons = checker->FailureReasons();
    } catch (const word::SaveFailed&) {
      // These rethrow clauses come before the AutomationError one because the first matching catch
      // wins.
      throw;  // the nomination cannot be written: the pass ends, and its caller says why
    } catch (const word::TooLargeToSave&) {
      throw;
    } catch (const word::AutomationError& e) {
      // A part the document cannot give fails like an incomplete one; the others go on.
      WriteLog(lcCheck(), QStringLiteral("检查%1失败：%2").arg(part, e.message()));
    } catch (const UnknownNameError& e) {
      // So does a part without a checker, or of a type the document does not know.
      WriteLog(lcCheck(), QStringLiteral("检查%1失败：%2").arg(part, QString::fromUtf8(e.what())));
    }
    if (partResult == -1) {
      // One failed part makes the whole pass -1, but the loop continues with the remaining parts.
      result = -1;
      const QString help = model.HelpOf(part);
      // Each help line ends in CR LF; for example, two failed parts give "help1\r\nhelp2\r\n".
      ctx.HelpText += help + QStringLiteral("\r\n");
      FFailures.push_back({part, help, reasons});
      // Any partial data is dropped, so a failed part is written as null.
      data.clear();
    }
    // Members are set in FormsToGetInfo order.
    root.set(part, ParseOrNull(data));
  }
  json::Value envelope = json::Value::MakeObject();
  envelope.set(QStringLiteral("root"), root);
  // The file is written even when parts failed, with null entries for those parts.
  WriteDataFile(strPath, envelope);
  return result;
}

int TKVXPartManager::SetLocalWordFile() {
  const HostContext& ctx = Ctx();
  auto doc = CreateRecommendation(ctx.AwardCode, ctx.DocumentPath(), ctx.ProfileInfoStr, 0);
  // The recovery operation runs only when the document opened (FResult nonzero); the method
  // returns 0 either way.
  if (doc->FResult) DocumentOperations().Invoke(QStringLiteral("RecoverPartSubmitWordFile"), *doc);
  doc->Release();
  return 0;
}

// The list is built once, on first call, and shared afterwards.
const QStringList& CheckedPartNames() {
  static const QStringList names = {"projectBasicInfo",
                                    "fmjProjectSummary",
                                    "fmjProjectTechnologyInvention",
                                    "fmjEvaluationAndApplication",
                                    "economyBenefit",
                                    "awardInfo",
                                    "techPlanInfo",
                                    "completePersonInfo",
                                    "completeUnit",
                                    "intellectualProperty",
                                    "projectRecommendUnitSuggestion",
                                    "jbjProjectSummary",
                                    "jbjProjectMainCreativity",
                                    "jbjEvaluationAndApplication",
                                    "zrjProjectSummary",
                                    "zrjProjectScientificDiscovery",
                                    "zrjEvaluationAndApplication",
                                    "zrjPaperAndBook",
                                    "personBasicInfo",
                                    "workHistory",
                                    "gzjPersonMainContributions",
                                    "gzjPersonMainScienceDiscoveryEtc",
                                    "gzjPaperAndBook",
                                    "gzjPersonWorkUnitSuggestion",
                                    "gzjPersonRecommendUnitSuggestion",
                                    "jcjPersonMainContributions",
                                    "jcjPersonMainScienceDiscoveryEtc",
                                    "jcjPaperAndBook",
                                    "jcjPersonWorkUnitSuggestion",
                                    "jcjPersonRecommendUnitSuggestion",
                                    "hzjPersonBasicInfo",
                                    "hzjPersonRecommendUnitSuggestion",
                                    "hzjExpertResume",
                                    "hzjMainContributions"};
  return names;
}

void RegisterPartClasses(ClassRegistry& registry) {
  for (const QString& part : CheckedPartNames())
    registry.RegisterClass<TAbstractKVXPart, TAbstractKVXPart, QString>(kCheckerPrefix + part);
  registry.RegisterClass<TKVXPartManager, TKVXPartManager, QString>(
      QStringLiteral("uKVXPart.TKVXPartManager"));
}

}  // namespace qelm
