// Renders the text dialog, the intellectual-property list, its record editor
// and the information box offscreen on a sample FMJ nomination and writes
// them as PNG files: dialog_screenshots DIR
#include "dialogs/form_dispatcher.h"
#include "dialogs/frm_inform.h"
#include "dialogs/resource_strings.h"
#include "document/part_form.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

QWidget* Window(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(objectName) && w->isVisible()) return w;
  return nullptr;
}

bool Save(QWidget* w, const QDir& out, const char* file) {
  if (!w) return false;
  QApplication::processEvents();
  return w->grab().save(out.filePath(QLatin1String(file)));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: dialog_screenshots DIR\n");
    return 2;
  }
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  qelm::ScopedUi ui(std::make_unique<qelm::RecordingUiService>());

  QTemporaryDir dir;
  const QString file = qelm::templates::NominationFileName();
  qelm::templates::CreateNomination(QStringLiteral("FMJ"), dir.filePath(file), QStringLiteral("2026"));
  qelm::InitiaMain(dir.path(), file, QStringLiteral("FMJ"), 2026);

  bool ok = true;
  qelm::CallMain(3);
  if (QWidget* text = Window("FrmTextArea")) {
    text->findChild<QPlainTextEdit*>(QStringLiteral("mmoTextArea"))
        ->setPlainText(QStringLiteral(
            "本项目属于电气工程领域，针对高效电机设计与制造中的关键技术难题，经过十年的研究，"
            "提出了一种新的电磁设计方法，研制了系列高效节能电机。\n\n"
            "主要技术创新：一、建立了电机多物理场耦合分析模型；二、发明了低损耗定子结构；"
            "三、开发了电机控制软件。\n\n项目成果已在多家企业推广应用，取得了显著的经济和社会效益。"));
    ok &= Save(text, out, "TFrmTextArea.png");
    text->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->click();
  }

  qelm::CallMain(10);
  if (QWidget* list = Window("FrmIntellectualProperty")) {
    qelm::PartList rows;
    const char* sample[][4] = {{"一种高效电机及其制造方法", "发明专利权", "中国", "ZL201010001234.5"},
                               {"电机定子冷却结构", "实用新型专利权", "中国", "ZL201120004567.8"},
                               {"电机控制软件V1.0", "计算机软件著作权", "中国", "2011SR012345"}};
    const char* stems[] = {"intellectualPropertyName", "intellectualPropertyType", "intellectualPropertyCountry",
                           "intellectualPropertyCode"};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        rows.setValue(QString::fromLatin1(stems[c]) + QString::number(r + 1), QString::fromUtf8(sample[r][c]));
    dynamic_cast<qelm::PartForm*>(list)->SetFrmWithStringList(rows, QStringLiteral("intellectualProperty"), -1);
    ok &= Save(list, out, "TFrmIntellectualProperty.png");
    list->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    if (QWidget* editor = Window("FrmIntellectualPropertyModify")) {
      editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyName"))->setText(QStringLiteral("驱动芯片布图设计"));
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyType"))->setCurrentIndex(3);
      editor->findChild<QComboBox*>(QStringLiteral("cbbintellectualPropertyCountry"))->setCurrentIndex(0);
      editor->findChild<QLineEdit*>(QStringLiteral("edtintellectualPropertyCode"))->setText(QStringLiteral("BS.11500001.2"));
      ok &= Save(editor, out, "TFrmIntellectualPropertyModify.png");
    } else {
      ok = false;
    }
  } else {
    ok = false;
  }

  qelm::TFrmInform inform;
  inform.SetShowInfo(QStringLiteral("输入超出限制提示"),
                     QStringLiteral("对不起，您的输入长度超出1200个字，请您检查后重新输入，系统已为您自动去除多出的字符。"),
                     qelm::ResourceString65026());
  inform.show();
  ok &= Save(&inform, out, "TFrmInform.png");

  qelm::ReleaseEntryDialogs();
  std::printf("%s\n", ok ? "written" : "some dialogs could not be shown");
  return ok ? 0 : 1;
}
