/*
 * Maps operation names to lambdas that forward to TWordRecommendation member functions, so callers
 * holding only a name string reach the right member with typed arguments. Each table is a
 * function-local static, built once on its first call and shared after that. The same file names
 * the six award document classes, registers their constructors in the host's class registry, and
 * creates a document object from an award code through that registry.
 */
#include "document/recommendation_operations.h"

#include "document/award_recommendations.h"
#include "host/host_context.h"

namespace qelm {

using R = TWordRecommendation;
using V = const rules::ValueDescriptor&;
using P = const rules::PartModel&;

// ReadValue builds its key as "Get" + descriptor type + "Result", so a descriptor of type "Label"
// reaches GetLabelResult. Every key here must keep that exact spelling, or ReadValue cannot find
// it.
const ValueReaderTable& ValueReaders() {
  static const ValueReaderTable table{
      {"GetTextResult", [](R& r, V c, P l, int n) { return r.GetTextResult(c, l, n); }},
      {"GetMidResultResult", [](R& r, V c, P l, int n) { return r.GetMidResultResult(c, l, n); }},
      {"GetAutoAddResult", [](R& r, V c, P l, int n) { return r.GetAutoAddResult(c, l, n); }},
      {"GetLabelResult", [](R& r, V c, P l, int n) { return r.GetLabelResult(c, l, n); }},
      {"GetFieldResult", [](R& r, V c, P l, int n) { return r.GetFieldResult(c, l, n); }},
      {"GetCheckBoxResult", [](R& r, V c, P l, int n) { return r.GetCheckBoxResult(c, l, n); }},
      {"GetFlashPaperResult", [](R& r, V c, P l, int n) { return r.GetFlashPaperResult(c, l, n); }},
  };
  return table;
}

// Only four value types can be written. SaveSingleTableFixedRowsInfoToWord asks this table whether
// "Set" + type + "Info" exists, and skips empty values of types without a writer, such as AutoAdd
// or FlashPaper.
const ValueWriterTable& ValueWriters() {
  using S = const QString&;
  static const ValueWriterTable table{
      {"SetTextInfo", [](R& r, V c, P l, S s, int n) { return r.SetTextInfo(c, l, s, n); }},
      {"SetLabelInfo", [](R& r, V c, P l, S s, int n) { return r.SetLabelInfo(c, l, s, n); }},
      {"SetFieldInfo", [](R& r, V c, P l, S s, int n) { return r.SetFieldInfo(c, l, s, n); }},
      {"SetCheckBoxInfo", [](R& r, V c, P l, S s, int n) { return r.SetCheckBoxInfo(c, l, s, n); }},
  };
  return table;
}

using S = const QString&;

// Initial operations fill the PartList and the PartForm from the document. The key is "Initial" +
// the part type + "InfoFromWord".
const InitialOperationTable& InitialOperations() {
  static const InitialOperationTable table{
      {"InitialSingleTableFixedRowsInfoFromWord",
       [](R& r, S p, PartList& m, S n, PartForm& f, S c) {
         return r.InitialSingleTableFixedRowsInfoFromWord(p, m, n, f, c);
       }},
      {"InitialSingleTableUnFixedRowsInfoFromWord",
       [](R& r, S p, PartList& m, S n, PartForm& f, S c) {
         return r.InitialSingleTableUnFixedRowsInfoFromWord(p, m, n, f, c);
       }},
      {"InitialMultiTableFixedRowsInfoFromWord",
       [](R& r, S p, PartList& m, S n, PartForm& f, S c) {
         return r.InitialMultiTableFixedRowsInfoFromWord(p, m, n, f, c);
       }},
  };
  return table;
}

// Save operations read the PartForm back into the PartList and write it into the document. Their
// extra int parameter is passed through to the member unchanged.
const SaveOperationTable& SaveOperations() {
  static const SaveOperationTable table{
      {"SaveSingleTableFixedRowsInfoToWord",
       [](R& r, S p, PartList& m, S n, PartForm& f, S c, int k) {
         return r.SaveSingleTableFixedRowsInfoToWord(p, m, n, f, c, k);
       }},
      {"SaveSingleTableUnFixedRowsInfoToWord",
       [](R& r, S p, PartList& m, S n, PartForm& f, S c, int k) {
         return r.SaveSingleTableUnFixedRowsInfoToWord(p, m, n, f, c, k);
       }},
      {"SaveMultiTableFixedRowsInfoToWord",
       [](R& r, S p, PartList& m, S n, PartForm& f, S c, int k) {
         return r.SaveMultiTableFixedRowsInfoToWord(p, m, n, f, c, k);
       }},
  };
  return table;
}

// The JSON comes back through the QString& parameter. The int result is what RunGenerating
// returns: 0 on success, or -1 when the part is incomplete and its reasons are kept on the object.
const GenerateOperationTable& GenerateOperations() {
  static const GenerateOperationTable table{
      {"GenerateSingleTableFixedRowsJSon",
       [](R& r, S p, S n, S c, QString& j) {
         return r.GenerateSingleTableFixedRowsJSon(p, n, c, j);
       }},
      {"GenerateSingleTableFixedRowsPageLimitationJSon",
       [](R& r, S p, S n, S c, QString& j) {
         return r.GenerateSingleTableFixedRowsPageLimitationJSon(p, n, c, j);
       }},
      {"GenerateSingleTableUnFixedRowsJSon",
       [](R& r, S p, S n, S c, QString& j) {
         return r.GenerateSingleTableUnFixedRowsJSon(p, n, c, j);
       }},
      {"GenerateMultiTableFixedRowsJSon",
       [](R& r, S p, S n, S c, QString& j) {
         return r.GenerateMultiTableFixedRowsJSon(p, n, c, j);
       }},
  };
  return table;
}

// These take no arguments besides the document, so one table type covers the button look, the
// footer stamp, navigation and password removal.
const DocumentOperationTable& DocumentOperations() {
  static const DocumentOperationTable table{
      {"SetSubmitWordFile", [](R& r) { return r.SetSubmitWordFile(); }},
      {"RecoverSubmitWordFile", [](R& r) { return r.RecoverSubmitWordFile(); }},
      {"RecoverPartSubmitWordFile", [](R& r) { return r.RecoverPartSubmitWordFile(); }},
      {"AddPageFooter", [](R& r) { return r.AddPageFooter(); }},
      {"GoToCorrespondingPage", [](R& r) { return r.GoToCorrespondingPage(); }},
      {"DeleteUserPasswd", [](R& r) { return r.DeleteUserPasswd(); }},
  };
  return table;
}

// For example, "FMJ" gives "TFMJRecommendation".
QString RecommendationClassName(const QString& awardCode) {
  return QStringLiteral("T") + awardCode + QStringLiteral("Recommendation");
}

// For example, "FMJ" gives "uWord_file.TFMJRecommendation". Registration and creation both build
// the key here, so a change in this spelling must stay on one side of neither.
QString RecommendationQualifiedName(const QString& awardCode) {
  return QStringLiteral("uWord_file.") + RecommendationClassName(awardCode);
}

// Each call binds one qualified name to a derived class built from (QString, QString, int) and
// handed out as the base type R. An award code missing here cannot be created later.
void RegisterRecommendationClasses(ClassRegistry& registry) {
  registry.RegisterClass<R, TFMJRecommendation, QString, QString, int>(
      RecommendationQualifiedName("FMJ"));
  registry.RegisterClass<R, TJBJRecommendation, QString, QString, int>(
      RecommendationQualifiedName("JBJ"));
  registry.RegisterClass<R, TZRJRecommendation, QString, QString, int>(
      RecommendationQualifiedName("ZRJ"));
  registry.RegisterClass<R, TGZJRecommendation, QString, QString, int>(
      RecommendationQualifiedName("GZJ"));
  registry.RegisterClass<R, THZJRecommendation, QString, QString, int>(
      RecommendationQualifiedName("HZJ"));
  registry.RegisterClass<R, TJCJRecommendation, QString, QString, int>(
      RecommendationQualifiedName("JCJ"));
}

std::unique_ptr<TWordRecommendation> CreateRecommendation(const QString& awardCode,
                                                          const QString& strFile,
                                                          const QString& profileInfoStr, int nTag) {
  // The explicit QString and int temporaries match the registered argument types exactly. The
  // constructor does not throw when the file is missing or cannot be opened; it sets FResult false
  // instead, so callers must check FResult before using the object.
  return Ctx().Registry.Create<R>(RecommendationQualifiedName(awardCode), QString(strFile),
                                  QString(profileInfoStr), int(nTag));
}

}  // namespace qelm
