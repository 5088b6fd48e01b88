#include "app/nomination_context.h"

#include "addin/class_registration.h"
#include "addin/host_main.h"
#include "files/atomic_file.h"
#include "host/diagnostics_log.h"
#include "host/host_context.h"
#include "host/profile_lookups.h"
#include "profile/award_model.h"
#include "profile/text_rules.h"
#include "submit/submission_journal.h"
#include "word/application.h"
#include "word/write_lock.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace qelm::app {

namespace {

[[noreturn]] void Refuse(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

QString VariableOf(const word::DocumentPtr& doc, const QString& name) {
  const auto variables = doc->Variables();
  for (int i = 1; i <= variables->Count(); ++i)
    if (variables->Item(i)->Name() == name) return variables->Item(i)->Value();
  return {};
}

}  // namespace

void AttachNomination(const QString& documentPath, Access access) {
  const QFileInfo file(documentPath);
  if (!file.isFile()) Refuse(QStringLiteral("no document %1").arg(documentPath));
  if (access == Access::Write && !files::MayReplace(file.absoluteFilePath()))
    Refuse(QStringLiteral("the nomination %1 is read-only; nothing is changed").arg(documentPath));
  // A writer is the one writer from here to its end: a second one waits for
  // it. A reader only keeps writers waiting.
  static std::unique_ptr<word::WriteLock> lock;
  lock.reset();
  lock = std::make_unique<word::WriteLock>(
      file.absoluteFilePath(), word::WriteLock::kDefaultWait,
      access == Access::Write ? word::LockAccess::Write : word::LockAccess::Read);
  const word::DocumentPtr doc = word::RunningWord().Documents()->Open(file.absoluteFilePath());
  const QString award = VariableOf(doc, QStringLiteral("AwardType")).trimmed();
  if (award.isEmpty())
    Refuse(
        QStringLiteral("%1 records no award type (document variable AwardType)").arg(documentPath));
  if (LoadProfileText(award).isEmpty())
    Refuse(QStringLiteral("%1 is of an unknown award type \"%2\"").arg(documentPath, award));
  InitiaMain(RegisterCoreClasses, file.absolutePath(), file.fileName(), award,
             VariableOf(doc, QStringLiteral("AwardYear")).toInt());
  // A submission stopped half-way is finished or undone before anything else
  // reads or changes the nomination; a reader does it when it can write there.
  if (access == Access::Write) {
    RecoverSubmission();
  } else if (InterruptedSubmission()) {
    // A reader that cannot take the write lock (a folder it may not write,
    // another writer at work) leaves the interrupted submission to the next writer.
    const auto leftAsItIs = [](const word::AutomationError& e) {
      WriteLog(lcSubmit(),
               QStringLiteral("an interrupted submission stays as it is: ") + e.message());
    };
    try {
      lock.reset();
      const word::WriteLock writer(file.absoluteFilePath());
      RecoverSubmission();
    } catch (const word::LockUnavailable& e) {
      leftAsItIs(e);
    } catch (const word::DocumentLocked& e) {
      leftAsItIs(e);
    }
    lock = std::make_unique<word::WriteLock>(file.absoluteFilePath(), word::WriteLock::kDefaultWait,
                                             word::LockAccess::Read);
  }
}

NamedPart ResolvePart(const QString& tagOrPart) {
  static const QRegularExpression kTag(QStringLiteral("^[0-9]+$"));
  const QString name =
      kTag.match(tagOrPart).hasMatch() ? GetProfilePartString(tagOrPart.toInt()) : tagOrPart;
  const rules::PartModel* part =
      name.isEmpty() ? nullptr : rules::ModelOf(Ctx().ProfileInfoStr).Part(name);
  if (!part || part->partType.isEmpty())
    Refuse(QStringLiteral("the %1 profile has no part %2").arg(Ctx().AwardCode, tagOrPart));
  return {name, part->partType, part};
}

void RequireStorable(const QString& valueName, const QString& text) {
  const qsizetype bad = FindUnstorableChar(text);
  if (bad >= 0)
    Refuse(QStringLiteral("the value of %1 holds a character a document cannot hold (%2)")
               .arg(valueName, DescribeUnstorableChar(text, bad)));
}

QString EditablePartType(const QString& partType) {
  if (partType == QLatin1String("SingleTableFixedRowsPageLimitation"))
    return QStringLiteral("SingleTableFixedRows");
  return partType;
}

}  // namespace qelm::app
