// What the command line tells a user about an award type's parts and their
// keys: the Chinese captions the nomination shows (templates/captions.h), and
// the rules a value must follow.
#pragma once

#include "profile/award_model.h"

#include <QString>
#include <QStringList>

namespace qelm::app {

struct PartEntry {
  int tag = 0;  // the FormsToShowIndex key; 0 for a part only the check reads
  QString name;
  QString caption;  // the nomination's heading of the part
};

// The parts of an award profile: the tags in order, then the checked parts
// that have no tag, in FormsToGetInfo order.
QVector<PartEntry> PartsOf(const QString& award, const rules::AwardModel& model);

// One line per key of a part, and a first line that says how the keys are
// numbered: the caption of the value in the nomination, required or not, the
// kind of value, its code table with its first texts, its limits.
QStringList KeyLines(const QString& award, const rules::AwardModel& model,
                     const rules::PartModel& part);

}  // namespace qelm::app
