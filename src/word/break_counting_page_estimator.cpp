/*
 * Estimates pages by counting breaks only, without measuring text. A page starts at the story
 * start, after each form feed in a paragraph, at each paragraph with page-break-before, and at the
 * first block of each section that does not start continuously. Every call rebuilds the list of
 * starts.
 */
#include "word/page_estimator.h"

#include <algorithm>

namespace qelm::word {

namespace {

// Positions where pages begin: the story start, after each page break, at
// each paragraph with page-break-before, and after each section break that
// starts a new page.
QVector<int> PageStarts(const DocumentLayout& layout) {
  QVector<int> starts{0};
  auto add = [&](int position) {
    // A position is added only if it lies past the last start and inside the story, which keeps
    // the list strictly increasing for upper_bound and drops repeats.
    if (position > starts.last() && position < layout.storyLength) starts.append(position);
  };
  for (int s = 0; s < layout.sections.size(); ++s) {
    const SectionLayout& section = layout.sections[s];
    for (int b = section.firstBlock; b < section.endBlock && b < layout.blocks.size(); ++b) {
      const auto* p = std::get_if<ParagraphLayout>(&layout.blocks[b]);
      if (!p) continue;
      if (p->pageBreakBefore) add(p->start);
      for (qsizetype i = 0; i < p->text.size(); ++i)
        if (p->text[i] == u'\f') add(p->start + int(i) + 1);
    }
    const bool nextStartsPage = s + 1 < layout.sections.size() &&
                                layout.sections[s + 1].start != SectionLayout::Start::Continuous;
    if (nextStartsPage && layout.sections[s + 1].firstBlock < layout.blocks.size()) {
      const BlockLayout& next = layout.blocks[layout.sections[s + 1].firstBlock];
      add(std::visit([](const auto& block) { return block.start; }, next));
    }
  }
  return starts;
}

}  // namespace

int BreakCountingPageEstimator::PageOf(const DocumentLayout& layout, int position) {
  const QVector<int> starts = PageStarts(layout);
  // Pages count from 1. With starts {0, 40, 90}, positions 40 and 89 are both on page 2, and a
  // negative position gives 0.
  return int(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin());
}

int BreakCountingPageEstimator::PageCount(const DocumentLayout& layout) {
  return int(PageStarts(layout).size());
}

int BreakCountingPageEstimator::PageStart(const DocumentLayout& layout, int page) {
  const QVector<int> starts = PageStarts(layout);
  // A page number out of range is clamped to the first or the last page.
  return starts[std::clamp(page, 1, int(starts.size())) - 1];
}

}  // namespace qelm::word
