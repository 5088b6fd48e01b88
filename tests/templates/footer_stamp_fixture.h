// Six new nominations, stamped as the protection stamps them and saved: the
// footer stamp's fixture, shared by the checks in the document and in print.
#pragma once

#include "document/recommendation_operations.h"
#include "document/word_recommendation.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/document.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::templates {

inline const QStringList kStampedAwards = {"FMJ", "JBJ", "ZRJ", "GZJ", "JCJ", "HZJ"};
inline const QString kStamp =
    QStringLiteral("版本：1.1.");  // the templates' 版本：1.000.000, raised once

class FooterStampTest : public ::testing::Test {
 protected:
  FooterStampTest() : scopedUi_(std::make_unique<RecordingUiService>()) {}
  ~FooterStampTest() override {
    for (const QString& path : paths_) word::RunningWord().Documents()->Open(path)->Close();
  }

  // A new nomination of each award type, stamped as the protection stamps it and saved.
  void StampAll() {
    for (const QString& award : kStampedAwards) {
      const QString path = dir_.filePath(award + ".docx");
      CreateNomination(award, path, "2026");
      paths_ << path;
      TWordRecommendation doc(path, QString(), 0);
      ASSERT_TRUE(doc.FResult) << award.toStdString();
      DocumentOperations().Invoke(QStringLiteral("AddPageFooter"), doc);
      doc.Release();
    }
  }

  ScopedUi scopedUi_;
  QTemporaryDir dir_;
  QStringList paths_;
};

}  // namespace qelm::templates
