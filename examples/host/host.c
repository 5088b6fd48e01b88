/*
 * A minimal host of the nomination add-in, in C: it loads libQELMDLL.so with
 * dlopen, opens a nomination (initiaMain), opens part dialogs (callMain with
 * their tags), shows the submission window (callMain(0)) and lets the add-in
 * go (destroyMain). Every string goes to the add-in in GBK, as qelmdll.h says.
 *
 *   host LIBRARY FOLDER FILE AWARD YEAR [TAG...]
 *   host /usr/lib/qelm/libQELMDLL.so ~/jbj 推荐书.docx JBJ 2026 1
 *
 * Build: cc -o host host.c        (qelmdll.h from /usr/include, or -I include)
 */
#include <qelmdll.h>

#include <dlfcn.h>
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The exports, as pointers found by dlsym. */
typedef void (*InitiaMainFn)(const char*, const char*, const char*, int);
typedef void (*CallMainFn)(int);
typedef void (*DestroyMainFn)(void);

/* utf8 converted to GBK, in a new string the caller frees; NULL on failure. */
static char* ToGbk(const char* utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == (iconv_t)-1) return NULL;
  size_t inLeft = strlen(utf8);
  size_t outLeft = inLeft * 2;
  char* gbk = malloc(outLeft + 1);
  char* in = (char*)utf8;
  char* out = gbk;
  const int ok = gbk && iconv(cd, &in, &inLeft, &out, &outLeft) != (size_t)-1;
  iconv_close(cd);
  if (!ok) {
    free(gbk);
    return NULL;
  }
  *out = '\0';
  return gbk;
}

/* The export called name in the add-in; ends the program when it is missing. */
static void* Export(void* addin, const char* name) {
  void* f = dlsym(addin, name);
  if (!f) {
    fprintf(stderr, "host: %s\n", dlerror());
    exit(1);
  }
  return f;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: host LIBRARY FOLDER FILE AWARD YEAR [TAG...]\n");
    return 2;
  }
  void* addin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!addin) {
    fprintf(stderr, "host: %s\n", dlerror());
    return 1;
  }
  const InitiaMainFn initia = (InitiaMainFn)Export(addin, "initiaMain");
  const CallMainFn call = (CallMainFn)Export(addin, "callMain");
  const DestroyMainFn destroy = (DestroyMainFn)Export(addin, "destroyMain");

  /* The command line is UTF-8; the add-in takes GBK. */
  char* folder = ToGbk(argv[2]);
  char* file = ToGbk(argv[3]);
  if (!folder || !file) {
    fprintf(stderr, "host: the folder or file name has no GBK form\n");
    return 1;
  }
  printf("initiaMain %s %s %s %s\n", argv[2], argv[3], argv[4], argv[5]);
  fflush(stdout);
  initia(folder, file, argv[4], atoi(argv[5]));
  for (int i = 6; i < argc; ++i) {
    printf("callMain(%d)\n", atoi(argv[i]));
    fflush(stdout);
    call(atoi(argv[i])); /* the part's dialog stays open */
  }
  printf("callMain(0)\n");
  fflush(stdout);
  call(0); /* the submission window, until it closes */
  printf("destroyMain\n");
  fflush(stdout);
  destroy();
  dlclose(addin);
  free(folder);
  free(file);
  return 0;
}
