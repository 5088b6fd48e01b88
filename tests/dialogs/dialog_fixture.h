// A new FMJ nomination from the built-in template in a temporary folder, the
// host context set up by initiaMain on it, and every message recorded. Open
// entry dialogs and the document are released at the end of each case.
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
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace qelm::testing {

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {}

  void SetUp() override {
    path_ = dir_.filePath(templates::NominationFileName());
    templates::CreateNomination(QStringLiteral("FMJ"), path_, QStringLiteral("2026"));
    InitiaMain(dir_.path(), templates::NominationFileName(), QStringLiteral("FMJ"), 2026);
  }

  void TearDown() override {
    ReleaseEntryDialogs();
    try {
      word::RunningWord().Documents()->Open(path_)->Close();
    } catch (...) {
    }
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
    auto doc = CreateRecommendation(QStringLiteral("FMJ"), path_, Ctx().ProfileInfoStr, 0);
    PartList list;
    PartListForm form;
    InitialOperations().Invoke("Initial" + partType + "InfoFromWord", *doc, Ctx().ProfileInfoStr, list, partName,
                               form, RecommendationClassName("FMJ"));
    doc->Release();
    return form.values();
  }
  // Writes a part list into the document through the engine.
  void WritePart(const QString& partName, const QString& partType, const PartList& values) {
    auto doc = CreateRecommendation(QStringLiteral("FMJ"), path_, Ctx().ProfileInfoStr, 0);
    PartList list;
    PartListForm form(values, PartObject(partName));
    SaveOperations().Invoke("Save" + partType + "InfoToWord", *doc, Ctx().ProfileInfoStr, list, partName, form,
                            RecommendationClassName("FMJ"), 0);
    doc->Release();
  }

  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace qelm::testing
