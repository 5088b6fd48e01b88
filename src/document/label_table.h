// The label controls of the nomination: a "Label" value names its label by a
// profile name, which this fixed table turns into the control in the document.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace qelm {

// Profile name -> control name, in the table's order.
const std::vector<std::pair<QString, QString>>& LabelTable();
// The control of a label's profile name (compared with case); empty when the
// name is not a label's.
QString LabelControl(const QString& profileName);

}  // namespace qelm
