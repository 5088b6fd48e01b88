// Which estimator newly opened documents use: each document its own, since an
// estimator keeps the pages of the layout it saw last.
#include "word/flow_page_estimator.h"

namespace qelm::word {

std::shared_ptr<PageEstimator> DefaultPageEstimator() {
  return std::make_shared<FlowPageEstimator>();
}

}  // namespace qelm::word
