#include "ovresourcedll.h"
#include "ovlanguage.h"

CTemporaryResourceOverride::CTemporaryResourceOverride() : m_hSavedResource(nullptr) {
    Install(GetLanguageResourceHandle());
}

CTemporaryResourceOverride::CTemporaryResourceOverride(HINSTANCE resource)
    : m_hSavedResource(nullptr) {
    Install(resource);
}

CTemporaryResourceOverride::~CTemporaryResourceOverride() {
    AfxSetResourceHandle(m_hSavedResource);
}

AFX_MODULE_STATE* CTemporaryResourceOverride::Install(HINSTANCE resource) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    m_hSavedResource = state->m_hCurrentResourceHandle;
    if (resource) state->m_hCurrentResourceHandle = resource;
    return state;
}

CResourceDll::CResourceDll() = default;

CResourceDll::~CResourceDll() = default;
