// The document classes of the six award types. The part engine is the same
// for all of them; what differs is which labels and check boxes the
// submitted copy hands in clean.
#pragma once

#include "document/word_recommendation.h"

namespace qelm {

// Groups the project-based award types (FMJ, JBJ, ZRJ).
class TProjectBasedRecommendation : public TWordRecommendation {
 public:
  using TWordRecommendation::TWordRecommendation;
};

// Groups the person-based award types (GZJ, HZJ, JCJ).
class TPersonBasedRecommendation : public TWordRecommendation {
 public:
  using TWordRecommendation::TWordRecommendation;
};

// An award class: its own submitted look on top of the base's button.
template <class Base>
class TAwardRecommendation : public Base {
 public:
  TAwardRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag,
                       const SubmissionLook& look)
      : Base(strFile, profileInfoStr, nTag), look_(look) {}

  int SetSubmitWordFile() override {
    this->ApplySubmittedLook(look_);
    return TWordRecommendation::SetSubmitWordFile();
  }
  int RecoverSubmitWordFile() override {
    TWordRecommendation::RecoverSubmitWordFile();
    this->RestoreEditingLook(look_);
    return 0;
  }

 private:
  const SubmissionLook& look_;
};

class TFMJRecommendation final : public TAwardRecommendation<TProjectBasedRecommendation> {
 public:
  TFMJRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
};
class TJBJRecommendation final : public TAwardRecommendation<TProjectBasedRecommendation> {
 public:
  TJBJRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
};
class TZRJRecommendation final : public TAwardRecommendation<TProjectBasedRecommendation> {
 public:
  TZRJRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
};
class TGZJRecommendation final : public TAwardRecommendation<TPersonBasedRecommendation> {
 public:
  TGZJRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
};
class THZJRecommendation final : public TAwardRecommendation<TPersonBasedRecommendation> {
 public:
  THZJRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
};
class TJCJRecommendation final : public TAwardRecommendation<TPersonBasedRecommendation> {
 public:
  TJCJRecommendation(const QString& strFile, const QString& profileInfoStr, int nTag);
};

}  // namespace qelm
