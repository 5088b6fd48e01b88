// The parts of a submitted document read back as the nominator's check
// generates their data (the same value readers, page numbers and value
// rules), over one open document for all of them: the check opens, unlocks,
// locks and saves the document again for every part, which a copy that is
// only read and then thrown away does not need.
#pragma once

#include "profile/json/json_value.h"

#include <QString>

#include <memory>

namespace qelm {
class TWordRecommendation;
}

namespace qelm::office {

class SubmittedPartReader {
 public:
  // Opens the document of the host context (InitiaMain has set it up); what
  // goes wrong is told to the host's UI service, and every part then fails.
  SubmittedPartReader();
  ~SubmittedPartReader();
  SubmittedPartReader(const SubmittedPartReader&) = delete;
  SubmittedPartReader& operator=(const SubmittedPartReader&) = delete;

  // The part's data as compact JSON text in data; -1 when the document could
  // not be reached or the part fails its check (what the check tells the user
  // goes to the host's UI service).
  int Generate(const QString& part, QString& data);

 private:
  std::unique_ptr<TWordRecommendation> doc_;
  json::Value profile_;
};

}  // namespace qelm::office
