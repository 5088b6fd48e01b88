#include "submit/submission_data_check.h"

#include "host/profile_lookups.h"
#include "profile/data_judgement.h"
#include "profile/json/json_reader.h"
#include "submit/kvx_part.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace qelm {

namespace {

const QStringList& AwardCodes() {
  static const QStringList codes = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
  return codes;
}

QStringList PartsOf(const QString& award) {
  QStringList parts;
  TKVXPartManager(LoadProfileText(award)).GetFormsToGetInfo(parts);
  return parts;
}

// The award type whose parts the data holds most of (fewest missing on a tie);
// empty when the data holds no award type's parts.
QString AwardOf(const QJsonObject& root) {
  QString best;
  qsizetype bestHeld = 0;
  qsizetype bestMissing = 0;
  for (const QString& award : AwardCodes()) {
    const QStringList parts = PartsOf(award);
    qsizetype held = 0;
    for (const QString& part : parts) held += root.contains(part) ? 1 : 0;
    const qsizetype missing = parts.size() - held;
    if (held > bestHeld || (held == bestHeld && held > 0 && missing < bestMissing)) {
      best = award;
      bestHeld = held;
      bestMissing = missing;
    }
  }
  return best;
}

QString Listed(const QStringList& names) { return names.join(QStringLiteral(", ")); }

}  // namespace

SubmissionDataVerdict CheckSubmissionData(const QByteArray& json) {
  SubmissionDataVerdict verdict;
  QByteArray text = json;
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError) {
    verdict.problem = QStringLiteral("submit.json is not JSON (%1 at byte %2)")
                          .arg(error.errorString())
                          .arg(error.offset);
    return verdict;
  }
  if (!doc.isObject() || doc.object().size() != 1 || !doc.object().value(u"root").isObject()) {
    verdict.problem = QStringLiteral(
        "submit.json is not one object with the single member \"root\" holding the parts");
    return verdict;
  }
  const QJsonObject root = doc.object().value(u"root").toObject();
  verdict.awardCode = AwardOf(root);
  if (verdict.awardCode.isEmpty()) {
    verdict.problem = QStringLiteral("submit.json holds no part of any award type");
    return verdict;
  }
  const QStringList parts = PartsOf(verdict.awardCode);
  QStringList missing, empty, unknown;
  for (const QString& part : parts) {
    if (!root.contains(part))
      missing << part;
    else if (root.value(part).isNull())
      empty << part;
    else
      ++verdict.parts;
  }
  for (auto it = root.begin(); it != root.end(); ++it)
    if (!parts.contains(it.key())) unknown << it.key();
  // Every part's data by the rulebook the nominator's check wrote it with.
  QStringList invalid;
  const json::Value parsed = json::Parse(QString::fromUtf8(text));
  const rules::AwardModel& model = rules::ModelOf(LoadProfileText(verdict.awardCode));
  if (const json::Value* data = parsed.at(u"root")) {
    for (const QString& part : parts) {
      const json::Value* value = data->find(part);
      if (!value || value->isNull()) continue;
      for (const rules::Refusal& reason : rules::JudgePartData(model, part, *value))
        invalid << part + QStringLiteral(": ") + reason.English();
    }
  }
  QStringList problems;
  if (!invalid.isEmpty())
    problems << QStringLiteral("invalid data: ") + invalid.join(QStringLiteral("; "));
  if (!missing.isEmpty()) problems << QStringLiteral("missing parts: ") + Listed(missing);
  if (!empty.isEmpty()) problems << QStringLiteral("parts without data: ") + Listed(empty);
  if (!unknown.isEmpty())
    problems << QStringLiteral("parts the award type does not have: ") + Listed(unknown);
  if (!invalid.isEmpty())
    problems << QStringLiteral("invalid data: ") + invalid.join(QStringLiteral("; "));
  verdict.valid = problems.isEmpty();
  verdict.problem = problems.join(QStringLiteral("; "));
  return verdict;
}

}  // namespace qelm
