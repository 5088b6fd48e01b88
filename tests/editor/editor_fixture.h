// A new nomination of an award type in a temporary folder, every message
// recorded; the document and the entry dialogs are let go at the end.
#pragma once

#include "dialogs/form_dispatcher.h"
#include "editor/nomination.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"
#include "word/application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::testing {

class EditorFixture : public ::testing::Test {
 protected:
  // The editor's configuration (the recent nominations) goes to the test's folder.
  EditorFixture() : ui_(new RecordingUiService), scopedUi_(std::unique_ptr<UiService>(ui_)) {
    qputenv("XDG_CONFIG_HOME", QDir(dir_.path()).filePath(QStringLiteral("config")).toUtf8());
  }

  // Lets a window paint and run what follows its first paint (the check of
  // the parts, the recent list).
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  QString NewNomination(const QString& award) {
    const QString path =
        QDir(dir_.path()).filePath(award + QStringLiteral("/") + templates::NominationFileName());
    templates::CreateNomination(award, path, QStringLiteral("2026"));
    opened_ << path;
    return path;
  }

  void TearDown() override {
    ReleaseEntryDialogs();
    for (const QString& path : opened_) {
      try {
        word::RunningWord().Documents()->Open(path)->Close();
      } catch (...) {
      }
    }
  }

  QTemporaryDir dir_;
  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QStringList opened_;
};

}  // namespace qelm::testing
