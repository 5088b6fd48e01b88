// The captions a nomination shows, taken from the layouts of the templates
// (built into the library): the heading of a part and the caption of a value.
// Whoever names a value to a user (the check's reasons, `qelm keys`, the
// editor's parts panel) names it by these.
#pragma once

#include <QString>

namespace qelm::templates {

// The nomination's heading of a part, without its number ("项目基本情况");
// empty when no table of the award's layout holds the part.
QString PartCaption(const QString& award, const QString& partName);

// The caption of a value in the nomination: the caption cell before it in its
// row, else the header above it in its column; empty when the award's layout
// shows no cell of that key.
QString ValueCaption(const QString& award, const QString& partName, const QString& key);

}  // namespace qelm::templates
