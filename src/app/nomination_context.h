// What the nomination subcommands share: the host context set up for a
// nomination file as its own macros set it up, and the part a command names.
#pragma once

#include "profile/award_model.h"

#include <QString>

namespace qelm::app {

// initiaMain for the document: its folder, its file name, and the award type
// and year its variables AwardType and AwardYear record. The document's write
// lock is taken first and held until the command ends; a submission that was
// interrupted is then finished or undone (submission_journal.h). Throws
// std::runtime_error when the file is missing or records no award type the
// library knows, word::DocumentLocked when another process keeps the lock.
// Read: for the commands that only look (read, check); the lock is a
// reader's, and the nomination may lie on a read-only medium. Write: the
// nomination must be writable, else the command is refused at once.
enum class Access { Read, Write };
void AttachNomination(const QString& documentPath, Access access);

struct NamedPart {
  QString name;
  QString partType;
  const rules::PartModel* model = nullptr;  // the part's typed model
};

// The part named by a tag (a FormsToShowIndex key) or by its own name.
// Throws std::runtime_error when the profile has no such part.
NamedPart ResolvePart(const QString& tagOrPart);

// Refuses a value holding a character no document can hold (a pasted U+FFFF,
// a control character): throws std::runtime_error naming the value and the character.
void RequireStorable(const QString& valueName, const QString& text);

// The part type whose reading and saving serve a part: a page-limited text
// is read and written as a plain fixed-row part.
QString EditablePartType(const QString& partType);

}  // namespace qelm::app
