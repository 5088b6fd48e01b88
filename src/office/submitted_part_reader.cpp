/*
 * Reads parts of the document set up in the host context through the same Generate…JSon operations
 * the nominator's check uses. The document and the parsed profile are opened once in the
 * constructor, and every Generate call reuses them.
 */
#include "office/submitted_part_reader.h"

#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/json/json_reader.h"

namespace qelm::office {

SubmittedPartReader::SubmittedPartReader()
    : doc_(CreateRecommendation(Ctx().AwardCode, Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0)),
      profile_(json::ParseKept(Ctx().ProfileInfoStr)) {}

// Dropped without Release: the protection goes back on, and the scratch copy
// is never saved.
SubmittedPartReader::~SubmittedPartReader() = default;

int SubmittedPartReader::Generate(const QString& part, QString& data) {
  // When the document could not be opened, every part fails here.
  if (!doc_->FResult) return -1;
  const json::Value* partType = profile_.at(QStringLiteral("KVXProfileInfo.%1.PartType").arg(part));
  const HostContext& ctx = Ctx();
  // The operation name is built from the part's PartType; a part without one gives just
  // "GenerateJSon". Any result other than -1 is reported as 0.
  const QString operation = QStringLiteral("Generate") +
                            (partType ? partType->toString() : QString()) + QStringLiteral("JSon");
  return GenerateOperations().Invoke(operation, *doc_, ctx.ProfileInfoStr, part,
                                     RecommendationClassName(ctx.AwardCode), data) == -1
             ? -1
             : 0;
}

}  // namespace qelm::office
