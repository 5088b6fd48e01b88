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
inline constexpr double kBodySize = 10.5;   // 五号
inline constexpr double kHeadingSize = 14;  // 四号
inline constexpr double kTitlePageLabelSize = 14;
// Every line of the forms is exactly as high as its text size asks (固定值),
// whatever the fonts' own heights: 15 pt for 五号 and in proportion for larger
// text, so that no machine's fonts move a page.
inline constexpr double kBodyLineHeight = 15;
// The title page spreads its lines over the page: two lines' height each.
inline constexpr double kTitlePageLines = 2;
// The exact height of a line of text of `size` points, to the half point.
double ExactLineHeight(double size);
// Body fonts: Latin text, and Chinese text (宋体 by its English name), as the
// award office's machines have them. scripts/setup installs families with
// their metrics and scripts/fontconfig/fonts.conf maps these names to them.
inline constexpr const char* kLatinFont = "Times New Roman";
inline constexpr const char* kChineseFont = "SimSun";

// The package of the template, unprotected.
QByteArray BuildUnprotectedTemplate(const Layout& layout, const QString& awardYear);

// Writes the template to `path`, protected for form fields with the system's
// protection password. Throws (LayoutError, word::AutomationError) on failure.
void WriteTemplate(const Layout& layout, const QString& awardYear, const QString& path);

}  // namespace qelm::templates
