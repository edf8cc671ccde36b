// The Win32 window's translation of system events into the program's: drops through the OLE
// target, key messages through the program's message loop, right-button releases. The real
// window and the real rules, on a real display (under wine, Xvfb).
// The program's rules before <windows.h>, whose macros (SearchPath) would rename their names.
#include "board_window/board_rules.h"
#include "solver/sudoku_solver.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"

namespace shudu {
namespace {

constexpr char kPuzzle[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// The first row of the board as one line of texts, "." for an empty cell.
std::string FirstRow(Window& window) {
  std::string row;
  for (int column = 1; column <= 9; ++column) {
    const std::string text = window.Grid().GetCellText(1, column);
    row += text.empty() ? "." : text;
  }
  return row;
}

// What the program's loop would do with everything queued now.
void HandlePending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) HandleQueuedMessage(message);
}

// A data object holding one block of one format, as a drag source offers it.
class OneFormatData : public IDataObject {
 public:
  OneFormatData(CLIPFORMAT format, const void* bytes, std::size_t size) : format_(format) {
    block_ = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block_), bytes, size);
    GlobalUnlock(block_);
  }
  virtual ~OneFormatData() { GlobalFree(block_); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
    if (QueryGetData(wanted) != S_OK) return DV_E_FORMATETC;
    // A copy for the caller, who releases it.
    const SIZE_T size = GlobalSize(block_);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(copy), GlobalLock(block_), size);
    GlobalUnlock(copy);
    GlobalUnlock(block_);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override {
    return wanted->cfFormat == format_ && (wanted->tymed & TYMED_HGLOBAL) ? S_OK
                                                                          : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  CLIPFORMAT format_;
  HGLOBAL block_;
};

OneFormatData TextData(const std::wstring& text) {
  return OneFormatData(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// A shell drop of one file: DROPFILES, then the wide name, then two zero characters.
OneFormatData FileData(const std::wstring& path) {
  std::vector<char> block(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t), 0);
  auto* header = reinterpret_cast<DROPFILES*>(block.data());
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(block.data() + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
  return OneFormatData(CF_HDROP, block.data(), block.size());
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    window_ = new Win32Window(rules_);
    ASSERT_TRUE(window_->Create());
    rules_.Created(*window_);
    window_->Show();
    HandlePending();
  }
  void TearDown() override {
    // The window deletes itself as it is destroyed.
    if (Win32Window::Current()) DestroyWindow(window_->Handle());
    HandlePending();
    OleUninitialize();
  }

  // A key as the keyboard sends it to the control with the focus, Ctrl held or not.
  void PressKey(WPARAM key, bool control) {
    BYTE state[256] = {};
    if (control) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    SetKeyboardState(state);
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    HandlePending();
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    HandlePending();
    BYTE released[256] = {};
    SetKeyboardState(released);
  }

  SudokuSolver solver_;
  BoardRules rules_{solver_};
  Win32Window* window_ = nullptr;
};

struct DropCase {
  const char* what;
  DWORD offered;   // what the source allows
  DWORD answered;  // what the window must answer
  bool reaches_board;
};

TEST_F(Win32WindowTest, DroppedTextIsACopyThatFillsTheBoard) {
  const DropCase cases[] = {
      {"copy or move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, true},
      {"copy only", DROPEFFECT_COPY, DROPEFFECT_COPY, true},
      {"move only", DROPEFFECT_MOVE, DROPEFFECT_NONE, false},
  };
  for (const DropCase& drop : cases) {
    SCOPED_TRACE(drop.what);
    for (int column = 1; column <= 9; ++column) window_->Grid().SetCellText(1, column, "");
    OneFormatData data = TextData(Utf8ToWide(kPuzzle));
    IDropTarget* target = window_->Drops();
    DWORD effect = drop.offered;
    ASSERT_EQ(target->DragEnter(&data, MK_LBUTTON, {700, 200}, &effect), S_OK);
    EXPECT_EQ(effect, drop.answered);
    effect = drop.offered;
    ASSERT_EQ(target->DragOver(MK_LBUTTON, {700, 200}, &effect), S_OK);
    EXPECT_EQ(effect, drop.answered);
    effect = drop.offered;
    ASSERT_EQ(target->Drop(&data, 0, {700, 200}, &effect), S_OK);
    EXPECT_EQ(effect, drop.answered);
    HandlePending();
    EXPECT_EQ(FirstRow(*window_), drop.reaches_board ? "53..7...." : ".........");
  }
}

// An older source offers ANSI text only: it is a cell's bytes as it is.
TEST_F(Win32WindowTest, DroppedAnsiTextFillsTheBoard) {
  OneFormatData data(CF_TEXT, kPuzzle, sizeof kPuzzle);
  DWORD effect = DROPEFFECT_COPY;
  ASSERT_EQ(window_->Drops()->DragEnter(&data, MK_LBUTTON, {700, 200}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  ASSERT_EQ(window_->Drops()->Drop(&data, 0, {700, 200}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  HandlePending();
  EXPECT_EQ(FirstRow(*window_), "53..7....");
}

// The file's name is no ASCII: it goes through the wide API both ways.
TEST_F(Win32WindowTest, DroppedFileIsReadByItsWideName) {
  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring path = std::wstring(folder) + L"拖放的数独.txt";
  {
    std::ofstream file(std::filesystem::path(path), std::ios::binary);
    file << kPuzzle << "\n";
  }
  OneFormatData data = FileData(path);
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  ASSERT_EQ(window_->Drops()->DragEnter(&data, MK_LBUTTON, {700, 200}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  ASSERT_EQ(window_->Drops()->Drop(&data, 0, {700, 200}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  HandlePending();
  EXPECT_EQ(FirstRow(*window_), "53..7....");
  // The source keeps what it offered.
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(path.c_str());
}

// Ctrl+H makes the control character of Backspace; it must not empty the cell as Backspace
// does. Backspace itself shows that the keys reach the board.
TEST_F(Win32WindowTest, CtrlHIsNoBackspace) {
  ASSERT_EQ(GetFocus(), window_->GridHandle());
  PostMessageW(window_->GridHandle(), WM_CHAR, L'7', 1);
  HandlePending();
  ASSERT_EQ(window_->Grid().GetCellText(1, 1), "7");
  PressKey('H', true);
  EXPECT_EQ(window_->Grid().GetCellText(1, 1), "7");
  EXPECT_FALSE(window_->IsEditing());
  PressKey(VK_BACK, false);
  EXPECT_EQ(window_->Grid().GetCellText(1, 1), "");
}

// Ctrl+Z is the window's undo wherever the focus is, and types nothing.
TEST_F(Win32WindowTest, CtrlZUndoesOnTheGridAndOnAButton) {
  PostMessageW(window_->GridHandle(), WM_CHAR, L'7', 1);
  HandlePending();
  ASSERT_EQ(window_->Grid().GetCellText(1, 1), "7");
  SetFocus(window_->ButtonHandle(false));
  PressKey('Z', true);
  EXPECT_EQ(window_->Grid().GetCellText(1, 1), "");
  EXPECT_EQ(GetFocus(), window_->ButtonHandle(false));
}

// On a hidden button Enter presses nothing and keeps the focus; Esc closes the window. The
// dialog manager reports Esc as IDCANCEL, which must not be taken for a button's id.
TEST_F(Win32WindowTest, EnterOnAButtonDoesNothingAndEscCloses) {
  for (const bool calculate : {false, true}) {
    window_->Grid().SetCellText(1, 1, "5");
    SetFocus(window_->ButtonHandle(calculate));
    PressKey(VK_RETURN, false);
    EXPECT_EQ(GetFocus(), window_->ButtonHandle(calculate));
    EXPECT_EQ(FirstRow(*window_), "5........") << "pressed: the board was solved or read";
  }
  PressKey(VK_ESCAPE, false);
  HandlePending();
  EXPECT_EQ(Win32Window::Current(), nullptr);
}

// Space on the focused 按钮1 calculates, as a click would.
TEST_F(Win32WindowTest, SpaceOnTheCalculateButtonSolves) {
  window_->Grid().SetCellText(1, 1, "5");
  SetFocus(window_->ButtonHandle(true));
  PressKey(VK_SPACE, false);
  EXPECT_NE(FirstRow(*window_), "5........");
}

// A release outside the window calculates nothing; the same release inside solves the board.
TEST_F(Win32WindowTest, RightButtonReleaseOutsideTheWindowCalculatesNothing) {
  window_->Grid().SetCellText(1, 1, "5");
  HWND grid = window_->GridHandle();
  // The window's client area lies at (56, 58) to (600, 601) in the grid's coordinates.
  PostMessageW(grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
  HandlePending();
  PostMessageW(grid, WM_RBUTTONUP, 0, MAKELPARAM(610, 300));
  HandlePending();
  EXPECT_EQ(FirstRow(*window_), "5........");
  PostMessageW(grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 300));
  HandlePending();
  PostMessageW(grid, WM_RBUTTONUP, 0, MAKELPARAM(590, 300));
  HandlePending();
  EXPECT_NE(FirstRow(*window_), "5........");
}

// The focus order, round and round: the grid, 按钮2, 按钮1, the grid again; Tab on the
// grid goes through the program, Tab on a button through the dialog manager.
TEST_F(Win32WindowTest, TabGoesRoundTheGridAndTheTwoButtons) {
  ASSERT_EQ(GetFocus(), window_->GridHandle());
  const HWND order[] = {window_->ButtonHandle(false), window_->ButtonHandle(true),
                        window_->GridHandle()};
  for (const HWND next : order) {
    PressKey(VK_TAB, false);
    EXPECT_EQ(GetFocus(), next);
  }
}

// An input method hands its text to the grid a character at a time: the first opens the
// editor, the others go into it.
TEST_F(Win32WindowTest, AnInputMethodsTextGoesWholeIntoTheEditor) {
  for (const wchar_t character : {L'a', L'b', L'c'}) {
    PostMessageW(window_->GridHandle(), WM_CHAR, character, 1);
  }
  HandlePending();
  ASSERT_TRUE(window_->IsEditing());
  EXPECT_EQ(window_->CloseEditor(), "abc");
}

// The editor commits its text as the cell's ANSI bytes.
TEST_F(Win32WindowTest, TheEditorCommitsInTheCodePage) {
  window_->OpenEditor("12", true);
  ASSERT_TRUE(window_->IsEditing());
  EXPECT_EQ(GetFocus(), window_->EditorHandle());
  SetWindowTextW(window_->EditorHandle(), L"3\u6570");
  const std::string expected = WideToCell(L"3\u6570");
  EXPECT_EQ(window_->CloseEditor(), expected);
  EXPECT_FALSE(window_->IsEditing());
  EXPECT_EQ(GetFocus(), window_->GridHandle());
  if (GetACP() == 1252) {
    EXPECT_EQ(expected, "3?");
  }
}

// Cell texts are the system's ANSI bytes: a character its code page lacks becomes "?".
TEST(Win32TextTest, CellTextsAreTheCodePagesBytes) {
  EXPECT_EQ(WideToCell(L"12"), "12");
  EXPECT_EQ(CellToWide("4,5"), L"4,5");
  if (GetACP() == 1252) {
    EXPECT_EQ(WideToCell(L"数"), "?");
  }
  EXPECT_EQ(WideToUtf8(L"数独"), "数独");
  EXPECT_EQ(Utf8ToWide("无解"), L"无解");
}

}  // namespace
}  // namespace shudu
