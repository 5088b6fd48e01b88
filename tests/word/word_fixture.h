// A temporary folder for the documents a test builds, opened in the running
// Word; every document is closed again when the test ends.
#pragma once

#include "word/application.h"
#include "word/testing/docx_builder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qelm::word {

class WordFixture : public ::testing::Test {
 protected:
  ~WordFixture() override {
    for (const QString& path : opened_) {
      try {
        RunningWord().Documents()->Open(path)->Close();
      } catch (...) {
      }
    }
  }

  QString Write(const testing::DocxBuilder& builder, const QString& name = QStringLiteral("doc.docx")) {
    return builder.Save(dir_.filePath(name));
  }
  DocumentPtr Open(const QString& path) {
    opened_.append(path);
    return RunningWord().Documents()->Open(path);
  }
  DocumentPtr Build(const testing::DocxBuilder& builder, const QString& name = QStringLiteral("doc.docx")) {
    return Open(Write(builder, name));
  }
  // Saves, closes and opens the file again from disk.
  DocumentPtr SaveAndReopen(const DocumentPtr& doc) {
    const QString path = doc->FullName();
    doc->Save();
    doc->Close();
    return Open(path);
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

  QTemporaryDir dir_;
  QStringList opened_;
};

}  // namespace qelm::word
