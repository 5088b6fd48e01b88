// The version stamp of the page footer, raised each time a nomination is protected.
#pragma once

#include <QString>

#include <functional>

namespace qelm {

// "版本：" + major.minor.patch after the footer's text: without a stamp,
// text + " 版本：1.000.000"; with one, the minor number raised by one (past 999
// it becomes "000" and the major number is raised) and a new patch number from
// patchSource (0 to 998). Throws std::invalid_argument when the stamp does not
// have three numbered pieces.
QString NextFooterVersionText(const QString& text, const std::function<int()>& patchSource);
// The same with a random patch number.
QString NextFooterVersionText(const QString& text);

}  // namespace qelm
