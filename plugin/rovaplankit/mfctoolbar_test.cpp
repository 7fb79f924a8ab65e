// The toolbar in the host's frame, made in this process from the module's resource tables.
#include "mfctoolbar.h"

#include "hostsession.h"
#include "hostwindows.h"
#include "resource.h"
#include "rovaresources.h"
#include "rxmfcapi.h"
#include "windriver.h"
#include "winseam_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const std::string kDocked = "toolbar \"ROVA plankit\" 59392 top\n"
                            "  40001 enabled \"Zeichnung transformieren\" "
                            "\"Zeichnung transformieren\"\n"
                            "  40002 enabled \"Punkte selektieren\" \"Punkte selektieren\"\n";

// The host's windows on this thread and the module's resources, unless a test takes them away.
class Toolbar : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        hostcore::CreateHostWindows();
        m_windows = winseam::LiveWindows();
    }
    void TearDown() override {
        DestroyToolbar();
        EXPECT_EQ(windriver::ToolbarSnapshot(), "(no toolbar)\n");
        hostcore::DestroyHostWindows();
        HostSession::TearDown();
    }
    // The answers the command line has, in order ("<esc>" for ESC).
    static std::vector<std::u16string> Input() {
        winseam::PumpMessages();
        std::vector<std::u16string> input;
        while (hostcore::HasQueuedInput()) {
            const hostcore::Answer a = hostcore::NextAnswer();
            input.push_back(a.kind == hostcore::Answer::Escape ? u"<esc>" : a.text);
        }
        return input;
    }

    // The module's tables as `change` leaves them, in place of those registered before.
    void Register(const std::function<void(winres::ModuleResources&)>& change) {
        winres::ModuleResources tables = RovaPlankitResources();
        change(tables);
        m_resources.reset();
        m_resources.emplace(std::move(tables));
    }

    std::optional<winres::ModuleRegistration> m_resources{RovaPlankitResources()};
    int m_windows = 0;
};

TEST_F(Toolbar, DocksAtTheTopOfTheFrameWithItsTwoButtonsTipsAndStatusTexts) {
    CreateToolbar();
    EXPECT_EQ(windriver::ToolbarSnapshot(), kDocked);
    EXPECT_EQ(transcript, "");
    // Across the top of the frame's client area.
    const HWND frame = acedGetAcadFrame()->GetSafeHwnd();
    const HWND bar = ::GetDlgItem(frame, AFX_IDW_TOOLBAR);
    ASSERT_NE(bar, nullptr);
    RECT client{}, own{};
    ::GetClientRect(frame, &client);
    ::GetWindowRect(bar, &own);
    ::ScreenToClient(frame, reinterpret_cast<POINT*>(&own.left));
    ::ScreenToClient(frame, reinterpret_cast<POINT*>(&own.right));
    EXPECT_EQ(own.left, 0);
    EXPECT_EQ(own.top, 0);
    EXPECT_EQ(own.right, client.right);
    // Only one toolbar: a second call leaves the first as it is.
    CreateToolbar();
    EXPECT_EQ(windriver::ToolbarSnapshot(), kDocked);
    DestroyToolbar();
    EXPECT_EQ(windriver::ToolbarSnapshot(), "(no toolbar)\n");
    EXPECT_EQ(winseam::LiveWindows(), m_windows);
}

// Each button posts two ESC and then sends its command: the command line takes them in that
// order, so a waiting prompt is cancelled before the command's name arrives.
TEST_F(Toolbar, EachButtonCancelsWhatRunsAndThenSendsItsCommand) {
    CreateToolbar();
    const struct {
        UINT button;
        const char16_t* command;
    } cases[] = {{ID_ROVA_COORDDEF, u"_RovaCoordDef"}, {ID_ROVA_PTPICK, u"_RovaPtPick"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(windriver::PressToolbarButton(c.button));
        EXPECT_EQ(Input(), (std::vector<std::u16string>{u"<esc>", u"<esc>", c.command}));
    }
}

// Whatever fails, the alert says so once and nothing of the toolbar is left: no window, no
// object (deleting it again at the unload does nothing), and a later creation that can succeed
// makes the one toolbar.
TEST_F(Toolbar, EachCreationFailureAlertsAndLeavesNoToolbar) {
    const std::string create = "** Alert: Impossible to create ROVA plankit toolbar.\n";
    const std::string load = "** Alert: Impossible to load ROVA plankit toolbar.\n";
    const struct {
        const char* what;
        std::function<void()> fail;
        std::string alert;
    } cases[] = {
        {"no main frame", [] { hostcore::DestroyHostWindows(); }, create},
        {"no command-line window", [] { hostcore::CommandLineWindow()->DestroyWindow(); }, create},
        {"the bar's window cannot be made", {}, create},
        {"no toolbar resource", [this] { Register([](auto& t) { t.toolbars.clear(); }); }, load},
        {"no bitmap", [this] { Register([](auto& t) { t.bitmaps.clear(); }); }, load},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        const int before = winseam::LiveWindows();
        {
            std::optional<winseam::WindowCreationFailure> noBar;
            if (c.fail)
                c.fail();
            else
                noBar.emplace(u"ToolbarWindow32");
            CreateToolbar();
        }
        EXPECT_EQ(transcript, c.alert);
        EXPECT_EQ(windriver::ToolbarSnapshot(), "(no toolbar)\n");
        EXPECT_LE(winseam::LiveWindows(), before);
        DestroyToolbar();
        EXPECT_EQ(transcript, c.alert);

        hostcore::DestroyHostWindows();
        hostcore::CreateHostWindows();
        Register([](auto&) {});
        CreateToolbar();
        EXPECT_EQ(windriver::ToolbarSnapshot(), kDocked);
        DestroyToolbar();
    }
}

TEST_F(Toolbar, CancellingWithoutACommandLineWindowPostsNothing) {
    EXPECT_EQ(CancelRunningCommand(), 1);
    EXPECT_EQ(Input(), (std::vector<std::u16string>{u"<esc>", u"<esc>"}));
    hostcore::DestroyHostWindows();
    EXPECT_EQ(CancelRunningCommand(), 0);
    EXPECT_TRUE(Input().empty());
}

// The bitmap holds one 15 x 15 image per button in 16 colours, each image drawn on the button
// face (the corners) and showing something else too.
TEST(ToolbarResources, TheBitmapHasAnImageOfSixteenColoursForEachButton) {
    const winres::ModuleResources tables = RovaPlankitResources();
    ASSERT_EQ(tables.toolbars.size(), 1u);
    const winres::ToolbarResource& bar = tables.toolbars[0];
    EXPECT_EQ(bar.id, static_cast<UINT>(IDR_ROVA_TOOLBAR));
    EXPECT_EQ(bar.commands, (std::vector<UINT>{ID_ROVA_COORDDEF, ID_ROVA_PTPICK}));
    ASSERT_EQ(tables.bitmaps.size(), 1u);
    const winres::BitmapResource& bitmap = tables.bitmaps[0];
    EXPECT_EQ(bitmap.id, static_cast<UINT>(IDR_ROVA_TOOLBAR));
    EXPECT_EQ(bitmap.width, 30);
    EXPECT_EQ(bitmap.height, 15);
    EXPECT_EQ(bitmap.bitsPerPixel, 4);
    EXPECT_EQ(bitmap.palette.size(), 16u);
    constexpr size_t kStride = 16; // 30 pixels of 4 bits padded to 32 bits
    ASSERT_EQ(bitmap.pixels.size(), kStride * 15);
    auto pixel = [&](int x, int y) {
        const BYTE byte = bitmap.pixels[static_cast<size_t>(y) * kStride + x / 2];
        return bitmap.palette[x % 2 ? byte & 0x0F : byte >> 4];
    };
    for (int image = 0; image < 2; ++image) {
        SCOPED_TRACE(image);
        const int left = image * 15;
        const DWORD face = pixel(left, 0);
        EXPECT_EQ(face, 0xC0C0C0u);
        EXPECT_EQ(pixel(left + 14, 14), face);
        int drawn = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = left; x < left + 15; ++x)
                drawn += pixel(x, y) != face;
        EXPECT_GT(drawn, 10);
    }
}

} // namespace
