#include "platform/win32/drop_target.h"

#include <shellapi.h>

#include <optional>

#include "platform/win32/win32_text.h"

namespace shudu {
namespace {

FORMATETC Format(CLIPFORMAT format) {
  return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool Offers(IDataObject* data, CLIPFORMAT format) {
  FORMATETC wanted = Format(format);
  return data && data->QueryGetData(&wanted) == S_OK;
}

std::optional<std::string> DroppedFile(IDataObject* data) {
  FORMATETC wanted = Format(CF_HDROP);
  STGMEDIUM medium{};
  if (data->GetData(&wanted, &medium) != S_OK) return std::nullopt;
  std::optional<std::string> path;
  if (auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0) {
      std::wstring name(length + 1, L'\0');
      DragQueryFileW(drop, 0, name.data(), length + 1);
      name.resize(length);
      path = WideToUtf8(name);
    }
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return path;
}

// The block may be larger than its text; the text ends at its first zero.
template <typename Character>
std::basic_string_view<Character> UpToZero(const void* block, std::size_t bytes) {
  const auto* characters = static_cast<const Character*>(block);
  const std::size_t units = bytes / sizeof(Character);
  std::size_t length = 0;
  while (length < units && characters[length] != 0) ++length;
  return {characters, length};
}

// UTF-16 text, or else the ANSI text of an older source, which already is a cell's bytes.
std::optional<std::string> DroppedText(IDataObject* data) {
  const bool wide = Offers(data, CF_UNICODETEXT);
  FORMATETC wanted = Format(wide ? CF_UNICODETEXT : CF_TEXT);
  STGMEDIUM medium{};
  if (data->GetData(&wanted, &medium) != S_OK) return std::nullopt;
  std::optional<std::string> text;
  if (const void* block = GlobalLock(medium.hGlobal)) {
    const std::size_t bytes = GlobalSize(medium.hGlobal);
    text = wide ? WideToCell(UpToZero<wchar_t>(block, bytes))
                : std::string(UpToZero<char>(block, bytes));
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return text;
}

// Only a copy, and only when the source allows one.
DWORD CopyOrNothing(bool acceptable, DWORD allowed) {
  return acceptable && (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

}  // namespace

DropTarget::DropTarget(std::function<void(const std::string&)> file,
                       std::function<void(const std::string&)> text)
    : file_(std::move(file)), text_(std::move(text)) {}

HRESULT DropTarget::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

// The window owns its target and ends it after RevokeDragDrop; the count only tracks OLE's uses.
ULONG DropTarget::Release() { return static_cast<ULONG>(InterlockedDecrement(&references_)); }

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  acceptable_ = Offers(data, CF_HDROP) || Offers(data, CF_UNICODETEXT) || Offers(data, CF_TEXT);
  *effect = CopyOrNothing(acceptable_, *effect);
  return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  *effect = CopyOrNothing(acceptable_, *effect);
  return S_OK;
}

HRESULT DropTarget::DragLeave() {
  acceptable_ = false;
  return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  acceptable_ = false;
  if (!data || !(*effect & DROPEFFECT_COPY)) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  // A file manager offers a file's name as text too: the file comes first.
  if (const std::optional<std::string> path = DroppedFile(data)) {
    *effect = DROPEFFECT_COPY;
    file_(*path);
  } else if (const std::optional<std::string> text = DroppedText(data)) {
    *effect = DROPEFFECT_COPY;
    text_(*text);
  } else {
    *effect = DROPEFFECT_NONE;
  }
  return S_OK;
}

}  // namespace shudu
