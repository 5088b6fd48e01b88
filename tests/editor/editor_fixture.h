// A new nomination of an award type in a temporary folder, every message
// recorded; with OpenWindow, the nomination open in a shown editor window and
// the helpers that drive it as a clerk does: clicks on the pages, the parts
// panel's rows, keys and the input method in a typed text. The window, the
// document and the entry dialogs are let go at the end.
#pragma once

#include "dialogs/form_dispatcher.h"
#include "editor/editor_window.h"
#include "editor/nomination.h"
#include "editor/page_view.h"
#include "editor/parts_panel.h"
#include "editor/text_part_editor.h"
#include "host/host_context.h"
#include "host/recording_ui_service.h"
#include "host/ui_service.h"
#include "templates/builtin_templates.h"
#include "word/application.h"
#include "word/docx/cell_text.h"
#include "word/docx/docx_document.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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

  // A new nomination of the award type (path_) open in a shown window (window_).
  void OpenWindow(const QString& award) {
    path_ = NewNomination(award);
    window_ = std::make_unique<editor::EditorWindow>();
    ASSERT_TRUE(window_->OpenNomination(path_)) << ui_->texts().join(u'|').toStdString();
    window_->show();
    QApplication::setActiveWindow(window_.get());  // for the shortcuts
    Settle();
  }

  void TearDown() override {
    window_.reset();
    ReleaseEntryDialogs();
    for (const QString& path : opened_) {
      try {
        word::RunningWord().Documents()->Open(path)->Close();
      } catch (...) {
      }
    }
  }

  editor::PageView* View() { return window_->view(); }
  editor::TextPartEditor* Text() { return window_->textEditor(); }

  // The parts panel's row of a part, by its name or its tag; -1 when it has none.
  int RowOf(const QString& partName) {
    const auto& parts = window_->nomination()->parts().parts();
    for (int row = 0; row < parts.size(); ++row)
      if (parts[row].partName == partName) return row;
    return -1;
  }
  int RowOfTag(int tag) {
    const auto& parts = window_->nomination()->parts().parts();
    for (int row = 0; row < parts.size(); ++row)
      if (parts[row].tag == tag) return row;
    return -1;
  }
  const editor::EditorPart& Part(const QString& partName) {
    return window_->nomination()->parts().parts()[RowOf(partName)];
  }
  QString PanelState(const QString& partName) {
    return window_->partsPanel()->StateText(RowOf(partName));
  }
  QString StateOfTag(int tag) { return window_->partsPanel()->StateText(RowOfTag(tag)); }

  // Scrolls the first text of that kind and name into view and clicks it.
  void ClickPage(editor::SceneText::Kind kind, const QString& name) {
    const editor::Scene& scene = View()->scene();
    for (int p = 0; p < scene.pages.size(); ++p)
      for (const editor::SceneText& t : scene.pages[p].texts)
        if (t.kind == kind && t.name == name) {
          View()->ScrollToPosition(t.start);
          QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                            View()->ViewportPoint(p, t.box.center()));
          return;
        }
    FAIL() << "nothing named " << name.toStdString() << " on the pages";
  }

  // Clicks into the middle of a page-limited part's box on the pages.
  void ClickInto(const QString& partName) {
    const int start = window_->nomination()->TextCellStart(Part(partName).text);
    const editor::Scene& scene = View()->scene();
    for (int p = 0; p < scene.pages.size(); ++p)
      for (const editor::ScenePage::Cell& cell : scene.pages[p].cells)
        if (cell.start == start) {
          View()->ScrollToPosition(start);
          QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                            View()->ViewportPoint(p, cell.box.center()));
          return;
        }
    FAIL() << "no box of " << partName.toStdString() << " on the pages";
  }

  // What an input method sends into the typed text: the text being
  // composed, then the text chosen.
  void Compose(const QString& pinyin, const QString& chosen) {
    QInputMethodEvent composing(pinyin, {});
    QApplication::sendEvent(View(), &composing);
    EXPECT_EQ(Text()->preedit(), pinyin);
    QInputMethodEvent commit;
    commit.setCommitString(chosen);
    QApplication::sendEvent(View(), &commit);
    QApplication::processEvents();
  }

  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(View(), Qt::Key(key), mods);
    QApplication::processEvents();
  }

  // Inserts a one-colour PNG picture of that size at the caret and types its
  // caption "示意图"; returns the picture's file.
  QString InsertCaptionedPicture(QSize size, QColor colour = QColor(0x20, 0x80, 0x40)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString png = dir_.filePath(colour.name().mid(1) + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(png));
    EXPECT_TRUE(window_->InsertPictureFile(png));
    Compose(QStringLiteral("shiyitu"), QStringLiteral("示意图"));
    return png;
  }

  // A page-limited part's text in a document file, read through the document layer.
  word::RichText CellText(const QString& path, const QString& partName) {
    const editor::TextPlace& place = Part(partName).text;
    auto doc = word::docx::DocxDocument::Load(path);
    const int start =
        doc->Tables()->Item(place.table)->Cell(place.row, place.column)->Range()->Start();
    return word::docx::ReadCellText(*doc, start);
  }
  // The part's text as the nomination's file holds it once saved.
  word::RichText SavedText(const QString& partName) {
    window_->SaveNow();
    return CellText(path_, partName);
  }

  // A paragraph's text, a picture shown as [图].
  static QString Plain(const word::RichParagraph& p) {
    QString text;
    for (const word::RichInline& item : p.items)
      text += item.isPicture ? QStringLiteral("[图]") : item.run.text;
    return text;
  }

  QTemporaryDir dir_;
  RecordingUiService* ui_;
  ScopedUi scopedUi_;
  QStringList opened_;
  QString path_;
  std::unique_ptr<editor::EditorWindow> window_;
};

}  // namespace qelm::testing
