// The exported entry points of libQELMDLL.so. Strings cross the boundary as
// GBK bytes and are converted to UTF-16 on entry.
#include "host/host_main.h"
#include "profile/gbk.h"

#define QELM_EXPORT extern "C" __attribute__((visibility("default")))

QELM_EXPORT const char* KVXDispatch(const char* number, const char* text) {
  qelm::KvxDispatch(qelm::FromGbk(number), qelm::FromGbk(text));
  return text;
}

QELM_EXPORT void callMain(int tag) { qelm::CallMain(tag); }

QELM_EXPORT void initiaMain(const char* workPath, const char* wordFileName, const char* awardType, int awardYear) {
  qelm::InitiaMain(qelm::FromGbk(workPath), qelm::FromGbk(wordFileName), qelm::FromGbk(awardType), awardYear);
}

QELM_EXPORT void destroyMain() { qelm::DestroyMain(); }

QELM_EXPORT void GetStr(const char* wordFileName, const char* awardType) {
  qelm::GetStr(qelm::FromGbk(wordFileName), qelm::FromGbk(awardType));
}
