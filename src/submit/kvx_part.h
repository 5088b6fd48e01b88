// The check before a submission: every part the profile lists under
// FormsToGetInfo is read back from the nomination and turned into data, and
// the data of all parts goes into one file, WorkPath + award code + ".json".
// A part that fails adds its help line (KVXProfileInfo.Help.<part>) to the
// host's HelpText and is null in the file; the pass goes on with the others.
#pragma once

#include "host/class_registry.h"
#include "profile/value_rules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qelm {

// The checker of one part, created by the name "uKVXPart.T" + part name.
class TAbstractKVXPart {
 public:
  explicit TAbstractKVXPart(QString profileInfoStr) : FProfileInfoStr(std::move(profileInfoStr)) {}
  virtual ~TAbstractKVXPart() = default;

  // The part's data as JSON text in strJson: 0, or -1 when the part is
  // incomplete or the document cannot be reached (strJson is then left as it was).
  int GenerateJsonData(QString& strJson, const QString& strPartName);
  // Why the last GenerateJsonData failed (entry, key, what is wrong).
  const std::vector<rules::Refusal>& FailureReasons() const { return FFailureReasons; }

 protected:
  QString FProfileInfoStr;
  std::vector<rules::Refusal> FFailureReasons;
};

// A part the last check failed: its name, its help line and why.
struct PartFailure {
  QString part;
  QString help;
  std::vector<rules::Refusal> reasons;
};

class TKVXPartManager {
 public:
  explicit TKVXPartManager(QString profileInfoStr) : FProfileInfoStr(std::move(profileInfoStr)) {}
  virtual ~TKVXPartManager() = default;

  // Runs the check and writes the data file to strPath (UTF-8 with a byte
  // order mark, CR LF line ends, indented, members in reader order):
  // 0 when every part succeeded, -1 when one failed. Rewrites HelpText.
  // Raises files::FileWriteError when the file cannot be written (the old
  // file, if any, stays as it was).
  int GenerateJsonFile(const QString& strPath);
  // Puts the working document into its submitted state after the copy for
  // the package has been taken. Returns 0.
  int SetLocalWordFile();
  // Appends the parts of FormsToGetInfo, in order.
  void GetFormsToGetInfo(QStringList& list) const;
  // The parts the last GenerateJsonFile failed, in FormsToGetInfo order.
  const std::vector<PartFailure>& Failures() const { return FFailures; }

 private:
  std::vector<PartFailure> FFailures;
  QStringList FlstPartsName;
  QString FProfileInfoStr;
};

// The part names that have a checker: those of every profile's FormsToGetInfo.
const QStringList& CheckedPartNames();

// Registers the checkers ("uKVXPart.T" + part name, one argument: the profile
// text) and the manager ("uKVXPart.TKVXPartManager", the same argument).
void RegisterPartClasses(ClassRegistry& registry);

}  // namespace qelm
