// The office's check of a submitted data file (submit.json): strict JSON (UTF-8,
// no escaped half of a character), one
// object {"root": {part: data}}, whose parts are exactly those the award
// type's profile checks (FormsToGetInfo), every one present and not null.
// The award type is the one whose parts the file holds. Every part's data is
// judged by the rulebook (profile/data_judgement.h) that wrote it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qelm {

struct SubmissionDataVerdict {
  bool valid = false;
  QString awardCode;  // empty when the file names no award type's parts
  int parts = 0;      // parts present with data
  QString problem;    // why it is not valid: one line
};

// The verdict on the bytes of a data file (UTF-8, with or without a byte-order mark).
SubmissionDataVerdict CheckSubmissionData(const QByteArray& json);

}  // namespace qelm
