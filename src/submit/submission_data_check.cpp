#include "submit/submission_data_check.h"

#include "host/profile_lookups.h"
#include "profile/award_model.h"
#include "profile/data_judgement.h"
#include "profile/json/json_reader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

#include <map>

namespace qelm {

namespace {

const QStringList& AwardCodes() {
  static const QStringList codes = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
  return codes;
}

// The model of each award type's profile, found once: the office judges
// thousands of data files, and the profiles do not change while it runs.
const rules::AwardModel& ModelOfAward(const QString& award) {
  static const std::map<QString, const rules::AwardModel*> models = [] {
    std::map<QString, const rules::AwardModel*> byAward;
    for (const QString& code : AwardCodes()) byAward[code] = &rules::ModelOf(LoadProfileText(code));
    return byAward;
  }();
  return *models.at(award);
}

// The parts each award type's profile checks.
const QStringList& PartsOf(const QString& award) { return ModelOfAward(award).checkedParts; }

// The award type whose parts the data holds most of (fewest missing on a tie);
// empty when the data holds no award type's parts.
QString AwardOf(const QJsonObject& root) {
  QString best;
  qsizetype bestHeld = 0;
  qsizetype bestMissing = 0;
  for (const QString& award : AwardCodes()) {
    const QStringList& parts = PartsOf(award);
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

bool IsHighSurrogate(uint u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The code unit of the escape \uXXXX at text[at] (at points at the backslash),
// or -1 when there is none there.
int EscapedUnit(const QByteArray& text, qsizetype at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  bool ok = false;
  const uint unit = text.mid(at + 2, 4).toUInt(&ok, 16);
  return ok ? int(unit) : -1;
}

// What keeps text from being strict JSON text beyond its grammar, which the
// parser judges: bytes that are not UTF-8, and escapes of half a character
// (a surrogate without its partner), which a reader cannot turn into text.
// Empty when there is nothing.
QString StrictTextProblem(const QByteArray& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8.decode(text);  // hasError() tells only once decoded
  if (utf8.hasError()) return QStringLiteral("submit.json is not UTF-8 text");
  bool inString = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!inString) {
      inString = c == '"';
      continue;
    }
    if (c == '"') {
      inString = false;
    } else if (c == '\\') {
      const int unit = EscapedUnit(text, i);
      if (unit < 0) {
        ++i;  // a one-character escape
        continue;
      }
      if (IsHighSurrogate(uint(unit))) {
        const int next = EscapedUnit(text, i + 6);
        if (next < 0 || !IsLowSurrogate(uint(next)))
          return QStringLiteral("submit.json holds a lone surrogate escape \\u%1 at byte %2")
              .arg(unit, 4, 16, QLatin1Char('0'))
              .arg(i);
        i += 11;
      } else if (IsLowSurrogate(uint(unit))) {
        return QStringLiteral("submit.json holds a lone surrogate escape \\u%1 at byte %2")
            .arg(unit, 4, 16, QLatin1Char('0'))
            .arg(i);
      } else {
        i += 5;
      }
    }
  }
  return {};
}

}  // namespace

SubmissionDataVerdict CheckSubmissionData(const QByteArray& json) {
  SubmissionDataVerdict verdict;
  QByteArray text = json;
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  verdict.problem = StrictTextProblem(text);
  if (!verdict.problem.isEmpty()) return verdict;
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
  const QStringList& parts = PartsOf(verdict.awardCode);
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
  // The rulebook reads numbers as JSON writes them; the Qt parser above also
  // takes forms such as ".5" that no writer of ours makes.
  QStringList invalid;
  json::Value parsed;
  try {
    parsed = json::Parse(QString::fromUtf8(text));
  } catch (const json::ParseError& error) {
    verdict.problem = QStringLiteral("submit.json is not JSON (%1)").arg(error.what());
    return verdict;
  }
  const rules::AwardModel& model = ModelOfAward(verdict.awardCode);
  if (const json::Value* data = parsed.at(u"root")) {
    for (const QString& part : parts) {
      const json::Value* value = data->find(part);
      if (!value || value->isNull()) continue;
      for (const rules::Refusal& reason : rules::JudgePartData(model, part, *value))
        invalid << part + QStringLiteral(": ") + reason.English();
    }
  }
  QStringList problems;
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
