// A new nomination (FMJ unless a case starts another award type) from the
// built-in template in a temporary folder, the host context set up by
// initiaMain on it, and every message recorded. Open entry dialogs and the
// document are released at the end of each case. The helpers drive the
// controls as a user does.
#pragma once

#include "dialogs/form_dispatcher.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/host_context.h"
#include "host/host_main.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "profile/json/json_reader.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace qelm::testing {

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}

  void SetUp() override { StartNomination(QStringLiteral("FMJ")); }

  void TearDown() override {
    ReleaseEntryDialogs();
    CloseNomination();
  }

  // A new nomination of the award type, in force for the host from now on.
  void StartNomination(const QString& award) {
    if (!path_.isEmpty()) {
      ReleaseEntryDialogs();
      CloseNomination();
    }
    award_ = award;
    path_ = dir_.filePath(award + QStringLiteral("/") + templates::NominationFileName());
    QDir().mkpath(QFileInfo(path_).path());
    templates::CreateNomination(award, path_, QStringLiteral("2026"));
    InitiaMain(QFileInfo(path_).path(), templates::NominationFileName(), award, 2026);
  }
  void CloseNomination() {
    try {
      word::RunningWord().Documents()->Open(path_)->Close();
    } catch (...) {
    }
  }

  static void Click(QWidget* form, const char* button) {
    QPushButton* b = form->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Types text key by key, as the keyboard or an input method gives it.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    for (QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  // Picks an item of a drop-down list as a user does (nothing for an unknown text).
  static void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    if (index >= 0) Q_EMIT combo->activated(index);
  }
  static QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  static QStringList Row(const QTreeWidget* listView, int i) {
    QStringList cells;
    for (int c = 0; c < listView->columnCount(); ++c) cells << listView->topLevelItem(i)->text(c);
    return cells;
  }
  static void Select(QTreeWidget* listView, int i) {
    listView->clearSelection();
    listView->topLevelItem(i)->setSelected(true);
  }

  // The visible top-level widget of that object name, or null.
  template <class T = QWidget>
  static T* Window(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == objectName && w->isVisible()) return qobject_cast<T*>(w);
    return nullptr;
  }
  static int VisibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
    return n;
  }

  static json::Value PartObject(const QString& partName) {
    return *json::Parse(Ctx().ProfileInfoStr).at(QStringLiteral("KVXProfileInfo.") + partName);
  }

  // The part as the engine reads it from the document.
  PartList ReadPart(const QString& partName, const QString& partType) {
    auto doc = CreateRecommendation(award_, path_, Ctx().ProfileInfoStr, 0);
    PartList list;
    PartListForm form;
    InitialOperations().Invoke("Initial" + partType + "InfoFromWord", *doc, Ctx().ProfileInfoStr,
                               list, partName, form, RecommendationClassName(award_));
    doc->Release();
    return form.values();
  }
  // Writes a part list into the document through the engine.
  void WritePart(const QString& partName, const QString& partType, const PartList& values) {
    auto doc = CreateRecommendation(award_, path_, Ctx().ProfileInfoStr, 0);
    PartList list;
    PartListForm form(values, PartObject(partName));
    SaveOperations().Invoke("Save" + partType + "InfoToWord", *doc, Ctx().ProfileInfoStr, list,
                            partName, form, RecommendationClassName(award_), 0);
    doc->Release();
  }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QString award_;
  QString path_;
};

}  // namespace qelm::testing
