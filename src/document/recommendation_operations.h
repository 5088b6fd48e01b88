// The operations of the recommendation documents selected by name, as the
// dialogs, the part manager and the command line call them: the part
// operations ("Initial"/"Save" + part type + "InfoFromWord"/"InfoToWord",
// "Generate" + part type + "JSon"), the value readers and writers
// ("Get" + type + "Result", "Set" + type + "Info") and the document-wide
// operations without arguments. Invoking a name a table does not hold raises
// UnknownNameError.
#pragma once

#include "document/word_recommendation.h"
#include "host/class_registry.h"

#include <memory>

namespace qelm {

using ValueReaderTable = OperationTable<TWordRecommendation, QString, const rules::ValueDescriptor&,
                                        const rules::PartModel&, int>;
using ValueWriterTable = OperationTable<TWordRecommendation, QString, const rules::ValueDescriptor&,
                                        const rules::PartModel&, const QString&, int>;
using InitialOperationTable = OperationTable<TWordRecommendation, int, const QString&, PartList&,
                                             const QString&, PartForm&, const QString&>;
using SaveOperationTable = OperationTable<TWordRecommendation, int, const QString&, PartList&,
                                          const QString&, PartForm&, const QString&, int>;
using GenerateOperationTable = OperationTable<TWordRecommendation, int, const QString&,
                                              const QString&, const QString&, QString&>;
using DocumentOperationTable = OperationTable<TWordRecommendation, int>;

const ValueReaderTable& ValueReaders();
const ValueWriterTable& ValueWriters();
const InitialOperationTable& InitialOperations();
const SaveOperationTable& SaveOperations();
const GenerateOperationTable& GenerateOperations();
// SetSubmitWordFile, RecoverSubmitWordFile, RecoverPartSubmitWordFile,
// AddPageFooter, GoToCorrespondingPage, DeleteUserPasswd.
const DocumentOperationTable& DocumentOperations();

// "T" + award code + "Recommendation".
QString RecommendationClassName(const QString& awardCode);
// "uWord_file." + the class name.
QString RecommendationQualifiedName(const QString& awardCode);

// Registers the six award classes with their three-argument constructor.
void RegisterRecommendationClasses(ClassRegistry& registry);

// The document object of an award type from the host's registry, constructed
// with (strFile, profileInfoStr, nTag). Raises UnknownNameError for an award
// type without a class.
std::unique_ptr<TWordRecommendation> CreateRecommendation(const QString& awardCode,
                                                          const QString& strFile,
                                                          const QString& profileInfoStr, int nTag);

}  // namespace qelm
