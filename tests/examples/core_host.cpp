// A Qt host without widgets: it has a QCoreApplication, on which no window of
// the add-in can be made. It calls the exports that would show windows; the
// add-in must refuse them on stderr and return.
#include "qelmdll.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  KVXDispatch("5", "abc");
  callMain(0);
  callMain(-1);
  destroyMain();
  std::printf("returned\n");
  return 0;
}
