#include "common/help/file_kind.h"
#include "common/help/launchers.h"
#include "common/help/topics.h"
#include "common/help/web_manual.h"
#include "common/memory.h"
#include "sim/heap_watch.h"
#include "sim/install/desktop.h"
#include "tests/common/fixture.h"

namespace zorsc::common {
namespace {

using Call = sim::Desktop::HelpCall;

class Help : public Installed {
protected:
    std::array<LONG, 4> LastRectangle() const {
        return std::bit_cast<std::array<LONG, 4>>(
            desktop.definedTypes.at(desktop.definedTypes.size() - 1).type.rcWindowPos);
    }

    std::wstring SetUpType(HelpPosition position, const wchar_t* typeText = L">main") const {
        const GlobalPtr<wchar_t> name(SetupUpdateWindowType(window, L"a.chm", 0, typeText, L"a.chm>main", position));
        return name ? name.get() : L"none";
    }

    static HH_WINTYPE TypeOfSize(LONG width, LONG height) {
        HH_WINTYPE type = {};
        type.rcWindowPos = {5, 5, 5 + width, 5 + height};
        return type;
    }

    sim::Desktop desktop;
    const HWND window = reinterpret_cast<HWND>(0x11);
};

TEST_F(Help, KindGoesByTheExtension) {
    const std::pair<const wchar_t*, int> files[] = {
        {L"Guide.CHM", 1}, {L"a.chm.hlpx", 0}, {L"a.hl", -1}, {L"a.chm\\b", -1}, {L"chm", -1}, {nullptr, -1},
    };
    for (const auto& [file, kind] : files) EXPECT_EQ(GetHelpFileKind(file), HelpFileKind{kind});

    queue.driver.helpFile = L"C:\\driver.hlp";
    EXPECT_EQ(GetDriverHelpFileKind(Printer()), HelpFileKind::WinHelp);
    DWORD flag = 5;
    EXPECT_TRUE(ClearFlagForHtmlHelp(nullptr, &flag) && flag == 5);
    EXPECT_TRUE(ClearFlagForHtmlHelp(Printer(), &flag) && flag == 0);
    database.items[16].resize(database.items[16].size() - sizeof(wchar_t));
    EXPECT_EQ(GetPrinterHelpFileKind(Printer()), HelpFileKind::Unknown);
}

TEST(HelpContextIds, ShareTopics) {
    const std::pair<DWORD, DWORD> ids[] = {
        {3999, 3999}, {4000, 4011}, {4099, 4011}, {4100, 4100}, {4135, 4131}, {4299, 4211}, {1083, 4301}, {4450, 113},
        {846, 113},   {1605, 113},  {4600, 4611}, {213, 212},   {865, 824},   {921, 901},   {1602, 1601}, {0, 0},
    };
    for (const auto& [id, topic] : ids) EXPECT_EQ(MapHelpContextId(id), topic) << id;
}

TEST_F(Help, ShowsATopicInTheViewerOfItsFile) {
    const auto show = [&](const wchar_t* file, const wchar_t* topic, int number, const wchar_t* suffix) {
        return ShowHelpTopic(nullptr, Printer(), window, file, topic, number, suffix, 1, 2);
    };
    const std::wstring longest = std::wstring(256, L'x') + L".chm";
    EXPECT_EQ(show(L"a.chm", L"ink", 7, L">main"), 0x77);
    EXPECT_EQ(show(nullptr, nullptr, 7, L">main"), 0x77);
    EXPECT_EQ(show(longest.c_str(), L"ink", 0, nullptr), 0x77);
    EXPECT_EQ(show(longest.c_str(), L"ink", 0, L">"), 0);
    EXPECT_EQ(show(L"a.chm", nullptr, 7, nullptr), 0);
    EXPECT_EQ(show(L"a.txt", nullptr, 0, nullptr), 0);
    EXPECT_THAT(desktop.htmlHelp, ElementsAre(Call{window, L"a.chm::/ink-7.htm>main", 1, 2}, Call{window, L"", 1, 2},
                                              Call{window, longest, 1, 2}));

    EXPECT_EQ(ShowContextHelp(nullptr, Printer(), window, L"a.hlp", L"ink", L">main", HELP_CONTEXT, 4050), 1);
    EXPECT_THAT(desktop.winHelp, ElementsAre(Call{window, L"a.hlp", HELP_CONTEXT, 4050}));

    desktop.windowTypes[L"a.chm::/ink-4011.htm>main"] = TypeOfSize(200, 100);
    EXPECT_EQ(ShowContextHelp(nullptr, Printer(), window, L"a.chm", L"ink", L">main", HELP_CONTEXT, 4050), 0x77);
    EXPECT_EQ(desktop.htmlHelp.back(), (Call{window, L"a.chm::/ink-4011.htm>main_upd", HH_DISPLAY_TOPIC, 0}));
    EXPECT_THAT(LastRectangle(), ElementsAre(900, 40, 1100, 140));

    const sim::Hook noViewer = SIM_HOOK(LoadLibraryW, [](auto) { return nullptr; });
    EXPECT_EQ(show(L"a.chm", L"ink", 7, L">main"), 0);
    EXPECT_EQ(SetUpType(HelpPosition::TopLeft), L"none");
}

TEST_F(Help, Closes) {
    HelpWindowState state = {nullptr, nullptr, desktop.helpWindow};
    CloseHelpWindows(&state, Printer(), window, L"a.hlp");
    CloseHelpWindows(&state, Printer(), window, L"a.chm");
    CloseHelpWindows(&state, Printer(), window, L"a.chm");
    CloseHelp(&state, Printer(), window, L"a.chm");
    EXPECT_THAT(desktop.winHelp, ElementsAre(Call{window, L"a.hlp", 2, 0}));
    EXPECT_THAT(desktop.closedWindows, ElementsAre(desktop.helpWindow));
    EXPECT_THAT(desktop.htmlHelp, ElementsAre(Call{nullptr, L"", 18, 0}));
}

TEST_F(Help, PlacesAWindowThroughATypeOfItsOwn) {
    EXPECT_EQ(SetUpType(HelpPosition::Centre), L"none");

    desktop.windowTypes[L"a.chm>main"] = TypeOfSize(200, 100);
    const std::array<LONG, 4> places[] = {{500, 390, 700, 490}, {100, 40, 300, 140},   {900, 40, 1100, 140},
                                          {100, 740, 300, 840}, {900, 740, 1100, 840}, {5, 5, 205, 105}};
    for (int position = 1; const auto& place : places) {
        EXPECT_EQ(SetUpType(HelpPosition{position++}), L"a.chm>main_upd");
        EXPECT_EQ(LastRectangle(), place);
    }
    EXPECT_EQ(desktop.definedTypes.back().file, L"a.chm");
    EXPECT_EQ(desktop.definedTypes.back().name, ">main_upd");
    EXPECT_EQ(SetUpType(HelpPosition::Centre, nullptr), L"none");
    desktop.acceptsWindowTypes = false;
    EXPECT_EQ(SetUpType(HelpPosition::Centre), L"none");

    desktop.definedTypes.clear();
    desktop.windowTypes[L"a.chm>main"].hwndHelp = desktop.helpWindow;
    EXPECT_EQ(SetUpType(HelpPosition::Centre), L"none");
    desktop.windowTypes[L"a.chm>main_upd"].hwndHelp = desktop.helpWindow;
    EXPECT_EQ(SetUpType(HelpPosition::Centre), L"a.chm>main_upd");
    EXPECT_THAT(desktop.definedTypes, IsEmpty());
}

TEST_F(Help, PlacesAPopupUnderItsAnchor) {
    const sim::Hook measure = SIM_HOOK(GetWindowRect, [](HWND anchor, RECT* place) {
        *place = {400, 300, 450, 320};
        return anchor != nullptr;
    });
    desktop.acceptsWindowTypes = false;
    EXPECT_TRUE(SetupHelpPopupWindowType(nullptr, window, window, L"a.chm", L">pop", L"pop"));
    EXPECT_THAT(LastRectangle(), ElementsAre(240, 310, 560, 484));
    const HH_WINTYPE fresh = desktop.definedTypes.back().type;
    EXPECT_THAT((std::array<LONGLONG, 6>{fresh.cbStruct, fresh.fsValidMembers, fresh.fsWinProperties, fresh.dwStyles,
                                         fresh.dwExStyles, fresh.nShowState}),
                ElementsAre(280, 0x5A, 0x8000, 0x80040000, 0x80, 9));
    EXPECT_EQ(fresh.hwndCaller, window);
    EXPECT_EQ(desktop.definedTypes.back().name, "pop");

    desktop.windowTypes[L"a.chm>pop"] = TypeOfSize(200, 100);
    EXPECT_TRUE(SetupHelpPopupWindowType(nullptr, window, nullptr, L"a.chm", L">pop", L"pop"));
    EXPECT_THAT(LastRectangle(), ElementsAre(500, 390, 700, 490));
}

TEST(HelpWindowType, IsCopiedWithItsTextsOrNotAtAll) {
    HH_WINTYPE source = {};
    source.pszCaption = reinterpret_cast<const wchar_t*>("narrow");
    source.pszUrlJump2 = source.pszType = L"wide";
    sim::HeapWatch heap;

    HH_WINTYPE* copy = AllocGlobal<HH_WINTYPE>().release();
    EXPECT_FALSE(CopyHelpWinType(&source, copy, 279));
    heap.FailAfter(1);
    EXPECT_FALSE(CopyHelpWinType(&source, copy, 280));
    EXPECT_TRUE(CopyHelpWinType(&source, copy, 280));
    EXPECT_NE(copy->pszCaption, source.pszCaption);
    EXPECT_STREQ(reinterpret_cast<const char*>(copy->pszCaption), "narrow");
    EXPECT_EQ(copy->pszType, source.pszType);
    FreeHelpWinTypeCopy(copy);

    source.fUniCodeStrings = TRUE;
    source.pszCaption = nullptr;
    copy = AllocGlobal<HH_WINTYPE>().release();
    EXPECT_TRUE(CopyHelpWinType(&source, copy, 280));
    EXPECT_STREQ(copy->pszUrlJump2, L"wide");
    FreeHelpWinTypeCopy(copy);
    EXPECT_EQ(heap.LiveBlocks(), 0u);
}

TEST_F(Help, OffersAMenuOfOneItem) {
    EXPECT_TRUE(ShowSingleItemPopupMenu(window, {1, 2}, L"What's this?", 9));
    EXPECT_EQ(desktop.menuText, L"What's this?");
    desktop.choosesMenuItem = false;
    EXPECT_FALSE(ShowSingleItemPopupMenu(window, {1, 2}, L"What's this?", 9));
    EXPECT_FALSE(ShowSingleItemPopupMenu(window, {1, 2}, L"What's this?", 0));
}

TEST_F(Help, StartsViewersWithQuotedCommandLines) {
    windows = L"C:\\My Windows";
    EXPECT_TRUE(LaunchHelpViewer(nullptr, L"C:\\a b.chm", nullptr, 12));
    EXPECT_TRUE(LaunchHelpViewer(nullptr, L"C:\\a b.hlp", nullptr, 12));
    EXPECT_TRUE(LaunchHtmlHelpTopic(L"C:\\a b.chm", L"/c d.htm"));
    EXPECT_TRUE(StartProcessInWindowsFolder(L"C:\\a b.exe", L"C:\\c d\\", L"/x \"y\""));

    EXPECT_FALSE(LaunchHelpViewer(nullptr, L"a\" b.chm", nullptr, 12));
    EXPECT_FALSE(LaunchHelpViewer(nullptr, std::wstring(240, L'x').c_str(), nullptr, 12));
    EXPECT_FALSE(LaunchHtmlHelpTopic(L"a\".chm", L"b"));
    EXPECT_FALSE(LaunchHtmlHelpTopic(L"a.chm", L"b\" c"));
    EXPECT_FALSE(StartProcessInWindowsFolder(L"a\".exe", L"b", nullptr));
    EXPECT_FALSE(StartProcessInWindowsFolder(L"a.exe", L"b\" c", nullptr));

    const auto started = [](const wchar_t* line) { return testing::FieldsAre(line, L"C:\\My Windows\\"); };
    EXPECT_THAT(desktop.processes, ElementsAre(started(LR"("C:\My Windows\hh.exe" -mapid 12 "C:\a b.chm")"),
                                               started(LR"("C:\My Windows\winhlp32.exe" "C:\a b.hlp")"),
                                               started(LR"("C:\My Windows\hh.exe" "C:\a b.chm::/c d.htm")"),
                                               started(LR"("C:\a b.exe" "C:\c d\\" /x "y")")));

    const sim::Hook refuse = SIM_HOOK(CreateProcessW, [](auto...) { return sim::Fail(ERROR_FILE_NOT_FOUND); });
    EXPECT_FALSE(LaunchHtmlHelpTopic(L"a.chm", L"b"));
}

TEST_F(Help, HandsTheWebManualItsRecords) {
    std::map<size_t, std::wstring> texts;
    const sim::WebManual manual([&](HANDLE printer, const BYTE* request, ULONG_PTR flags) {
        EXPECT_EQ(std::pair(printer, flags), std::pair(Printer(), ULONG_PTR{0}));
        EXPECT_THAT((FieldAt<std::array<DWORD, 10>>(request, 0)),
                    ElementsAre(36, 0, testing::_, testing::_, 33, 0, 0, 2, 0, 0));
        for (size_t offset = 0; offset < 264; offset += sizeof(void*)) {
            if (auto* text = FieldAt<wchar_t*>(FieldAt<void*>(request, 8), offset)) texts[offset] = text;
        }
        return 42;
    });
    Place(StandIn::WebManual, product / "manual.dll");
    Place(StandIn::German, root / "resources.dll");
    const UniqueModule resources(LoadLibraryExW((root / "resources.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    database.items.insert({{155, WideBytes(L"155")}, {2, WideBytes(L"2")}, {113, WideBytes(L"manual.dll")}});
    const auto open = [&] { return OpenWebManual(Printer(), resources.get(), Source(), L"value"); };

    EXPECT_EQ(open(), 42u);
    EXPECT_EQ(texts, (decltype(texts){{0, queue.name},
                                      {8, queue.driver.name},
                                      {16, L"155"},
                                      {56, L"2"},
                                      {64, L"DE"},
                                      {72, L"CTV=1.0"},
                                      {80, L"value"},
                                      {88, L"FNC=QUELAN_HELP"}}));
    EXPECT_EQ(OpenWebManual(Printer(), Source(), Source(), L"value"), 42u);
    EXPECT_EQ(texts[64], L"EN");
    EXPECT_FALSE(GetModuleHandleW(L"manual.dll"));

    EXPECT_EQ(OpenWebManual(Printer(), nullptr, Source(), L"value"), 0u);
    for (const WORD item : {155, 2, 113}) {
        database.results = {{item, 1}};
        EXPECT_EQ(open(), 0u) << item;
    }
    database.results.clear();
    queue.port.clear();
    EXPECT_EQ(open(), 0u);
    queue.port = L"USB001";
    Place(StandIn::Database, product / "manual.dll");
    EXPECT_EQ(open(), 0u);
}

}  // namespace
}  // namespace zorsc::common
