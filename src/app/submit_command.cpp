// qelm submit DOC [--desktop DIR] [--password-file F]
// qelm unprotect DOC [--password-file F]
// qelm decode PACKAGE DIR
#include "app/nomination_context.h"
#include "app/password_input.h"
#include "app/subcommands.h"
#include "office/package_decode.h"
#include "submit/nomination_protection.h"
#include "submit/package_settings.h"
#include "submit/submission_workflow.h"

#include <QDir>

#include <stdexcept>

namespace qelm::app {

namespace {

// The workflow without windows: the steps are silent, the password comes
// from the file or standard input.
class CommandLineSubmission : public SubmissionFrontEnd {
 public:
  explicit CommandLineSubmission(std::optional<QString> passwordFile)
      : passwordFile_(std::move(passwordFile)) {}

  int Protect() override {
    QString again;
    const QString password =
        ReadPassword(passwordFile_, QStringLiteral("密码："), QStringLiteral("确认密码："), &again);
    const int checked = CheckNewPassword(password, again);
    return checked == kProtected ? ProtectNomination(password) : checked;
  }

 private:
  std::optional<QString> passwordFile_;
};

}  // namespace

int RunSubmit(const CommandLine& line) {
  const QStringList& args = line.positional();
  if (args.size() != 1) return UsageError(FindSubcommand("submit"));
  const std::optional<QString> passwordFile = line.value(QStringLiteral("password-file"));
  const std::optional<QString> desktop = line.value(QStringLiteral("desktop"));
  AttachNomination(args[0], Access::Write);
  CommandLineSubmission frontEnd(passwordFile);
  const QString folder = QDir(desktop.value_or(DesktopFolder())).absolutePath();
  const SubmissionResult result = RunSubmission(frontEnd, folder);
  switch (result.outcome) {
    case SubmissionOutcome::Submitted:
      PrintOut(QDir::toNativeSeparators(QDir(folder).filePath(PackageFileName())));
      return 0;
    case SubmissionOutcome::Failed:
      return Fail(SubmissionFailureMessage(result.error));
    default:
      return 1;  // the reason was shown as the workflow went
  }
}

int RunUnprotect(const CommandLine& line) {
  const QStringList& args = line.positional();
  if (args.size() != 1) return UsageError(FindSubcommand("unprotect"));
  const std::optional<QString> passwordFile = line.value(QStringLiteral("password-file"));
  AttachNomination(args[0], Access::Write);
  const QString password = ReadPassword(passwordFile, QStringLiteral("密码："), QString());
  return UnprotectNomination(password) == UnprotectResult::Unprotected ? 0 : 1;
}

int RunDecode(const CommandLine& line) {
  const QStringList& args = line.positional();
  if (args.size() != 2) return UsageError(FindSubcommand("decode"));
  const office::DecodeResult result =
      office::DecodePackageInto(args[0], args[1], PackageSettings::FromEnvironment());
  // The verdict on a sound package is the command's output; a refusal is an error.
  if (result.verdict == office::PackageVerdict::Valid)
    PrintOut(result.line);
  else
    Fail(result.line);
  return static_cast<int>(result.verdict);
}

}  // namespace qelm::app
