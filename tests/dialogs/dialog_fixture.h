// A new FMJ nomination (or one of another award type, UseAward) from the
// built-in template in a temporary folder, the host context set up by
// initiaMain on it, and every message recorded. Open
// entry dialogs and the document are released at the end of each case.
#pragma once

#include "addin/addin_main.h"
#include "dialogs/form_dispatcher.h"
#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "profile/award_model.h"
#include "profile/json/json_reader.h"
#include "support/form_driving.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace qelm::testing {

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}

  void SetUp() override { UseAward(QStringLiteral("FMJ")); }

  void TearDown() override { CloseNomination(); }

  // Works on a new nomination of the award type (award year 2026), unless
  // the one in use is of that type.
  void UseAward(const QString& award) {
    if (!path_.isEmpty() && Ctx().AwardCode == award) return;
    if (!path_.isEmpty()) CloseNomination();
    path_ = dir_.filePath(award + u'/' + templates::NominationFileName());
    QDir().mkpath(dir_.filePath(award));
    templates::CreateNomination(award, path_, QStringLiteral("2026"));
    InitiaMain(dir_.filePath(award), templates::NominationFileName(), award, 2026);
  }

  void CloseNomination() {
    ReleaseEntryDialogs();
    try {
      word::RunningWord().Documents()->Open(path_)->Close();
    } catch (...) {
    }
  }

  static int VisibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
    return n;
  }

  static QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  // The texts of a list view's row, column by column.
  static QStringList Row(const QTreeWidget* listView, int i) {
    QStringList cells;
    for (int c = 0; c < listView->columnCount(); ++c) cells << listView->topLevelItem(i)->text(c);
    return cells;
  }
  static void Select(QTreeWidget* listView, int i) {
    listView->clearSelection();
    listView->topLevelItem(i)->setSelected(true);
  }
  // The texts of a list view's rows, cells joined by "|".
  static QStringList Rows(const QTreeWidget* listView) {
    QStringList rows;
    for (int i = 0; i < listView->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < listView->columnCount(); ++c) cells << listView->topLevelItem(i)->text(c);
      rows << cells.join(u'|');
    }
    return rows;
  }

  static json::Value PartObject(const QString& partName) {
    return *json::Parse(Ctx().ProfileInfoStr).at(QStringLiteral("KVXProfileInfo.") + partName);
  }

  // The part as the engine reads it from the document.
  PartList ReadPart(const QString& partName, const QString& partType) {
    auto doc = CreateRecommendation(Ctx().AwardCode, path_, Ctx().ProfileInfoStr, 0);
    PartList list;
    PartListForm form;
    InitialOperations().Invoke("Initial" + partType + "InfoFromWord", *doc, Ctx().ProfileInfoStr,
                               list, partName, form, RecommendationClassName(Ctx().AwardCode));
    doc->Release();
    return form.values();
  }
  // Writes a part list into the document through the engine.
  void WritePart(const QString& partName, const QString& partType, const PartList& values) {
    auto doc = CreateRecommendation(Ctx().AwardCode, path_, Ctx().ProfileInfoStr, 0);
    PartList list;
    PartListForm form(values, *rules::ModelOf(Ctx().ProfileInfoStr).Part(partName));
    SaveOperations().Invoke("Save" + partType + "InfoToWord", *doc, Ctx().ProfileInfoStr, list,
                            partName, form, RecommendationClassName(Ctx().AwardCode), 0);
    doc->Release();
  }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QString path_;
};

// A list dialog opened from its tag, with its list view and its record editor.
class ListDialogFixture : public DialogFixture {
 protected:
  void OpenList(int tag, const QString& listName, const char* listViewName,
                const QString& editorName) {
    editorName_ = editorName;
    CallMain(tag);
    list_ = Window(listName);
    ASSERT_NE(list_, nullptr);
    lv_ = Control<QTreeWidget>(list_, listViewName);
  }
  QWidget* Editor() const { return Window(editorName_); }
  // Adds an entry through the editor, as a user does.
  void Add(const FormValues& values) {
    Click(list_, "btnAdd");
    ASSERT_NE(Editor(), nullptr);
    FillForm(Editor(), values);
    Click(Editor(), "Button1");
  }
  QStringList Column(int c) const {
    QStringList cells;
    for (int i = 0; i < lv_->topLevelItemCount(); ++i) cells << lv_->topLevelItem(i)->text(c);
    return cells;
  }

  QWidget* list_ = nullptr;
  QTreeWidget* lv_ = nullptr;

 private:
  QString editorName_;
};

}  // namespace qelm::testing
