// The built-in nomination templates and new nominations made from them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qelm::templates {

// The award types that have a built-in template, in the order they were built.
QStringList BuiltinAwards();

// The package of the award type's template (the code in capitals, "FMJ");
// empty when there is none.
QByteArray BuiltinTemplate(const QString& award);

// The file name of a nomination: "推荐书.docx".
QString NominationFileName();

// Writes a new nomination of the award type to `path` from its built-in
// template, with the document variable AwardYear set to `awardYear` and the
// title page's caption "（20    年度）" showing it ("（2026年度）"), protected
// for form fields with the protection password in force now. Refuses
// an existing file and an unknown award type; creates the folder when it is
// missing. The nomination is made whole beside its place and then given its
// name (files/new_file.h): a failure or a kill at any step leaves no
// nomination, and nothing behind after the next call. Throws
// std::runtime_error (word::AutomationError from the back end,
// files::FileWriteError from the writer) with one line for the user.
void CreateNomination(const QString& award, const QString& path, const QString& awardYear);

}  // namespace qelm::templates
