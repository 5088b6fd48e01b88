// qelm gui [DOC]: the desktop editor. It opens the nomination (or a new FMJ
// sample in a temporary folder), starts the add-in on it as the document's
// macros would (initiaMain with its folder, file, award type and year), and
// offers one button per part of the profile, each calling callMain(tag), plus
// the check-and-submit (callMain(0)) and unprotect (callMain(-1)) commands.
#include "app/subcommands.h"
#include "dialogs/form_dispatcher.h"
#include "dialogs/qt_ui_service.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "profile/json/json_reader.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

namespace qelm::app {

namespace {

struct PartButton {
  int tag;
  QString partName;
  QString formClass;
};

// The parts of FormsToShow, in that order, with the tag that opens each.
std::vector<PartButton> PartsToShow(const QString& profileText) {
  const json::Value profile = json::Parse(profileText);
  const json::Value* index = profile.at(u"KVXProfileInfo.FormsToShowIndex");
  const json::Value* forms = profile.at(u"KVXProfileInfo.FormsToShow");
  std::vector<PartButton> parts;
  if (!index || !forms) return parts;
  for (const json::Value& name : forms->items()) {
    for (const json::Member& m : index->members()) {
      const json::Value* part = m.value.find(u"ProfilePartName");
      if (!part || part->toString() != name.toString()) continue;
      const json::Value* formClass = m.value.find(u"FormClass");
      parts.push_back(
          {m.name.toInt(), name.toString(), formClass ? formClass->toString() : QString()});
    }
  }
  return parts;
}

QString Variable(const QString& path, const char* name) {
  return word::RunningWord()
      .Documents()
      ->Open(path)
      ->Variables()
      ->Item(QLatin1String(name))
      ->Value();
}

QPushButton* CommandButton(const QString& caption, const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(objectName));
  button->setMinimumHeight(32);
  return button;
}

QMainWindow* BuildWindow(const QString& path, const QString& awardType, int awardYear) {
  auto* window = new QMainWindow;
  window->setObjectName(QStringLiteral("KVXMainWindow"));
  window->setWindowTitle(QStringLiteral("推荐书填写 - %1").arg(QFileInfo(path).fileName()));
  auto* central = new QWidget(window);
  auto* layout = new QVBoxLayout(central);

  auto* info = new QLabel(QStringLiteral("推荐书：%1\n奖励类型：%2    年度：%3")
                              .arg(QDir::toNativeSeparators(path), awardType)
                              .arg(awardYear),
                          central);
  info->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(info);

  auto* partsBox = new QGroupBox(QStringLiteral("推荐书各部分（单击进行填写）"), central);
  auto* grid = new QGridLayout(partsBox);
  int row = 0;
  for (const PartButton& part : PartsToShow(Ctx().ProfileInfoStr)) {
    auto* button =
        new QPushButton(QStringLiteral("%1. %2").arg(part.tag).arg(part.partName), partsBox);
    button->setObjectName(QStringLiteral("btnPart%1").arg(part.tag));
    button->setToolTip(part.formClass);
    button->setMinimumHeight(30);
    QObject::connect(button, &QPushButton::clicked, [tag = part.tag] { CallMain(tag); });
    grid->addWidget(button, row / 2, row % 2);
    ++row;
  }
  layout->addWidget(partsBox);

  auto* commands = new QHBoxLayout;
  auto* submit = CommandButton(QStringLiteral("单击进行检查保护"), "btnSubmit", central);
  auto* unprotect = CommandButton(QStringLiteral("单击进行解除保护"), "btnUnprotect", central);
  auto* view = CommandButton(QStringLiteral("查看推荐书"), "btnView", central);
  QObject::connect(submit, &QPushButton::clicked, [] { CallMain(0); });
  QObject::connect(unprotect, &QPushButton::clicked, [] { CallMain(-1); });
  QObject::connect(view, &QPushButton::clicked,
                   [path] { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
  commands->addWidget(submit);
  commands->addWidget(unprotect);
  commands->addStretch();
  commands->addWidget(view);
  layout->addLayout(commands);

  window->setCentralWidget(central);
  window->resize(640, 420);
  return window;
}

}  // namespace

int RunGui(const QStringList& args) {
  if (args.size() > 1) return Fail(QStringLiteral("usage: qelm gui [DOC]"), 2);

  QString path;
  std::unique_ptr<QTemporaryDir> sampleDir;
  if (args.isEmpty()) {
    sampleDir = std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(QStringLiteral("qelm-sample-XXXXXX")));
    sampleDir->setAutoRemove(false);  // the user's sample outlives the window
    path = QDir(sampleDir->path()).filePath(templates::NominationFileName());
    templates::CreateNomination(QStringLiteral("FMJ"), path,
                                QString::number(QDate::currentDate().year()));
  } else {
    path = QFileInfo(args[0]).absoluteFilePath();
    if (!QFileInfo(path).isFile()) return Fail(QStringLiteral("no nomination at %1").arg(path));
  }

  const QString awardType = Variable(path, "AwardType").trimmed();
  bool yearOk = false;
  const int awardYear = Variable(path, "AwardYear").trimmed().toInt(&yearOk);
  if (!yearOk) return Fail(QStringLiteral("the nomination's variable AwardYear is not a year"));

  QApplication::setApplicationDisplayName(QStringLiteral("推荐书填写"));
  InstallUi(std::make_unique<QtUiService>());
  const QFileInfo file(path);
  InitiaMain(file.absolutePath(), file.fileName(), awardType, awardYear);
  if (Ctx().ProfileInfoStr.isEmpty())
    return Fail(QStringLiteral("no profile for the award type \"%1\"").arg(awardType));

  std::unique_ptr<QMainWindow> window(BuildWindow(path, awardType, awardYear));
  window->show();
  PrintOut(QDir::toNativeSeparators(path));
  std::fflush(stdout);
  const int code = QApplication::exec();
  ReleaseEntryDialogs();
  DestroyMain();
  return code;
}

}  // namespace qelm::app
