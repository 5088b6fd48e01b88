/*
 * Hands out one function-local static Fragment, built on first call and shared process-wide.
 */
#include "word/docx/clipboard.h"

namespace qelm::word::docx {

Fragment& Clipboard() {
  static Fragment fragment;
  return fragment;
}

}  // namespace qelm::word::docx
