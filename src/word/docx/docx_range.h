// A range of a story of a DocxDocument.
#pragma once

#include "word/docx/docx_document.h"
#include "word/range.h"

namespace qelm::word::docx {

class DocxRange : public word::Range {
 public:
  DocxRange(std::shared_ptr<DocxDocument> doc, Story* story, int start, int end);

  int Start() const override { return start_; }
  int End() const override { return end_; }
  void SetStart(int position) override;
  void SetEnd(int position) override;
  QString Text() const override;
  void SetText(const QString& text) override;
  void Select() override;
  void Copy() override;
  void Delete() override;
  std::shared_ptr<TableCollection> Tables() override;
  int Information(int type) const override;

 private:
  std::shared_ptr<DocxDocument> doc_;
  Story* story_;
  int start_;
  int end_;
};

// The tables of a story that touch [start, end] (all of them for start < 0).
std::shared_ptr<TableCollection> MakeTableCollection(std::shared_ptr<DocxDocument> doc,
                                                     Story* story, int start, int end);

}  // namespace qelm::word::docx
