// The exported entry points of libQELMDLL.so (include/qelmdll.h). Strings
// cross the boundary as GBK bytes and are converted to UTF-16 on entry. Each
// entry makes sure the add-in's windows can show in the host that called it
// (addin_desktop.h); callMain shows none where they cannot.
#include "qelmdll.h"

#include "addin/addin_desktop.h"
#include "addin/addin_main.h"
#include "profile/gbk.h"

#define QELM_EXPORT extern "C" __attribute__((visibility("default")))

QELM_EXPORT const char* KVXDispatch(const char* number, const char* text) {
  qelm::UseAddinDesktop();
  qelm::KvxDispatch(qelm::FromGbk(number), qelm::FromGbk(text));
  return text;
}

QELM_EXPORT void callMain(int tag) {
  qelm::UseAddinDesktop();
  if (tag < -1 || !qelm::AddinWindowsCanShow()) return;
  qelm::CallMain(tag);
}

QELM_EXPORT void initiaMain(const char* workPath, const char* wordFileName, const char* awardType,
                            int awardYear) {
  qelm::UseAddinDesktop();
  qelm::InitiaMain(qelm::FromGbk(workPath), qelm::FromGbk(wordFileName), qelm::FromGbk(awardType),
                   awardYear);
}

QELM_EXPORT void destroyMain() {
  qelm::ReleaseAddinDesktop();
  qelm::DestroyMain();
}

QELM_EXPORT void GetStr(const char* wordFileName, const char* awardType) {
  qelm::GetStr(qelm::FromGbk(wordFileName), qelm::FromGbk(awardType));
}
