// What the command line tells a user about an award type's parts and their
// keys: the Chinese captions the nomination shows (taken from the layouts of
// the templates, built into qelm), and the rules a value must follow.
#pragma once

#include "profile/award_model.h"
#include "profile/json/json_value.h"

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
QVector<PartEntry> PartsOf(const QString& award, const json::Value& profile);

// One line per key of a part, and a first line that says how the keys are
// numbered: the caption of the value in the nomination, required or not, the
// kind of value, its code table with its first texts, its limits.
QStringList KeyLines(const QString& award, const rules::PartModel& part);

// The caption of a value in the nomination (the caption cell before it in
// its row, else the header above it); empty when qelm holds no layout of it.
QString ValueCaptionOf(const QString& award, const QString& partName, const QString& key);

}  // namespace qelm::app
