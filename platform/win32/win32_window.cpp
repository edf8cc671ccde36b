// Geometry in logical pixels (those of a 96-dpi screen) scaled to the screen's own, as the Qt
// window is scaled on Linux: the window has no frame, so its outer and inner sizes agree.
#include "platform/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "platform/fatal.h"
#include "platform/window_looks.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_text.h"

namespace shudu {
namespace {

constexpr wchar_t kMainClass[] = L"SudokuMainWindow";
constexpr wchar_t kGridClass[] = L"SudokuGrid";

// Posted to the window's own thread by the opacity registry's target.
constexpr UINT kApplyOpacity = WM_APP + 1;
// Posted by the editor when it lost the focus, so that it is not closed inside its own message.
constexpr UINT kEditorLeft = WM_APP + 2;

constexpr UINT_PTR kTimerId = 1;
// Ids apart from IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int kReadButtonId = 102;      // 按钮2
constexpr int kCalculateButtonId = 101;  // 按钮1

// The text keeps this far from a cell's left and right edges, as Qt's item views do.
constexpr int kTextMargin = 3;

COLORREF ToColorRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

Win32Window* WindowOf(HWND window) {
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The first characters of a cell's bytes, cut where a character of the code page begins.
std::wstring ShownPrefix(const std::string& text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < kShownCharacters;
       ++characters) {
    end += IsDBCSLeadByte(static_cast<BYTE>(text[end])) && end + 1 < text.size() ? 2 : 1;
  }
  return CellToWide(std::string_view(text).substr(0, end));
}

// The screen's dots per inch for the window, where the system can say it per monitor.
int DpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto get_dpi = reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (get_dpi && window) {
    const UINT dpi = get_dpi(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

void FillFrame(HDC dc, RECT rect, int width, HBRUSH brush) {
  const RECT parts[] = {
      {rect.left, rect.top, rect.right, rect.top + width},
      {rect.left, rect.bottom - width, rect.right, rect.bottom},
      {rect.left, rect.top + width, rect.left + width, rect.bottom - width},
      {rect.right - width, rect.top + width, rect.right, rect.bottom - width}};
  for (const RECT& part : parts) FillRect(dc, &part, brush);
}

// The share of a pixel inside a rectangle with rounded corners, for smooth corners.
double RoundedCoverage(double x, double y, double width, double height, double radius) {
  const double cx = std::clamp(x, radius, width - radius);
  const double cy = std::clamp(y, radius, height - radius);
  const double distance = std::hypot(x - cx, y - cy);
  return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

// The first installed face of the character set, or of the name when one is given.
bool FindFace(HDC dc, BYTE charset, const wchar_t* name, wchar_t (&found)[LF_FACESIZE]) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  if (name) lstrcpynW(wanted.lfFaceName, name, LF_FACESIZE);
  found[0] = 0;
  EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW* face, const TEXTMETRICW*, DWORD, LPARAM out) -> int {
        // Vertical faces ("@...") are for vertical writing.
        if (face->lfFaceName[0] == L'@') return 1;
        lstrcpynW(reinterpret_cast<wchar_t*>(out), face->lfFaceName, LF_FACESIZE);
        return 0;
      },
      reinterpret_cast<LPARAM>(found), 0);
  return found[0] != 0;
}

// The captions and the notice are Chinese: the face Qt shows them in on Linux where it is
// installed, else Windows's own Chinese interface face, else any face with Chinese characters,
// else the message font.
void ChooseCaptionFace(LOGFONTW& font) {
  HDC screen = GetDC(nullptr);
  wchar_t face[LF_FACESIZE];
  if (FindFace(screen, DEFAULT_CHARSET, L"Noto Sans CJK SC", face) ||
      FindFace(screen, DEFAULT_CHARSET, L"Microsoft YaHei UI", face) ||
      FindFace(screen, GB2312_CHARSET, nullptr, face)) {
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    font.lfCharSet = DEFAULT_CHARSET;
  }
  ReleaseDC(nullptr, screen);
}

bool RegisterClasses(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW main{};
  main.cbSize = sizeof(main);
  main.lpfnWndProc = DefWindowProcW;
  main.hInstance = instance;
  main.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  main.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  main.lpszClassName = kMainClass;
  WNDCLASSEXW grid = main;
  grid.style = CS_DBLCLKS;
  grid.hIcon = nullptr;
  grid.lpszClassName = kGridClass;
  registered = RegisterClassExW(&main) && RegisterClassExW(&grid);
  return registered;
}

}  // namespace

Win32Window::Win32Window(WindowEvents& events)
    : events_(events),
      drops_([this](const std::string& path) { events_.FileDropped(*this, path); },
             [this](const std::string& text) { events_.TextDropped(*this, text); }) {
  grid_model_.SetListener(this);
}

Win32Window* Win32Window::current_window_ = nullptr;

Win32Window::~Win32Window() {
  if (current_window_ == this) current_window_ = nullptr;
  StopOpacityRequests();
  grid_model_.SetListener(nullptr);
  ReleaseFonts();
}

bool Win32Window::Create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterClasses(instance)) return false;
  // Borderless, in the task bar and minimisable from it, never maximised; layered for the
  // fade-in.
  window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kMainClass,
                            L"", WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                            kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!window_) return false;
  current_window_ = this;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainProcedure));
  // A layered window shows nothing until it has an opacity.
  SetLayeredWindowAttributes(window_, 0, 255, LWA_ALPHA);
  // Logical pixels on this screen: the window grows with the screen's scale, as Qt's does.
  dpi_ = DpiOf(window_);
  SetWindowPos(window_, nullptr, 0, 0, Scaled(kWindowWidth), Scaled(kWindowHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MakeFonts();

  // Created in the order of the focus chain: the grid, 读取, 计算.
  read_ = CreateWindowExW(0, L"BUTTON", L"读取", WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                          BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kReadButtonId)), instance,
                          nullptr);
  calculate_ = CreateWindowExW(0, L"BUTTON", L"计算", WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                               BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCalculateButtonId)),
                               instance, nullptr);
  grid_ = CreateWindowExW(0, kGridClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                          WS_CLIPCHILDREN, 0, 0, 0, 0, window_, nullptr, instance, nullptr);
  if (!read_ || !calculate_ || !grid_) return false;
  SetWindowLongPtrW(grid_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(grid_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GridProcedure));
  PlaceControls();
  // Both buttons are out of sight: the keyboard belongs to the board from the start.
  SetFocus(grid_);

  drops_registered_ = RegisterDragDrop(window_, &drops_) == S_OK;

  // Worker threads ask for opacities; each request is posted to this window's own thread. The
  // registry holds its lock while this runs, and the window unregisters under that lock before
  // it is destroyed, so the handle is alive whenever a request is posted to it.
  // On the window's own thread (the fade-in's first step, before the window is shown) the
  // value applies at once, so that the window never shows opaque first.
  HWND target = window_;
  const DWORD own_thread = GetCurrentThreadId();
  opacity_id_ = RegisterOpacityTarget([target, own_thread](int alpha) {
    if (GetCurrentThreadId() == own_thread) {
      SetLayeredWindowAttributes(target, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA);
    } else {
      PostMessageW(target, kApplyOpacity, static_cast<WPARAM>(alpha), 0);
    }
  });
  opacity_registered_ = true;
  return true;
}

void Win32Window::Show() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  SetFocus(grid_);
}

void Win32Window::MakeFonts() {
  ReleaseFonts();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  message_font_ = metrics.lfMessageFont;
  message_font_.lfQuality = CLEARTYPE_QUALITY;
  base_font_ = CreateFontIndirectW(&message_font_);
  LOGFONTW caption = message_font_;
  ChooseCaptionFace(caption);
  caption.lfHeight = -Scaled(kCaptionPixels);
  caption_font_ = CreateFontIndirectW(&caption);
  caption.lfHeight = -Scaled(kNoticeTextPixels);
  notice_font_ = CreateFontIndirectW(&caption);
  caption.lfHeight = -Scaled(kLongNoticePixels);
  long_notice_font_ = CreateFontIndirectW(&caption);
  if (read_) SendMessageW(read_, WM_SETFONT, reinterpret_cast<WPARAM>(caption_font_), TRUE);
  if (calculate_) {
    SendMessageW(calculate_, WM_SETFONT, reinterpret_cast<WPARAM>(caption_font_), TRUE);
  }
}

void Win32Window::ReleaseFonts() {
  for (const auto& [height, font] : cell_fonts_) DeleteObject(font);
  cell_fonts_.clear();
  for (const auto& [size, font] : sized_fonts_) DeleteObject(font);
  sized_fonts_.clear();
  for (HFONT* font : {&base_font_, &caption_font_, &notice_font_, &long_notice_font_}) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
}

// The size is the em height; the character cell adds the internal leading on top, so the size
// is stepped down until the whole cell fits.
HFONT Win32Window::CellFont(int height) {
  if (height <= 0) return base_font_;
  auto found = cell_fonts_.find(height);
  if (found != cell_fonts_.end()) return found->second;
  const int limit = Scaled(height);
  HDC dc = GetDC(grid_);
  HFONT chosen = nullptr;
  for (int size = limit; size >= 1; --size) {
    LOGFONTW face = message_font_;
    face.lfHeight = -size;
    HFONT font = CreateFontIndirectW(&face);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    if (metrics.tmHeight <= limit || size == 1) {
      chosen = font;
      break;
    }
    DeleteObject(font);
  }
  ReleaseDC(grid_, dc);
  cell_fonts_[height] = chosen;
  return chosen;
}

int Win32Window::Scaled(int logical) const { return MulDiv(logical, dpi_, 96); }
int Win32Window::Unscaled(int physical) const { return MulDiv(physical, 96, dpi_); }

void Win32Window::PlaceControls() {
  const auto place = [this](HWND control, const ControlPlace& at) {
    MoveWindow(control, Scaled(at.left), Scaled(at.top),
               Scaled(at.left + at.width) - Scaled(at.left),
               Scaled(at.top + at.height) - Scaled(at.top), TRUE);
  };
  place(read_, kReadPlace);
  place(calculate_, kCalculatePlace);
  place(grid_, kGridPlace);
}

// Each row and column is 60 logical pixels; its last one is the grid line.
RECT Win32Window::CellRect(int row, int column) const {
  const int left = Scaled(column * GridModel::kDefaultColumnWidth);
  const int top = Scaled(row * GridModel::kDefaultRowHeight);
  const int right = Scaled((column + 1) * GridModel::kDefaultColumnWidth) - 1;
  const int bottom = Scaled((row + 1) * GridModel::kDefaultRowHeight) - 1;
  return {left, top, right, bottom};
}

bool Win32Window::BoardCellAt(int x, int y, CellPosition& cell) const {
  if (x < 0 || y < 0) return false;
  const int row = Unscaled(y) / GridModel::kDefaultRowHeight;
  const int column = Unscaled(x) / GridModel::kDefaultColumnWidth;
  if (!grid_model_.IsBoardCell(row, column)) return false;
  cell = {row, column};
  return true;
}

int Win32Window::ScreenWidth() const { return GetSystemMetrics(SM_CXSCREEN); }
int Win32Window::ScreenHeight() const { return GetSystemMetrics(SM_CYSCREEN); }

// The primary screen's corner is the desktop's origin on Windows.
ScreenArea Win32Window::AvailableArea() const {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    return {0, 0, ScreenWidth(), ScreenHeight()};
  }
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

int Win32Window::WindowWidth() const {
  RECT outer{};
  GetWindowRect(window_, &outer);
  return outer.right - outer.left;
}

int Win32Window::WindowHeight() const {
  RECT outer{};
  GetWindowRect(window_, &outer);
  return outer.bottom - outer.top;
}

void Win32Window::SetWindowLeft(int x) {
  RECT outer{};
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, x, outer.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::SetWindowTop(int y) {
  RECT outer{};
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, outer.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::ShowCursor(CellPosition current, CellRange selection) {
  current_ = current;
  selection_ = selection;
  InvalidateRect(grid_, nullptr, FALSE);
}

void Win32Window::OpenEditor(const std::string& text, bool select_all) {
  if (editor_) return;
  const GridCellLook& look = grid_model_.Look(current_.row, current_.column);
  DWORD alignment = ES_LEFT;
  if (look.alignment == HorizontalAlignment::kCentre) alignment = ES_CENTER;
  if (look.alignment == HorizontalAlignment::kRight) alignment = ES_RIGHT;
  // As high as its font's character cell, in the middle of the cell: Qt centres an editor's
  // text the same way.
  HFONT font = CellFont(look.font_height);
  HDC dc = GetDC(grid_);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(grid_, dc);
  const RECT cell = CellRect(current_.row, current_.column);
  const int height = std::min<int>(metrics.tmHeight, cell.bottom - cell.top);
  const int top = cell.top + (cell.bottom - cell.top - height) / 2;
  editor_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | alignment,
                            cell.left + 1, top, cell.right - cell.left - 2, height, grid_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!editor_) return;
  SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // No margins of its own: the text stands where the cell shows it.
  SendMessageW(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(Scaled(kTextMargin) - 1, Scaled(kTextMargin) - 1));
  SetWindowTextW(editor_, CellToWide(text).c_str());
  const LRESULT length = GetWindowTextLengthW(editor_);
  if (select_all) {
    SendMessageW(editor_, EM_SETSEL, 0, -1);
  } else {
    SendMessageW(editor_, EM_SETSEL, static_cast<WPARAM>(length), length);
  }
  SetWindowLongPtrW(editor_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editor_default_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProcedure)));
  InvalidateRect(grid_, &cell, FALSE);
  SetFocus(editor_);
}

std::string Win32Window::CloseEditor() {
  if (!editor_) return {};
  HWND editor = editor_;
  const int length = GetWindowTextLengthW(editor);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(editor, text.data(), length + 1)));
  closing_editor_ = true;
  const bool had_focus = GetFocus() == editor;
  editor_ = nullptr;
  if (had_focus) SetFocus(grid_);
  DestroyWindow(editor);
  closing_editor_ = false;
  InvalidateRect(grid_, nullptr, FALSE);
  return WideToCell(text);
}

void Win32Window::MoveFocus(bool forward) {
  HWND from = GetFocus();
  if (!from || !IsChild(window_, from)) from = grid_;
  if (from == editor_) from = grid_;
  HWND next = GetNextDlgTabItem(window_, from, forward ? FALSE : TRUE);
  if (next) SetFocus(next);
}

// Another program may hold the clipboard for a moment.
namespace {
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}
}  // namespace

std::string Win32Window::ClipboardText() const {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboardSoon(window_)) return {};
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < units && characters[length] != 0) ++length;
      text = WideToCell(std::wstring_view(characters, length));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void Win32Window::SetClipboardText(const std::string& text) {
  const std::wstring wide = CellToWide(text);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (!data) return;
  if (auto* characters = static_cast<wchar_t*>(GlobalLock(data))) {
    std::copy(wide.begin(), wide.end(), characters);
    characters[wide.size()] = 0;
    GlobalUnlock(data);
  }
  if (!OpenClipboardSoon(window_)) {
    GlobalFree(data);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
  CloseClipboard();
}

// The program's own texts are UTF-8.
void Win32Window::ShowNotice(const std::string& text) {
  notice_ = Utf8ToWide(text);
  notice_shown_ = true;
  InvalidateRect(grid_, nullptr, FALSE);
}

void Win32Window::HideNotice() {
  notice_shown_ = false;
  InvalidateRect(grid_, nullptr, FALSE);
}

void Win32Window::StartTimer(int milliseconds) {
  SetTimer(window_, kTimerId, static_cast<UINT>(std::max(milliseconds, 0)), nullptr);
}

// Posted: the caller is often a handler of one of this window's own messages.
void Win32Window::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

void Win32Window::CellChanged(int row, int column) {
  if (!grid_ || !grid_model_.Contains(row, column)) return;
  const RECT cell = CellRect(row, column);
  InvalidateRect(grid_, &cell, FALSE);
}

void Win32Window::RowsChanged() { RepaintAll(); }

void Win32Window::RepaintAll() {
  if (grid_) InvalidateRect(grid_, nullptr, FALSE);
}

void Win32Window::StopOpacityRequests() {
  if (!opacity_registered_) return;
  opacity_registered_ = false;
  UnregisterOpacityTarget(opacity_id_);
}

// The whole grid into a bitmap first, then onto the screen in one piece: no flicker.
void Win32Window::Paint(HDC target) {
  RECT client{};
  GetClientRect(grid_, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!dc || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return;
  }
  const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);

  HBRUSH line = CreateSolidBrush(ToColorRef(kGridLine));
  FillRect(dc, &client, line);
  DeleteObject(line);
  SetBkMode(dc, TRANSPARENT);
  HBRUSH mark = CreateSolidBrush(ToColorRef(kMarkColour));
  const bool focused = GetFocus() == grid_;
  for (int row = 0; row < grid_model_.Rows(); ++row) {
    const RECT first = CellRect(row, 0);
    if (first.top >= height) break;
    for (int column = 0; column < grid_model_.Columns(); ++column) {
      const RECT cell = CellRect(row, column);
      const GridCellLook& look = grid_model_.Look(row, column);
      const bool under_editor = editor_ && CellPosition{row, column} == current_;
      HBRUSH background = CreateSolidBrush(under_editor ? RGB(255, 255, 255)
                                                        : ToColorRef(look.background));
      FillRect(dc, &cell, background);
      DeleteObject(background);
      if (under_editor) continue;
      if (!look.text.empty()) {
        const std::wstring text = ShownPrefix(look.text);
        RECT inside{cell.left + Scaled(kTextMargin), cell.top, cell.right - Scaled(kTextMargin),
                    cell.bottom};
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (look.alignment == HorizontalAlignment::kCentre) format |= DT_CENTER;
        if (look.alignment == HorizontalAlignment::kRight) format |= DT_RIGHT;
        const HGDIOBJ old_font =
            SelectObject(dc, FittedFont(dc, look.font_height, text, inside.right - inside.left));
        SetTextColor(dc, ToColorRef(look.text_colour));
        // Clipped to the cell: a text too wide for it never reaches its neighbours.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside, format);
        RestoreDC(dc, saved);
        SelectObject(dc, old_font);
      } else if (look.small_digits != 0 && grid_model_.IsBoardCell(row, column)) {
        PaintSmallDigits(dc, cell, look);
      }
      // Header cells take no keys, so they carry no marks.
      if (!grid_model_.IsBoardCell(row, column)) continue;
      const CellPosition here{row, column};
      if (focused && here == current_) {
        FillFrame(dc, cell, Scaled(kFocusFrameWidth), mark);
      } else if (selection_.Contains(here)) {
        FillFrame(dc, cell, Scaled(kSelectionFrameWidth), mark);
      }
      // A step's frame goes over the cursor's: it is there only until the next key.
      if (look.mark != CellMark::kNone) {
        HBRUSH step = CreateSolidBrush(ToColorRef(look.mark == CellMark::kProof ? kProofColour
                                                                               : kChangeColour));
        FillFrame(dc, cell, Scaled(kFocusFrameWidth), step);
        DeleteObject(step);
      }
    }
  }
  DeleteObject(mark);
  if (notice_shown_) PaintNotice(dc, pixels, width, height);
  BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// The cell's face at the given em size in screen pixels, kept for the next paint.
HFONT Win32Window::SizedFont(int height, int pixels) {
  const auto key = std::make_pair(height, pixels);
  auto found = sized_fonts_.find(key);
  if (found != sized_fonts_.end()) return found->second;
  LOGFONTW face = message_font_;
  face.lfHeight = -pixels;
  HFONT font = CreateFontIndirectW(&face);
  sized_fonts_[key] = font;
  return font;
}

// A text wider than its room steps down a pixel at a time until it fits or reaches the smallest
// size; it is then clipped at the cell's edges, never elided.
HFONT Win32Window::FittedFont(HDC dc, int height, const std::wstring& text, int room) {
  HFONT font = CellFont(height);
  const auto width_in = [&](HFONT candidate, TEXTMETRICW* metrics) {
    const HGDIOBJ old = SelectObject(dc, candidate);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (metrics) GetTextMetricsW(dc, metrics);
    SelectObject(dc, old);
    return extent.cx;
  };
  TEXTMETRICW metrics{};
  if (width_in(font, &metrics) <= room) return font;
  const int smallest = Scaled(kSmallestTextPixels);
  for (int pixels = metrics.tmHeight - metrics.tmInternalLeading - 1; pixels >= smallest;
       --pixels) {
    font = SizedFont(height, pixels);
    if (width_in(font, nullptr) <= room) break;
  }
  return font;
}

// Digit d at its place of a 3 x 3 layout inside the band of the marks: 1 top left, 9 bottom
// right, as on a telephone's keys; in the cell's face and colour, as high as its ninth less 2.
void Win32Window::PaintSmallDigits(HDC dc, const RECT& cell, const GridCellLook& look) {
  const int band = Scaled(kMarkBand);
  const RECT inside{cell.left + band, cell.top + band, cell.right - band, cell.bottom - band};
  const int width = (inside.right - inside.left) / 3;
  const int height = (inside.bottom - inside.top) / 3;
  const HGDIOBJ old_font =
      SelectObject(dc, SizedFont(look.font_height, std::max(1, height - kSmallDigitGap)));
  SetTextColor(dc, ToColorRef(look.text_colour));
  for (int d = 1; d <= 9; ++d) {
    if (!(look.small_digits & (1 << (d - 1)))) continue;
    RECT place{inside.left + (d - 1) % 3 * width, inside.top + (d - 1) / 3 * height, 0, 0};
    place.right = place.left + width;
    place.bottom = place.top + height;
    const wchar_t digit = static_cast<wchar_t>(L'0' + d);
    DrawTextW(dc, &digit, 1, &place, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
  }
  SelectObject(dc, old_font);
}

// Translucent over the board, in the middle of the window (not of the grid, which reaches past
// the window's right and bottom edges).
void Win32Window::PaintNotice(HDC dc, void* pixels, int width, int height) {
  GdiFlush();
  // A text too long for the box at 64 pixels (a step with its cells) goes into a band along
  // the window's bottom, wrapped in a smaller font, where it leaves the middle of the board in
  // sight. Window coordinates first, then the grid's.
  const HGDIOBJ old_font = SelectObject(dc, notice_font_);
  SIZE extent{};
  GetTextExtentPoint32W(dc, notice_.c_str(), static_cast<int>(notice_.size()), &extent);
  const bool fits = extent.cx <= Scaled(kNoticeWidth - 2 * kLongNoticePadding);
  RECT box{};
  RECT text_area{};
  UINT format = DT_CENTER | DT_NOPREFIX;
  if (fits) {
    box.left = Scaled((kWindowWidth - kNoticeWidth) / 2);
    box.top = Scaled((kWindowHeight - kNoticeHeight) / 2);
    box.right = box.left + Scaled(kNoticeWidth);
    box.bottom = box.top + Scaled(kNoticeHeight);
    text_area = box;
    format |= DT_VCENTER | DT_SINGLELINE;
  } else {
    SelectObject(dc, long_notice_font_);
    const int padding = Scaled(kLongNoticePadding);
    box.left = Scaled(kLongNoticeMargin);
    box.right = Scaled(kWindowWidth - kLongNoticeMargin);
    RECT measured{box.left + padding, 0, box.right - padding, 0};
    DrawTextW(dc, notice_.c_str(), static_cast<int>(notice_.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int needed = static_cast<int>(measured.bottom) + 2 * padding;
    box.bottom = Scaled(kWindowHeight - kLongNoticeMargin);
    box.top = box.bottom - std::min(Scaled(kWindowHeight) / 2, needed);
    text_area = {box.left + padding, box.top + padding, box.right - padding, box.bottom - padding};
    format |= DT_WORDBREAK;
  }
  OffsetRect(&box, Scaled(-kGridPlace.left), Scaled(-kGridPlace.top));
  OffsetRect(&text_area, Scaled(-kGridPlace.left), Scaled(-kGridPlace.top));

  const int box_width = static_cast<int>(box.right - box.left);
  const int box_height = static_cast<int>(box.bottom - box.top);
  const double radius = Scaled(kNoticeRadius);
  auto* rows = static_cast<std::uint32_t*>(pixels);
  for (int y = 0; y < box_height && box.top + y < height; ++y) {
    for (int x = 0; x < box_width && box.left + x < width; ++x) {
      const double alpha = kNoticeAlpha / 255.0 *
                           RoundedCoverage(x + 0.5, y + 0.5, box_width, box_height, radius);
      if (alpha <= 0) continue;
      std::uint32_t& pixel = rows[(box.top + y) * width + box.left + x];
      const auto blend = [alpha](std::uint32_t below, int over) {
        return static_cast<std::uint32_t>(std::lround(below * (1 - alpha) + over * alpha));
      };
      const std::uint32_t blue = blend(pixel & 0xFF, kNoticeBackground.blue);
      const std::uint32_t green = blend((pixel >> 8) & 0xFF, kNoticeBackground.green);
      const std::uint32_t red = blend((pixel >> 16) & 0xFF, kNoticeBackground.red);
      pixel = (red << 16) | (green << 8) | blue;
    }
  }
  SetTextColor(dc, ToColorRef(kNoticeText));
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  DrawTextW(dc, notice_.c_str(), static_cast<int>(notice_.size()), &text_area, format);
  RestoreDC(dc, saved);
  SelectObject(dc, old_font);
}

// The pointer may have left the window while the button was held (the grid holds the mouse
// meanwhile); the window shows nothing but the grid, so over the grid means inside the window.
void Win32Window::RightButtonReleased(POINT in_grid) {
  POINT in_window = in_grid;
  MapWindowPoints(grid_, window_, &in_window, 1);
  RECT client{};
  GetClientRect(window_, &client);
  if (!PtInRect(&client, in_window)) return;
  events_.GridRightButtonUp(*this, 2, Unscaled(in_grid.x), Unscaled(in_grid.y));
}

bool Win32Window::PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN || !window_) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  // The shortcuts of the whole window; the open editor keeps them for its text. Handled before
  // TranslateMessage, they make no control character either.
  if (!editor_) {
    if (const std::optional<Key> shortcut = ShortcutFromKeyDown(message.wParam, HeldModifiers())) {
      KeyPress press;
      press.key = *shortcut;
      events_.KeyPressed(*this, press);
      return true;
    }
  }
  // Enter on a button keeps the focus where it is and presses nothing.
  if (message.wParam == VK_RETURN && (message.hwnd == read_ || message.hwnd == calculate_)) {
    return true;
  }
  return false;
}

void HandleQueuedMessage(const MSG& message) {
  Win32Window* window = Win32Window::Current();
  if (window && window->PreTranslate(message)) return;
  if (window && IsDialogMessageW(window->Handle(), const_cast<MSG*>(&message))) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

LRESULT CALLBACK Win32Window::MainProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  Win32Window* self = WindowOf(window);
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->OnMain(message, w, l);
}

LRESULT CALLBACK Win32Window::GridProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  Win32Window* self = WindowOf(window);
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->OnGrid(message, w, l);
}

LRESULT CALLBACK Win32Window::EditorProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  Win32Window* self = WindowOf(window);
  if (!self) return DefWindowProcW(window, message, w, l);
  if (window != self->editor_) return CallWindowProcW(self->editor_default_, window, message, w, l);
  return self->OnEditor(message, w, l);
}

LRESULT Win32Window::OnMain(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED && reinterpret_cast<HWND>(l) == calculate_) {
        events_.CalculateClicked(*this);
      } else if (HIWORD(w) == BN_CLICKED && reinterpret_cast<HWND>(l) == read_) {
        events_.ReadClicked(*this);
      } else if (LOWORD(w) == IDCANCEL) {
        // Esc on a button, as the dialog manager reports it.
        KeyPress press;
        press.key = Key::kEscape;
        events_.KeyPressed(*this, press);
      }
      return 0;
    case WM_TIMER:
      if (w != kTimerId) break;
      KillTimer(window_, kTimerId);
      events_.TimerFired(*this);
      return 0;
    case kApplyOpacity:
      SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(std::clamp<int>(static_cast<int>(w), 0, 255)),
                                 LWA_ALPHA);
      return 0;
    case kEditorLeft:
      if (editor_ && reinterpret_cast<HWND>(w) == editor_ && GetFocus() != editor_) {
        events_.EditorLeft(*this);
      }
      return 0;
    case WM_ACTIVATE:
      // The control that had the keyboard has it again when the window comes back.
      if (LOWORD(w) == WA_INACTIVE) {
        focus_before_deactivation_ = GetFocus();
      } else {
        HWND focus = focus_before_deactivation_;
        if (!focus || !IsWindow(focus) || !IsChild(window_, focus)) focus = editor_ ? editor_ : grid_;
        SetFocus(focus);
      }
      return 0;
    case WM_SETFOCUS:
      SetFocus(editor_ ? editor_ : grid_);
      return 0;
    case WM_SYSCOMMAND:
      // Never maximised, whatever asks.
      if ((w & 0xFFF0) == SC_MAXIMIZE) return 0;
      break;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(w);
      MakeFonts();
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, Scaled(kWindowWidth),
                   Scaled(kWindowHeight), SWP_NOZORDER | SWP_NOACTIVATE);
      PlaceControls();
      InvalidateRect(grid_, nullptr, FALSE);
      return 0;
    }
    case WM_CLOSE:
      StopOpacityRequests();
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      StopOpacityRequests();
      KillTimer(window_, kTimerId);
      if (drops_registered_) RevokeDragDrop(window_);
      drops_registered_ = false;
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND window = window_;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      delete this;
      return DefWindowProcW(window, message, w, l);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

LRESULT Win32Window::OnGrid(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_GETDLGCODE:
      // Every key, Tab and Esc included, is the board's; the program moves the focus itself.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (const std::optional<KeyPress> press = KeyFromKeyDown(w, HeldModifiers())) {
        if (events_.KeyPressed(*this, *press)) return 0;
      }
      break;
    case WM_CHAR: {
      // The characters after the first of an input method's text come here when the first has
      // already opened the editor: they belong to it.
      if (editor_) return SendMessageW(editor_, WM_CHAR, w, l);
      const auto unit = static_cast<wchar_t>(w);
      if (IS_HIGH_SURROGATE(unit)) {
        high_surrogate_ = unit;
        return 0;
      }
      std::wstring characters;
      if (IS_LOW_SURROGATE(unit) && high_surrogate_) characters += high_surrogate_;
      high_surrogate_ = 0;
      characters += unit;
      if (const std::optional<KeyPress> press = KeyFromChar(characters, HeldModifiers())) {
        events_.KeyPressed(*this, *press);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(grid_);
      CellPosition cell;
      if (!BoardCellAt(GET_X_LPARAM(l), GET_Y_LPARAM(l), cell)) return 0;
      SetCapture(grid_);
      dragging_ = true;
      dragged_to_ = cell;
      events_.CellPressed(*this, cell, (w & MK_SHIFT) != 0);
      return 0;
    }
    case WM_MOUSEMOVE: {
      CellPosition cell;
      if (!dragging_ || !(w & MK_LBUTTON) || !BoardCellAt(GET_X_LPARAM(l), GET_Y_LPARAM(l), cell) ||
          cell == dragged_to_) {
        return 0;
      }
      dragged_to_ = cell;
      events_.CellDraggedTo(*this, cell);
      return 0;
    }
    case WM_LBUTTONUP:
      dragging_ = false;
      if (!right_button_held_) ReleaseCapture();
      return 0;
    case WM_LBUTTONDBLCLK: {
      CellPosition cell;
      if (BoardCellAt(GET_X_LPARAM(l), GET_Y_LPARAM(l), cell)) {
        events_.CellDoubleClicked(*this, cell);
      }
      return 0;
    }
    // A right press is nothing at all; the grid only holds the mouse so that it hears the
    // release wherever it happens.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      right_button_held_ = true;
      SetCapture(grid_);
      return 0;
    case WM_RBUTTONUP:
      right_button_held_ = false;
      if (!dragging_) ReleaseCapture();
      RightButtonReleased({GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      return 0;
    case WM_CAPTURECHANGED:
      right_button_held_ = false;
      dragging_ = false;
      return 0;
    case WM_CONTEXTMENU:
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(grid_, nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(grid_, &paint);
      Paint(dc);
      EndPaint(grid_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(grid_, message, w, l);
}

// The editor keeps every key that edits its text; the program sees the ones that may leave it.
LRESULT Win32Window::OnEditor(UINT message, WPARAM w, LPARAM l) {
  HWND editor = editor_;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN: {
      const std::optional<KeyPress> press = KeyFromKeyDown(w, HeldModifiers());
      const bool may_leave = press && (press->key == Key::kUp || press->key == Key::kDown ||
                                       press->key == Key::kLeft || press->key == Key::kRight ||
                                       press->key == Key::kEnter || press->key == Key::kEscape ||
                                       press->key == Key::kTab || press->key == Key::kBacktab);
      if (may_leave) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const auto length = static_cast<DWORD>(GetWindowTextLengthW(editor));
        EditorState state;
        state.has_selected_text = start != end;
        state.at_start = end == 0;
        state.at_end = end == length;
        if (events_.EditorKeyPressed(*this, *press, state)) return 0;
      }
      // Ctrl+A selects the whole text, as every one-line editor does.
      if (w == 'A' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        SendMessageW(editor, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    }
    case WM_CHAR:
      // Enter, Tab and Esc edit nothing.
      if (w == L'\r' || w == L'\n' || w == L'\t' || w == 0x1B) return 0;
      break;
    // The right button calculates over the whole window: no menu, no caret moved.
    case WM_RBUTTONDOWN:
      SetCapture(editor);
      return 0;
    case WM_RBUTTONUP: {
      if (GetCapture() == editor) ReleaseCapture();
      POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      MapWindowPoints(editor, grid_, &at, 1);
      RightButtonReleased(at);
      return 0;
    }
    case WM_CONTEXTMENU:
      return 0;
    case WM_KILLFOCUS: {
      const LRESULT result = CallWindowProcW(editor_default_, editor, message, w, l);
      if (!closing_editor_) {
        PostMessageW(window_, kEditorLeft, reinterpret_cast<WPARAM>(editor), 0);
      }
      return result;
    }
    default:
      break;
  }
  return CallWindowProcW(editor_default_, editor, message, w, l);
}

}  // namespace shudu
