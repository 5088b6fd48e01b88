// What the office calls one nomination. A nomination's identity is its award
// type, its award year, its recommending unit (the unit's code; the person
// awards GZJ and JCJ record none) and its subject:
//
//   FMJ, JBJ, ZRJ  the project's name
//   GZJ, JCJ       the nominee's identity-card number
//   HZJ            the nominee's name and date of birth (foreign experts have no
//                  identity-card number here)
//
// Texts count after trimming and collapsing their blanks. Packages of the same
// identity are versions of one nomination: the one imported last is current,
// the earlier ones are kept as its history (superseded).
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

namespace qelm::office {

struct NominationSummary {
  QString title;               // the project's name, or the nominee's name
  QVariant recommendUnitCode;  // qint64; null when the award type records none
  QString identity;            // compact JSON: [award, year, unit code or null, subject...]
};

NominationSummary SummarizeNomination(const QString& awardCode, int awardYear,
                                      const QJsonObject& root);

}  // namespace qelm::office
