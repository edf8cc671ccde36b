// Drops on the window through OLE: a file (the first of the dropped files) before a text, and
// every drop a copy, so that the source keeps what it offered whatever the program does with it.
#pragma once

#include <ole2.h>

#include <functional>
#include <string>

namespace shudu {

class DropTarget : public IDropTarget {
 public:
  // file gets the path as UTF-8; text gets the dropped text as a cell's bytes.
  DropTarget(std::function<void(const std::string&)> file,
             std::function<void(const std::string&)> text);
  virtual ~DropTarget() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

 private:
  std::function<void(const std::string&)> file_;
  std::function<void(const std::string&)> text_;
  LONG references_ = 1;
  bool acceptable_ = false;  // the drag under way carries a file or a text and allows a copy
};

}  // namespace shudu
