// A temporary folder for the documents a test builds, opened in the running
// Word; every document is closed again when the test ends.
#pragma once

#include "templates/docx_writer.h"
#include "word/application.h"
#include "word/automation_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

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

  QString Write(const templates::DocxWriter& builder,
                const QString& name = QStringLiteral("doc.docx")) {
    return builder.Save(dir_.filePath(name));
  }
  DocumentPtr Open(const QString& path) {
    opened_.append(path);
    return RunningWord().Documents()->Open(path);
  }
  DocumentPtr Build(const templates::DocxWriter& builder,
                    const QString& name = QStringLiteral("doc.docx")) {
    return Open(Write(builder, name));
  }
  // Saves, closes and opens the file again from disk.
  DocumentPtr SaveAndReopen(const DocumentPtr& doc) {
    const QString path = doc->FullName();
    doc->Save();
    doc->Close();
    return Open(path);
  }
  // Writes bytes as they are into the test folder.
  QString WriteBytes(const QByteArray& bytes, const QString& name) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
  }
  // Opening the file must be refused as not a Word document (for `reason`
  // and past `limit` when given), and leave the file as it was.
  void ExpectRefused(const QString& path, const char* what,
                     std::optional<NotAWordDocument::Reason> reason = {}, qint64 limit = 0) {
    const QByteArray before = Bytes(path);
    try {
      Open(path);
      ADD_FAILURE() << what << ": opened";
    } catch (const NotAWordDocument& e) {
      if (reason) EXPECT_EQ(e.reason(), *reason) << what << ": " << e.what();
      EXPECT_EQ(e.limit(), limit) << what << ": " << e.what();
    }
    EXPECT_EQ(Bytes(path), before) << what;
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
