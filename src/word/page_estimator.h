// Pages of the main text. There is no layout engine here: an estimator works
// the pages out from the document's layout model (layout_model.h). Range and
// Selection ask it for Information(wdActiveEndPageNumber / wdNumberOfPages-
// InDocument) and GoTo page.
#pragma once

#include "word/layout_model.h"

#include <memory>

namespace qelm::word {

class PageEstimator {
 public:
  virtual ~PageEstimator() = default;
  // The 1-based page on which the character at `position` lies (the last
  // page for the end of the story).
  virtual int PageOf(const DocumentLayout& layout, int position) = 0;
  virtual int PageCount(const DocumentLayout& layout) = 0;
  // The position of the first character of a page (1-based, within
  // 1..PageCount).
  virtual int PageStart(const DocumentLayout& layout, int page) = 0;
};

// The estimator every newly opened document uses.
std::shared_ptr<PageEstimator> DefaultPageEstimator();

// Counts pages by explicit breaks only: page breaks, page-break-before and
// section breaks that start a new page.
class BreakCountingPageEstimator : public PageEstimator {
 public:
  int PageOf(const DocumentLayout& layout, int position) override;
  int PageCount(const DocumentLayout& layout) override;
  int PageStart(const DocumentLayout& layout, int page) override;
};

}  // namespace qelm::word
