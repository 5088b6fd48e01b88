// Turns a layout description into the .docx of a nomination template: A4
// pages, the title page, the parts with their tables, bookmarks, labels, check
// boxes and form fields, a footer in every section, the variables AwardType
// and AwardYear, and the whole document protected for form fields with the
// free-text sections left editable.
#pragma once

#include "templates/layout.h"

#include <QByteArray>
#include <QString>

namespace qelm::templates {

// Text sizes of the forms, in points.
inline constexpr double kBodySize = 10.5;     // 五号
inline constexpr double kHeadingSize = 14;    // 四号
// The title page spreads its lines over the page, and its button is larger.
inline constexpr double kTitlePageLineSpacing = 2;
inline constexpr double kTitlePageLabelSize = 14;
// Body fonts: Latin text, and Chinese text (宋体 by its English name, which
// Word knows and which fontconfig maps to the serif CJK font, "Noto Serif CJK
// SC", where 宋体 is not installed).
inline constexpr const char* kLatinFont = "Times New Roman";
inline constexpr const char* kChineseFont = "SimSun";

// The package of the template, unprotected.
QByteArray BuildUnprotectedTemplate(const Layout& layout, const QString& awardYear);

// Writes the template to `path`, protected for form fields with the system's
// protection password. Throws (LayoutError, word::AutomationError) on failure.
void WriteTemplate(const Layout& layout, const QString& awardYear, const QString& path);

}  // namespace qelm::templates
