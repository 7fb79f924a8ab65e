// The GDI wrappers: owned objects, and the wrappers FromHandle hands out,
// which live until their handle is deleted.
#include "afxwin.h"
#include "gdiimpl.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// Keeps one wrapper for each handle given to FromHandle, and implements the owning GDI classes on
// top. The two maps, under one mutex, own the wrappers; a repeated FromHandle returns the same
// pointer. When GDI deletes a handle, the hook calls Deleted, which drops its wrapper, so a handle
// value used again gets a new one. Objects made by callers stay outside the maps and delete what
// they hold unless detached.
struct Wrappers {
    std::mutex m;
    std::map<void*, std::unique_ptr<CGdiObject>> objects;
    std::map<void*, std::unique_ptr<CDC>> dcs;
};

Wrappers& W() {
    // Never freed, so the maps still exist when handles are deleted during static destruction.
    static Wrappers* wrappers = new Wrappers;
    return *wrappers;
}

// The wrappers are moved out and destroyed after the lock is released. Their handles are cleared
// first, as their destructors would otherwise delete the handle a second time.
void Deleted(void* handle) {
    std::unique_ptr<CGdiObject> object;
    std::unique_ptr<CDC> dc;
    {
        std::lock_guard<std::mutex> lock(W().m);
        if (auto it = W().objects.find(handle); it != W().objects.end()) {
            object = std::move(it->second);
            W().objects.erase(it);
        }
        if (auto it = W().dcs.find(handle); it != W().dcs.end()) {
            dc = std::move(it->second);
            W().dcs.erase(it);
        }
    }
    if (object) object->m_hObject = nullptr; // the handle is gone already
    if (dc) dc->m_hDC = dc->m_hAttribDC = nullptr;
}

// Initialised for its side effect: it installs the hook.
const bool g_hookInstalled = (winimpl::SetGdiDeleteHook(&Deleted), true);

template <class T> T* Wrapper(HGDIOBJ handle) {
    if (!handle) return nullptr;
    std::lock_guard<std::mutex> lock(W().m);
    std::unique_ptr<CGdiObject>& slot = W().objects[handle];
    if (!slot) {
        slot = std::make_unique<T>();
        slot->m_hObject = handle;
    }
    // Valid because a handle keeps its kind while it lives, so the slot was made with the same T.
    return static_cast<T*>(slot.get());
}

} // namespace

// For example (10, 5, 2, 8) becomes (2, 5, 10, 8).
void CRect::NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    return std::exchange(m_hObject, nullptr);
}

// A wrapper that FromHandle gave out goes with its handle, so nothing of this
// object is touched after the deletion.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Cleared before the call, because the hook may destroy this very object during it. When GDI
    // refuses, the handle is put back.
    HGDIOBJ object = std::exchange(m_hObject, nullptr);
    if (::DeleteObject(object)) return TRUE;
    m_hObject = object;
    return FALSE;
}

// The wrapper's class follows the kind of the handle, which the casts in the typed FromHandle
// functions rely on. A null handle ends in the default case and gives null.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    switch (::GetObjectType(object)) {
    case OBJ_FONT:
        return Wrapper<CFont>(object);
    case OBJ_BRUSH:
        return Wrapper<CBrush>(object);
    case OBJ_PEN:
        return Wrapper<CPen>(object);
    default:
        return Wrapper<CGdiObject>(object);
    }
}

CFont* CFont::FromHandle(HFONT font) {
    return static_cast<CFont*>(CGdiObject::FromHandle(font));
}

CBrush* CBrush::FromHandle(HBRUSH brush) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(brush));
}

CPen* CPen::FromHandle(HPEN pen) {
    return static_cast<CPen*>(CGdiObject::FromHandle(pen));
}

CDC::~CDC() {
    DeleteDC();
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc) return nullptr;
    std::lock_guard<std::mutex> lock(W().m);
    std::unique_ptr<CDC>& slot = W().dcs[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = slot->m_hAttribDC = dc;
    }
    return slot.get();
}

BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC) return FALSE;
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach() {
    m_hAttribDC = nullptr;
    return std::exchange(m_hDC, nullptr);
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detached first, as the hook may destroy this object inside ::DeleteDC; only the local handle
    // is used from here on.
    HDC dc = Detach();
    return ::DeleteDC(dc);
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

CFont* CDC::SelectObject(CFont* font) {
    return static_cast<CFont*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return static_cast<CBrush*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CPen* CDC::SelectObject(CPen* pen) {
    return static_cast<CPen*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

// Without a window, GetDC(nullptr) gives the context of the whole screen.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

// Detach empties the object, so the base destructor finds nothing to delete: a context from GetDC
// must be released instead.
CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    // EndPaint gives the context back, so the base destructor must not delete it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
