// GDI objects and recording device contexts.
#include "gdiimpl.h"
#include "wintext.h"
#include "winwindow.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>

namespace {

// One record type serves for fonts, brushes, pens, regions, bitmaps and palettes. `type` says
// which field holds the value; the other fields keep their defaults and must not be read. A type
// of 0 means no object.
struct GdiObject {
    DWORD type = 0;
    LOGFONTW font{};
    LOGBRUSH brush{};
    LOGPEN pen{};
    RECT region{};
    std::shared_ptr<const winimpl::GdiPayload> payload; // a bitmap's or palette's data
    bool stock = false;
    // How many state slots hold this handle, counting the current and the saved states of the live
    // contexts. DeleteObject refuses while it is above zero.
    int selected = 0;
};

// The part of a context that SaveDC copies and RestoreDC puts back. The handles are plain values,
// so code that copies or drops a state must adjust the selection counts itself with Select and
// Unselect.
struct DcState {
    HGDIOBJ font = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ palette = nullptr;
    COLORREF text = 0;
    COLORREF back = RGB(255, 255, 255);
    int mode = OPAQUE;
    POINT pos{};
    RECT clip{};
};

// The objects a state holds selected.
std::array<HGDIOBJ, 4> Held(const DcState& state) {
    // A handle field added to DcState has to be listed here too, or its selection count goes wrong
    // on save, restore and delete.
    return {state.font, state.brush, state.pen, state.palette};
}

struct DeviceContext {
    // Null for memory and screen contexts: drawing on them succeeds, but nothing is kept.
    std::shared_ptr<winimpl::DrawSink> sink;
    winimpl::DeviceCaps caps;
    RECT bounds{}; // the first clip, which no clip leaves
    HWND window = nullptr;
    int mapMode = MM_TEXT;
    DcState state;
    std::vector<DcState> saved;
};

// The tables shared by all the calls, under one lock. The lock is recursive because the calls
// nest: CreateRecordingDC holds it while it calls GetStockObject, which locks again and calls
// NewObject, which locks a third time.
struct Gdi {
    std::recursive_mutex m;
    std::map<HGDIOBJ, GdiObject> objects;
    std::map<HDC, DeviceContext> dcs;
    // Kept by window rather than by context, so the records outlast the context that drew them,
    // until TakeDrawing or ForgetDrawing removes them.
    std::map<HWND, std::vector<winseam::DrawRecord>> drawings;
    std::map<int, HGDIOBJ> stock;
    // Objects and contexts draw their handles from this one counter, so a value found in one table
    // is not in the other. It only goes up, by 4 each time, so a deleted handle is not handed out
    // again and stays recognisable as stale.
    uintptr_t next = 0x20000;
    winseam::GdiCounts counts;
};

// The tables are allocated on first use and not destroyed, so code that runs during static
// destruction can still use them.
Gdi& G() {
    static Gdi* gdi = new Gdi;
    return *gdi;
}

winimpl::GdiDeleteHook g_deleteHook = nullptr;

HGDIOBJ NewObject(GdiObject object) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(G().next);
    G().next += 4;
    // Stock objects stay out of the live count, matching DeleteObject, which returns before its
    // decrement for them.
    if (!object.stock) ++G().counts.liveObjects;
    G().objects.emplace(handle, object);
    return handle;
}

// The caller holds the lock, and the pointer is good only until the object is erased. Null for a
// null, unknown or deleted handle. Dc below follows the same rules for contexts.
GdiObject* Object(HGDIOBJ handle) {
    auto it = G().objects.find(handle);
    return it == G().objects.end() ? nullptr : &it->second;
}

DeviceContext* Dc(HDC dc) {
    auto it = G().dcs.find(dc);
    return it == G().dcs.end() ? nullptr : &it->second;
}

// A negative height asks for a character height, a positive one for the height of the whole cell,
// so -11 and 16 below are different kinds of measure.
LOGFONTW MakeFont(LONG height, LONG weight, BYTE pitch, std::u16string_view face) {
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfCharSet = DEFAULT_CHARSET;
    f.lfPitchAndFamily = pitch;
    winimpl::CopyText(face, f.lfFaceName, LF_FACESIZE);
    return f;
}

// Builds the record without touching the tables, which lets FontRecord use it as a fallback
// without creating a handle. An index not listed gives type 0, which GetStockObject turns into
// null.
GdiObject StockRecord(int index) {
    GdiObject o;
    o.stock = true;
    auto brush = [&](UINT style, COLORREF c) {
        o.type = OBJ_BRUSH;
        o.brush = {style, c, 0};
    };
    auto pen = [&](UINT style, COLORREF c) {
        o.type = OBJ_PEN;
        o.pen = {style, {1, 0}, c};
    };
    auto font = [&](LOGFONTW f) {
        o.type = OBJ_FONT;
        o.font = f;
    };
    switch (index) {
    case WHITE_BRUSH:
        brush(BS_SOLID, RGB(255, 255, 255));
        break;
    case LTGRAY_BRUSH:
        brush(BS_SOLID, RGB(192, 192, 192));
        break;
    case GRAY_BRUSH:
        brush(BS_SOLID, RGB(128, 128, 128));
        break;
    case DKGRAY_BRUSH:
        brush(BS_SOLID, RGB(64, 64, 64));
        break;
    case BLACK_BRUSH:
        brush(BS_SOLID, 0);
        break;
    case NULL_BRUSH:
        brush(BS_NULL, 0);
        break;
    case WHITE_PEN:
        pen(PS_SOLID, RGB(255, 255, 255));
        break;
    case BLACK_PEN:
        pen(PS_SOLID, 0);
        break;
    case NULL_PEN:
        pen(PS_NULL, 0);
        break;
    case ANSI_FIXED_FONT:
        font(MakeFont(-11, FW_NORMAL, FIXED_PITCH | FF_MODERN, u"Courier"));
        break;
    case ANSI_VAR_FONT:
        font(MakeFont(-11, FW_NORMAL, VARIABLE_PITCH, u"MS Sans Serif"));
        break;
    case SYSTEM_FONT:
        font(MakeFont(16, FW_BOLD, VARIABLE_PITCH, u"System"));
        break;
    case DEFAULT_GUI_FONT:
        font(MakeFont(-11, FW_NORMAL, DEFAULT_PITCH, u"MS Shell Dlg"));
        break;
    case DEFAULT_PALETTE:
        o.type = OBJ_PAL;
        o.payload = winimpl::DefaultPaletteData();
        break;
    default:
        o.type = 0;
    }
    return o;
}

// Copies the fields out, so a draw record still describes its font after the font has been
// deleted.
winseam::FontValue FontValueOf(const LOGFONTW& f) {
    winseam::FontValue v;
    v.face = winimpl::Utf16ToUtf8(f.lfFaceName);
    v.height = f.lfHeight;
    v.width = f.lfWidth;
    v.escapement = f.lfEscapement;
    v.orientation = f.lfOrientation;
    v.weight = f.lfWeight;
    v.italic = f.lfItalic != 0;
    v.underline = f.lfUnderline != 0;
    v.strikeOut = f.lfStrikeOut != 0;
    v.charSet = f.lfCharSet;
    v.outPrecision = f.lfOutPrecision;
    v.clipPrecision = f.lfClipPrecision;
    v.quality = f.lfQuality;
    v.pitchAndFamily = f.lfPitchAndFamily;
    return v;
}

// The values behind a pen and a brush handle (caller holds the lock); a
// handle that is none gives PS_NULL or BS_NULL.
winseam::PenValue PenValueOf(HGDIOBJ pen) {
    const GdiObject* o = Object(pen);
    if (!o || o->type != OBJ_PEN) return {PS_NULL, 0, 0};
    // The width is in x alone, where CreatePen puts it.
    return {o->pen.lopnStyle, o->pen.lopnWidth.x, o->pen.lopnColor};
}

winseam::BrushValue BrushValueOf(HGDIOBJ brush) {
    const GdiObject* o = Object(brush);
    if (!o || o->type != OBJ_BRUSH) return {BS_NULL, 0, 0};
    return {o->brush.lbStyle, o->brush.lbColor, o->brush.lbHatch};
}

// Fills in the context's state and hands the record to its sink. A fill's
// brush is the one the call was given (set by the caller), else the selected one.
// False, and nothing is recorded, for a dead context or one whose mapping mode is
// not MM_TEXT (records are in device units).
bool Record(HDC dc, winseam::DrawRecord record) {
    // The sink is copied out under the lock, and this reference keeps it alive if the context is
    // deleted before the sink is called below.
    std::shared_ptr<winimpl::DrawSink> sink;
    {
        std::lock_guard<std::recursive_mutex> lock(G().m);
        DeviceContext* d = Dc(dc);
        if (!d || d->mapMode != MM_TEXT) return false;
        record.clip = d->state.clip;
        record.textColour = d->state.text;
        record.backColour = d->state.back;
        record.backMode = d->state.mode;
        // FontRecord falls back to the System font, so a record has a font value even when the
        // handle is no font.
        record.font = FontValueOf(winimpl::FontRecord(static_cast<HFONT>(d->state.font)));
        record.pen = PenValueOf(d->state.pen);
        // FillLike has already set the brush for these two calls. DrawFocusRect also goes through
        // FillLike but is not excepted here, so its record carries the selected brush, not the
        // null one it passed.
        if (record.call != winseam::DrawCall::FillRect &&
            record.call != winseam::DrawCall::FrameRect)
            record.brush = BrushValueOf(d->state.brush);
        sink = d->sink;
    }
    // Called after this function's lock is released, so a sink that does its own locking or takes
    // long does not hold up the tables. With no sink the call still counts as a success.
    if (sink) sink->Record(record);
    return true;
}

// Appends to the list of one window. Several contexts on the same window therefore share a list,
// in the order in which they drew. The first record creates the list.
class WindowSink : public winimpl::DrawSink {
public:
    explicit WindowSink(HWND window) : m_window(window) {}
    void Record(const winseam::DrawRecord& record) override {
        std::lock_guard<std::recursive_mutex> lock(G().m);
        G().drawings[m_window].push_back(record);
    }

private:
    HWND m_window;
};

void Unselect(HGDIOBJ object) {
    // The caller holds the lock. A null or unknown handle is passed over, here and in Select. The
    // two must stay paired, because a count left too high makes an object impossible to delete.
    if (GdiObject* o = Object(object)) --o->selected;
}

void Select(HGDIOBJ object) {
    if (GdiObject* o = Object(object)) ++o->selected;
}

// Hands back metrics even when it fails, those of the System font if the context is unknown, so
// callers must test `ok` before they use them. Measures are in pixels, hence the refusal of a
// context that is not in MM_TEXT.
winimpl::FontMetrics MetricsOfDc(HDC dc, bool& ok) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    ok = d != nullptr && d->mapMode == MM_TEXT;
    return winimpl::MetricsOf(winimpl::FontRecord(static_cast<HFONT>(d ? d->state.font : nullptr)));
}

} // namespace

namespace winimpl {

HDC CreateRecordingDC(std::shared_ptr<DrawSink> sink, const DeviceCaps& caps, RECT clip) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    // The number is taken before the stock objects below draw theirs. If this is the first call of
    // all, the context gets 0x20000 and the System font 0x20004.
    HDC handle = reinterpret_cast<HDC>(G().next);
    G().next += 4;
    DeviceContext d;
    d.sink = std::move(sink);
    d.caps = caps;
    d.state.font = GetStockObject(SYSTEM_FONT);
    d.state.brush = GetStockObject(WHITE_BRUSH);
    d.state.pen = GetStockObject(BLACK_PEN);
    d.state.palette = GetStockObject(DEFAULT_PALETTE);
    d.state.clip = d.bounds = clip;
    // The default objects count as selected from the start. Without this the first SelectObject or
    // the final DeleteDC would take their counts below zero.
    for (HGDIOBJ o : Held(d.state))
        Select(o);
    G().dcs.emplace(handle, std::move(d));
    ++G().counts.liveDCs;
    return handle;
}

// The client rectangle is read once, here, and becomes both the clip and its outer bound; a later
// change of the window's size does not reach an existing context.
HDC CreateWindowDC(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = CreateRecordingDC(window ? std::make_shared<WindowSink>(window) : nullptr,
                               DeviceCaps{}, client);
    std::lock_guard<std::recursive_mutex> lock(G().m);
    Dc(dc)->window = window;
    return dc;
}

// Gives null both for an unknown context and for one that has no sink. The caller shares
// ownership, so the sink may outlive the context.
std::shared_ptr<DrawSink> SinkOf(HDC dc) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    return d ? d->sink : nullptr;
}

DeviceCaps CapsOf(HDC dc) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    return d ? d->caps : DeviceCaps{};
}

// Returns a copy, usable without the lock. A null or deleted handle, or one of another type, gives
// the System font instead of an error.
LOGFONTW FontRecord(HFONT font) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    GdiObject* o = Object(font);
    if (o && o->type == OBJ_FONT) return o->font;
    return StockRecord(SYSTEM_FONT).font;
}

HBRUSH CreateSystemBrush(COLORREF colour) {
    GdiObject o;
    o.type = OBJ_BRUSH;
    o.brush = {BS_SOLID, colour, 0};
    // Marking it as stock makes DeleteObject succeed without effect and keeps it out of the live
    // count. It is not entered in the stock table, though, so each call makes a new handle and the
    // caller has to keep the one it wants to reuse.
    o.stock = true;
    return static_cast<HBRUSH>(NewObject(o));
}

void SetGdiDeleteHook(GdiDeleteHook hook) {
    // There is one hook at a time: a new one replaces the last, and null turns it off.
    g_deleteHook = hook;
}

void ForgetDrawing(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    G().drawings.erase(window);
}

// For objects whose data is in a payload. The font, brush, pen and region fields keep their
// defaults, and GetObjectW leaves the description to the payload.
HGDIOBJ NewGdiObject(DWORD type, std::shared_ptr<const GdiPayload> payload) {
    GdiObject o;
    o.type = type;
    o.payload = std::move(payload);
    return NewObject(o);
}

// The type must match, so a palette handle passed as a bitmap gives null. The shared pointer keeps
// the data alive even if the object is deleted meanwhile.
std::shared_ptr<const GdiPayload> GdiPayloadOf(HGDIOBJ object, DWORD type) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    const GdiObject* o = Object(object);
    return o && o->type == type ? o->payload : nullptr;
}

// SelectObject refuses palettes; this is how one gets into a context. Both handles are checked
// before anything changes, so a failed call leaves the old palette selected.
HPALETTE SwapPalette(HDC dc, HPALETTE palette) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    const GdiObject* o = Object(palette);
    if (!d || !o || o->type != OBJ_PAL) return nullptr;
    HGDIOBJ old = std::exchange(d->state.palette, palette);
    Unselect(old);
    Select(palette);
    ++G().counts.selects;
    return static_cast<HPALETTE>(old);
}

HPALETTE SelectedPalette(HDC dc) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    return d ? static_cast<HPALETTE>(d->state.palette) : nullptr;
}

} // namespace winimpl

// A stock object is made on first request and then remembered, so the same index gives the same
// handle and callers may compare handles. An unknown index gives null and is not remembered.
HGDIOBJ GetStockObject(int index) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    auto it = G().stock.find(index);
    if (it != G().stock.end()) return it->second;
    GdiObject o = StockRecord(index);
    if (!o.type) return nullptr;
    HGDIOBJ handle = NewObject(o);
    G().stock[index] = handle;
    return handle;
}

DWORD GetObjectType(HGDIOBJ object) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    // A context is not in the object table, so it has to be looked up separately. An unknown
    // handle gives 0.
    if (Dc(static_cast<HDC>(object))) return OBJ_DC;
    GdiObject* o = Object(object);
    return o ? o->type : 0;
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) return nullptr;
    GdiObject o;
    o.type = OBJ_FONT;
    o.font = *font;
    // Forces a terminator, because the face name is later read as terminated text. A caller's name
    // that fills the whole array would otherwise be read past its end; it loses its last character
    // instead.
    o.font.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(NewObject(o));
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return nullptr;
    LOGFONTW wide{};
    // The two structures are laid out alike up to the face name, so the numeric fields go over as
    // one block and only the name needs converting.
    std::memcpy(&wide, font, offsetof(LOGFONTA, lfFaceName));
    // strnlen stops at the array's end, which covers a name with no terminator.
    const std::string face(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    winimpl::CopyText(winimpl::Utf8ToUtf16(face), wide.lfFaceName, LF_FACESIZE);
    return CreateFontIndirectW(&wide);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return nullptr;
    GdiObject o;
    o.type = OBJ_BRUSH;
    o.brush = *brush;
    return static_cast<HBRUSH>(NewObject(o));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    GdiObject o;
    o.type = OBJ_PEN;
    o.pen = {static_cast<UINT>(style), {width, 0}, colour};
    return static_cast<HPEN>(NewObject(o));
}

namespace {

// The convention of GetObject: a null buffer asks for the size needed, a buffer too small gets
// nothing and the result is 0, and a larger one is filled only up to the record's size.
int CopyRecord(const void* record, int recordSize, int size, LPVOID buffer) {
    if (!buffer) return recordSize;
    if (size < recordSize) return 0;
    std::memcpy(buffer, record, static_cast<size_t>(recordSize));
    return recordSize;
}

} // namespace

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    GdiObject* o = Object(object);
    if (!o) return 0;
    switch (o->type) {
    case OBJ_FONT:
        return CopyRecord(&o->font, sizeof(LOGFONTW), size, buffer);
    case OBJ_BRUSH:
        return CopyRecord(&o->brush, sizeof(LOGBRUSH), size, buffer);
    case OBJ_PEN:
        return CopyRecord(&o->pen, sizeof(LOGPEN), size, buffer);
    default:
        // Bitmaps and palettes describe themselves. A region is made without a payload and so
        // gives 0.
        return o->payload ? o->payload->Describe(size, buffer) : 0;
    }
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    GdiObject* o = Object(object);
    // Only a font's record differs between the two character sets. The other types, and unknown
    // handles, take the wide path.
    if (!o || o->type != OBJ_FONT) return GetObjectW(object, size, buffer);
    LOGFONTA narrow{};
    std::memcpy(&narrow, &o->font, offsetof(LOGFONTW, lfFaceName));
    winimpl::CopyText(winimpl::Utf16ToUtf8(o->font.lfFaceName), narrow.lfFaceName, LF_FACESIZE);
    return CopyRecord(&narrow, sizeof(LOGFONTA), size, buffer);
}

// The checks run in order: an unknown handle counts as a stale delete, a stock object reports
// success and stays, and a selected one is refused. So the handles held by a context's current and
// saved states keep naming existing objects.
BOOL DeleteObject(HGDIOBJ object) {
    {
        std::lock_guard<std::recursive_mutex> lock(G().m);
        GdiObject* o = Object(object);
        if (!o) {
            ++G().counts.staleDeletes;
            return FALSE;
        }
        if (o->stock) return TRUE;
        if (o->selected > 0) {
            ++G().counts.refusedDeletes;
            return FALSE;
        }
        G().objects.erase(object);
        --G().counts.liveObjects;
        ++G().counts.deletes;
    }
    // Runs after the erase and outside the lock taken above, so the hook gets a handle that no
    // longer names an object and can use it only as a key. Refused and stock deletes do not reach
    // it.
    if (g_deleteHook) g_deleteHook(object);
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    // The argument is ignored. Without a sink such a context serves for measuring and for holding
    // state.
    return winimpl::CreateRecordingDC(nullptr, winimpl::DeviceCaps{}, {0, 0, 1, 1});
}

BOOL DeleteDC(HDC dc) {
    {
        std::lock_guard<std::recursive_mutex> lock(G().m);
        DeviceContext* d = Dc(dc);
        if (!d) {
            ++G().counts.staleDeletes;
            return FALSE;
        }
        // Gives back the current state's selections, then those of each saved state. After two
        // SaveDC calls that nobody restored, three states are released here. It has to come before
        // the erase, which destroys the lists, and afterwards the objects can be deleted.
        for (HGDIOBJ o : Held(d->state))
            Unselect(o);
        for (const DcState& saved : d->saved)
            for (HGDIOBJ o : Held(saved))
                Unselect(o);
        G().dcs.erase(dc);
        --G().counts.liveDCs;
    }
    if (g_deleteHook) g_deleteHook(dc);
    return TRUE;
}

// Each call makes a new context that the caller must hand to ReleaseDC; until then its selected
// objects cannot be deleted. A handle that is no window gives null, whereas a null window means
// the screen.
HDC GetDC(HWND window) {
    // No window: the screen.
    if (!window)
        return winimpl::CreateRecordingDC(nullptr, winimpl::DeviceCaps{}, {0, 0, 1280, 1024});
    if (!IsWindow(window)) return nullptr;
    return winimpl::CreateWindowDC(window);
}

int ReleaseDC(HWND, HDC dc) {
    // Contexts are not pooled, so releasing one deletes it. The window argument is not looked at.
    return DeleteDC(dc);
}

HWND WindowFromDC(HDC dc) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    return d ? d->window : nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    GdiObject* o = Object(object);
    if (!d || !o) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->type) {
    case OBJ_FONT:
        slot = &d->state.font;
        break;
    case OBJ_BRUSH:
        slot = &d->state.brush;
        break;
    case OBJ_PEN:
        slot = &d->state.pen;
        break;
    default:
        // Bitmaps, palettes and regions have no slot here and are refused, with nothing changed.
        return nullptr;
    }
    HGDIOBJ old = *slot;
    // Selecting the object that is already selected works too: its count goes from 1 to 0 and back
    // to 1, and nothing is deleted in between.
    Unselect(old);
    Select(object);
    *slot = object;
    ++G().counts.selects;
    return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    if (!d) return nullptr;
    switch (kind) {
    case OBJ_FONT:
        return d->state.font;
    case OBJ_BRUSH:
        return d->state.brush;
    case OBJ_PEN:
        return d->state.pen;
    default:
        return nullptr;
    }
}

int SaveDC(HDC dc) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    if (!d) return 0;
    d->saved.push_back(d->state);
    // The copy holds the same handles a second time. A brush selected here and then saved has a
    // count of 2, and stays undeletable until both the current and the saved state have let go of
    // it.
    for (HGDIOBJ o : Held(d->state))
        Select(o);
    // The new depth is also the level that brings this state back through RestoreDC.
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    if (!d || d->saved.empty()) return FALSE;
    const int depth = static_cast<int>(d->saved.size());
    // A positive level is the number SaveDC returned, a negative one counts back from the newest.
    // With two states saved, 2 and -1 both give index 1, and 1 and -2 give index 0. Level 0 gives
    // -1 and is refused, as are levels beyond the stack.
    const int target = level < 0 ? depth + level : level - 1;
    if (target < 0 || target >= depth) return FALSE;
    // Newer states are passed through one at a time so that their selections are given back. Each
    // popped state moves into place with the count SaveDC gave it, so no Select is needed.
    while (static_cast<int>(d->saved.size()) > target) {
        for (HGDIOBJ o : Held(d->state))
            Unselect(o);
        d->state = d->saved.back();
        d->saved.pop_back();
    }
    return TRUE;
}

namespace {

// Runs `f` on the context under the lock, or returns `fail` if there is none. The type of `fail`
// sets the result type. The reference must not be kept after `f` returns.
template <class T, class F> T WithDc(HDC dc, T fail, F f) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    return d ? f(*d) : fail;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    // The failure value cannot be mistaken for a colour made by RGB, whose top byte is 0.
    return WithDc(dc, COLORREF(0xFFFFFFFF),
                  [&](DeviceContext& d) { return std::exchange(d.state.text, colour); });
}

COLORREF GetTextColor(HDC dc) {
    return WithDc(dc, COLORREF(0xFFFFFFFF), [](DeviceContext& d) { return d.state.text; });
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    return WithDc(dc, COLORREF(0xFFFFFFFF),
                  [&](DeviceContext& d) { return std::exchange(d.state.back, colour); });
}

COLORREF GetBkColor(HDC dc) {
    return WithDc(dc, COLORREF(0xFFFFFFFF), [](DeviceContext& d) { return d.state.back; });
}

int SetBkMode(HDC dc, int mode) {
    return WithDc(dc, 0, [&](DeviceContext& d) { return std::exchange(d.state.mode, mode); });
}

int GetBkMode(HDC dc) {
    return WithDc(dc, 0, [](DeviceContext& d) { return d.state.mode; });
}

int SetMapMode(HDC dc, int mode) {
    // MM_TWIPS is accepted and remembered, but while it is set Record and MetricsOfDc refuse the
    // context, so drawing and measuring fail until MM_TEXT is back.
    if (mode != MM_TEXT && mode != MM_TWIPS) return 0;
    return WithDc(dc, 0, [&](DeviceContext& d) { return std::exchange(d.mapMode, mode); });
}

int GetMapMode(HDC dc) {
    return WithDc(dc, 0, [](DeviceContext& d) { return d.mapMode; });
}

int GetDeviceCaps(HDC dc, int index) {
    return WithDc(dc, 0, [&](DeviceContext& d) {
        switch (index) {
        case HORZRES:
            return d.caps.horzRes;
        case VERTRES:
            return d.caps.vertRes;
        case HORZSIZE:
            return d.caps.horzSize;
        case VERTSIZE:
            return d.caps.vertSize;
        case LOGPIXELSX:
            return d.caps.logPixelsX;
        case LOGPIXELSY:
            return d.caps.logPixelsY;
        default:
            return 0;
        }
    });
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    if (!text || count < 0) return FALSE;
    winseam::DrawRecord r;
    r.call = winseam::DrawCall::TextOut;
    // Takes exactly `count` units and looks for no terminator; "&" is ordinary text here, unlike
    // in DrawTextW.
    r.text = winimpl::Utf16ToUtf8(std::u16string_view(text, static_cast<size_t>(count)));
    r.point = {x, y};
    return Record(dc, r);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    if (!text || count < 0) return FALSE;
    const std::u16string wide =
        winimpl::Utf8ToUtf16(std::string_view(text, static_cast<size_t>(count)));
    // The count is taken afresh, since bytes and UTF-16 units differ: a two-byte "ü" becomes one
    // unit.
    return TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    bool ok = false;
    const winimpl::FontMetrics m = MetricsOfDc(dc, ok);
    // Null text is allowed only with a count of 0.
    if (!ok || !size || count < 0 || (!text && count > 0)) return FALSE;
    size->cx =
        winimpl::TextWidth(m, std::u16string_view(text ? text : u"", static_cast<size_t>(count)));
    size->cy = m.height;
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    // Has to come before the view is built, because a negative count would turn into a huge
    // length.
    if (count < 0 || (!text && count > 0)) return FALSE;
    const std::u16string wide =
        winimpl::Utf8ToUtf16(std::string_view(text ? text : "", static_cast<size_t>(count)));
    return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size);
}

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRIC tm) {
    bool ok = false;
    const winimpl::FontMetrics m = MetricsOfDc(dc, ok);
    if (!ok || !tm) return FALSE;
    const LOGFONTW font = WithDc(dc, LOGFONTW{}, [](DeviceContext& d) {
        return winimpl::FontRecord(static_cast<HFONT>(d.state.font));
    });
    *tm = {};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmAveCharWidth = m.averageWidth;
    tm->tmMaxCharWidth = m.maxWidth;
    // A weight of 0 means that none was asked for, and is reported as normal.
    tm->tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = u'?';
    tm->tmBreakChar = u' ';
    tm->tmItalic = font.lfItalic;
    tm->tmUnderlined = font.lfUnderline;
    tm->tmStruckOut = font.lfStrikeOut;
    // As on Windows, the low bit set means a variable pitch.
    tm->tmPitchAndFamily =
        static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | (m.fixedPitch ? 0 : 1));
    tm->tmCharSet = font.lfCharSet;
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    return WithDc(dc, FALSE, [&](DeviceContext& d) {
        if (previous) *previous = d.state.pos;
        d.state.pos = {x, y};
        return TRUE;
    });
}

BOOL LineTo(HDC dc, int x, int y) {
    POINT from{};
    // Moving first yields the start of the line and leaves the position at its end, ready for the
    // next one. From 0,0 a line to 5,6 is recorded with the rectangle {0, 0, 5, 6}, which holds
    // start and end and is not sorted.
    if (!MoveToEx(dc, x, y, &from)) return FALSE;
    winseam::DrawRecord r;
    r.call = winseam::DrawCall::LineTo;
    r.rect = {from.x, from.y, x, y};
    r.point = {x, y};
    return Record(dc, r);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    // A live context has a brush from its creation on, and SelectObject does not store null, so
    // null here means that the context is dead.
    if (!GetCurrentObject(dc, OBJ_BRUSH)) return FALSE;
    winseam::DrawRecord r;
    r.call = winseam::DrawCall::Rectangle;
    r.rect = {left, top, right, bottom};
    return Record(dc, r);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return WithDc(dc, 0, [&](DeviceContext& d) {
        const RECT r{left, top, right, bottom};
        // The clip can only shrink here: {0, 0, 100, 20} cut with {50, 10, 200, 50} leaves {50,
        // 10, 100, 20}. Without overlap it becomes empty, reported as NULLREGION.
        return IntersectRect(&d.state.clip, &d.state.clip, &r) ? SIMPLEREGION : NULLREGION;
    });
}

int GetClipBox(HDC dc, LPRECT rect) {
    return WithDc(dc, 0, [&](DeviceContext& d) {
        if (rect) *rect = d.state.clip;
        return IsRectEmpty(&d.state.clip) ? NULLREGION : SIMPLEREGION;
    });
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    GdiObject o;
    o.type = OBJ_REGION;
    // Sorts the corners, so 10,10,0,0 gives {0, 0, 10, 10}.
    o.region = {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    return static_cast<HRGN>(NewObject(o));
}

HRGN CreateRectRgnIndirect(LPCRECT rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int GetRgnBox(HRGN region, LPRECT rect) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    const GdiObject* o = Object(region);
    if (!o || o->type != OBJ_REGION) return RGN_ERROR;
    if (rect) *rect = o->region;
    return IsRectEmpty(&o->region) ? NULLREGION : SIMPLEREGION;
}

int SelectClipRgn(HDC dc, HRGN region) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    DeviceContext* d = Dc(dc);
    const GdiObject* o = Object(region);
    if (!d || (region && (!o || o->type != OBJ_REGION))) return RGN_ERROR;
    // Starts again from the bounds, so a region replaces the earlier clip where IntersectClipRect
    // narrows it, and a null region just lifts the clip. The region's rectangle is copied and not
    // counted as selected, so the caller may delete the region at once.
    d->state.clip = d->bounds;
    if (o) IntersectRect(&d->state.clip, &d->state.clip, &o->region);
    return IsRectEmpty(&d->state.clip) ? NULLREGION : SIMPLEREGION;
}

namespace {

int FillLike(HDC dc, winseam::DrawCall call, LPCRECT rect, HBRUSH brush) {
    if (!rect || !WithDc(dc, false, [](DeviceContext&) { return true; })) return 0;
    winseam::DrawRecord r;
    r.call = call;
    r.rect = *rect;
    {
        // The brush is looked up now and kept by value. The inner block ends the lock before
        // Record calls the sink.
        std::lock_guard<std::recursive_mutex> lock(G().m);
        r.brush = BrushValueOf(brush);
    }
    return Record(dc, r) ? 1 : 0;
}

// The text with prefix characters resolved: "&x" gives x, "&&" one "&".
std::u16string WithoutPrefixes(std::u16string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Steps over the prefix and takes the next character as it is, so "&&&x" gives "&x". A
        // lone "&" at the end is dropped by the other branch.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

// The text cut at the end with "..." so that it fits `width`.
std::u16string Ellipsis(const winimpl::FontMetrics& m, std::u16string text, int width) {
    if (winimpl::TextWidth(m, text) <= width) return text;
    // Drops one unit at a time until text and dots fit together. With digits 6 wide and dots 3,
    // "012345" in 30 pixels goes past "0123..." at 33 to "012..." at 27. If not even the dots fit,
    // they are returned alone.
    while (!text.empty() && winimpl::TextWidth(m, text + u"...") > width)
        text.pop_back();
    return text + u"...";
}

} // namespace

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    return FillLike(dc, winseam::DrawCall::FillRect, rect, brush);
}

int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush) {
    return FillLike(dc, winseam::DrawCall::FrameRect, rect, brush);
}

BOOL DrawFocusRect(HDC dc, LPCRECT rect) {
    return FillLike(dc, winseam::DrawCall::FocusRect, rect, nullptr);
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    if (!rect || !WithDc(dc, false, [](DeviceContext&) { return true; })) return FALSE;
    winseam::DrawRecord r;
    r.call = winseam::DrawCall::FrameControl;
    r.rect = *rect;
    r.controlType = type;
    r.controlState = state;
    return Record(dc, r);
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    bool ok = false;
    const winimpl::FontMetrics m = MetricsOfDc(dc, ok);
    // The rectangle is required even for drawing, and a context not in MM_TEXT ends here.
    if (!ok || !text || !rect) return 0;
    std::u16string s =
        count < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(count));
    // Done before measuring, so that removed prefixes take up no width.
    if (!(format & DT_NOPREFIX)) s = WithoutPrefixes(s);
    // Only measures: right and bottom are moved, left and top stay, and nothing is recorded. The
    // height is that of one line, whatever the text.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + winimpl::TextWidth(m, s);
        rect->bottom = rect->top + m.height;
        return m.height;
    }
    if (format & DT_END_ELLIPSIS) s = Ellipsis(m, s, rect->right - rect->left);
    winseam::DrawRecord r;
    r.call = winseam::DrawCall::DrawText;
    r.text = winimpl::Utf16ToUtf8(s);
    // The caller's rectangle and format are recorded unchanged; alignment flags are not applied to
    // the position here.
    r.rect = *rect;
    r.format = format;
    return Record(dc, r) ? m.height : 0;
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (!text) return 0;
    const std::u16string wide = winimpl::Utf8ToUtf16(
        count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count)));
    return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

namespace winseam {

// Hands the records over and clears the list, so a second call returns nothing unless the window
// was drawn on in between.
std::vector<DrawRecord> TakeDrawing(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    auto it = G().drawings.find(window);
    if (it == G().drawings.end()) return {};
    std::vector<DrawRecord> records = std::move(it->second);
    G().drawings.erase(it);
    return records;
}

GdiCounts GdiCountsNow() {
    std::lock_guard<std::recursive_mutex> lock(G().m);
    return G().counts;
}

} // namespace winseam
