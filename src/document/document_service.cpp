/*
 * Chooses the Word instance that documents attach to: the running Word, or whatever the innermost
 * live ScopedDocumentService installed; g_replaced tells an installed null apart from no
 * replacement.
 */
#include "document/document_service.h"

namespace qelm {

namespace {
bool g_replaced = false;
word::Application* g_service = nullptr;
}  // namespace

word::Application* DocumentService() { return g_replaced ? g_service : &word::RunningWord(); }

ScopedDocumentService::ScopedDocumentService(word::Application* service)
    : previousSet_(g_replaced), previous_(g_service) {
  g_replaced = true;
  g_service = service;
}

// Restores the enclosing scope's choice, so nested scopes must end in reverse order.
ScopedDocumentService::~ScopedDocumentService() {
  g_replaced = previousSet_;
  g_service = previous_;
}

}  // namespace qelm
