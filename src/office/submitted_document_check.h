// The document of a submission package judged against its data: submit.doc
// must open as a nomination of the data's award type, be protected as a
// submitted nomination is (its form fields protected, the user's password
// stored, the submitted look), and every part the profile checks must pass the
// nominator's own check when read back from it (the operations the part
// manager's checkers run, the very rules `qelm check` applies, over one open
// document: submitted_part_reader.h) and give exactly the data submit.json
// holds for that part. So the data's values obey the same rules as on the
// nominator's side, and the document a clerk opens says what the data says.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace qelm::office {

// The award year the nomination records. Raises PackageRefused (Invalid)
// with a line naming submit.doc and what is wrong.
//
// The document engine works on the process-wide host context and document
// service, so documents are judged one at a time (a lock held inside); the
// caller may call it from any thread.
int CheckSubmittedDocument(const QByteArray& doc, const QString& awardCode,
                           const QJsonObject& root);

}  // namespace qelm::office
