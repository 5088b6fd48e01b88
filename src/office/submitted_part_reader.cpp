#include "office/submitted_part_reader.h"

#include "document/recommendation_operations.h"
#include "host/host_context.h"
#include "profile/award_model.h"

namespace qelm::office {

SubmittedPartReader::SubmittedPartReader()
    : doc_(CreateRecommendation(Ctx().AwardCode, Ctx().DocumentPath(), Ctx().ProfileInfoStr, 0)) {}

// Dropped without Release: the protection goes back on, and the scratch copy
// is never saved.
SubmittedPartReader::~SubmittedPartReader() = default;

int SubmittedPartReader::Generate(const QString& part, QString& data) {
  if (!doc_->FResult) return -1;
  const HostContext& ctx = Ctx();
  const rules::PartModel* model = rules::ModelOf(ctx.ProfileInfoStr).Part(part);
  if (!model) throw rules::UnknownPart(part);
  const QString operation = QStringLiteral("Generate") + model->partType + QStringLiteral("JSon");
  return GenerateOperations().Invoke(operation, *doc_, ctx.ProfileInfoStr, part,
                                     RecommendationClassName(ctx.AwardCode), data) == -1
             ? -1
             : 0;
}

}  // namespace qelm::office
